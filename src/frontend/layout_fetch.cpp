/*
 * Fetches the layouts list, one layout's zip, the layout pack and preview pictures over the same
 * path, FetchChecked. Each download goes to a ".dl" file beside the target and is then checked by
 * a content test (not a page, a zip, a picture). Only bytes that pass are moved or copied into the
 * target's place. The ".dl" file is deleted by its exact name on every way out. A rom name is used
 * in a path only after IsPlainFileName accepts it.
 */
#include "frontend/layout_fetch.h"

#include <fstream>
#include <optional>
#include <utility>

#include "common/file_utilities.h"
#include "downloads/download.h"
#include "platform/atomic_file.h"
#include "platform/file_operations.h"
#include "platform/path_names.h"
#include "platform/regular_file.h"
#include "texts/platform_failure_text.h"

namespace zentrova {

namespace fs = std::filesystem;

namespace {

// The first bytes of a file, up to `count`.
std::string FileHead(const std::string& path, size_t count) {
  // A missing or unreadable file reads nothing, so gcount is 0 and the head comes back empty; a
  // file shorter than `count` gives only the bytes it has.
  std::ifstream in(path, std::ios::binary);
  std::string head(count, '\0');
  in.read(head.data(), static_cast<std::streamsize>(count));
  head.resize(static_cast<size_t>(in.gcount()));
  return head;
}

bool LooksLikeHtml(const std::string& path) {
  std::string head = FileHead(path, 512);
  // Only the first 512 bytes are looked at. An empty or all-blank head is not taken for a page, so
  // NotHtml lets an empty list through.
  size_t first = head.find_first_not_of(" \t\r\n");
  return first != std::string::npos && head[first] == '<';
}

bool LooksLikeZip(const std::string& path) {
  // Each four-byte sequence is compared whole, so a file under four bytes never matches.
  std::string head = FileHead(path, 4);
  return head == std::string("PK\x03\x04", 4) || head == std::string("PK\x05\x06", 4);
}

bool LooksLikePicture(const std::string& path) {
  std::string head = FileHead(path, 4);
  // The test looks only at the leading bytes against the three prefixes shown; nothing past them
  // is checked.
  return head.starts_with("\xFF\xD8\xFF") || head == "\x89PNG" || head.starts_with("GIF8");
}

// The program's own ".dl" file, by its own name: a rom name may hold what a
// wildcard delete would widen.
void RemoveByName(const std::string& path) { (void)platform::DeletePermanently(path); }

// The checked download takes the target's name. A zip or a preview the user has
// goes to the trash when its bytes differ; the program's own list is replaced.
platform::PlatformResult Place(const std::string& temporary, const std::string& target, platform::OldFile old) {
  // A zip or preview is moved in by PutInPlace. The list is instead read back within the kNameList
  // size bound and written atomically over the old one, leaving the ".dl" file for the caller to
  // delete.
  if (old == platform::OldFile::kKeepInTrash) return platform::PutInPlace(temporary, target);
  platform::BoundedRead read = platform::ReadBoundedFile(temporary, platform::FileKind::kNameList);
  if (!read) return platform::PlatformResult::Failure(std::move(read.failure));
  return platform::WriteFileAtomically(target, *read.bytes);
}

// Downloads into `temporary`, checks the bytes, then puts them in `target`'s place.
LayoutFetch FetchChecked(std::string_view url, const std::string& temporary, const std::string& target,
                         const LayoutContentCheck& check, std::string_view kind, uint64_t cap, Progress* progress,
                         platform::OldFile old = platform::OldFile::kKeepInTrash) {
  if (url.empty()) return {false, "no address for " + target};
  // A ".dl" left from an earlier run is removed first, so the new download never starts on stale
  // bytes.
  RemoveByName(temporary);
  DownloadOptions options;
  options.progress = progress;
  options.maxBytes = cap;
  DownloadReport report = DownloadFile(url, temporary, true, options);
  if (report.status != kDownloadDone) {
    RemoveByName(temporary);
    return {false, std::string(url) + " : " + report.error};
  }
  // A wrong answer, such as an error page for a zip, is deleted before the target is touched, so a
  // good older file stays.
  if (!check(temporary)) {
    RemoveByName(temporary);
    return {false, std::string(url) + " : the answer is not " + std::string(kind)};
  }
  platform::PlatformResult placed = Place(temporary, target, old);
  RemoveByName(temporary);  // already gone unless the list was copied or the placing failed
  // Only a placing failure carries a PlatformFailure, so LayoutFetchLocalReason words nothing for
  // a failed download or a refused answer.
  if (!placed) return {false, target + " : " + placed.error, std::move(placed.failure)};
  return {true, {}};
}

bool NotHtml(const std::string& path) { return !LooksLikeHtml(path); }

}  // namespace

std::string LayoutFetchLocalReason(UiLanguage language, const LayoutFetch& fetch) {
  return fetch.failure.IsEmpty() ? std::string() : PlatformFailureText(language, fetch.failure);
}

LayoutFetch FetchLayoutList(const LayoutPlaces& places, Progress* progress) {
  std::string target = places.ListFile().string();
  return FetchChecked(places.listUrl, target + ".dl", target, NotHtml, "a list of layouts", kSmallDownloadCap, progress,
                      platform::OldFile::kReplace);
}

std::string LayoutZipAddress(std::string_view address, std::string_view baseUrl, std::string_view rom) {
  // For example, an empty address, base "site/layouts/" and rom "abc" give "site/layouts/abc.zip";
  // an address that does not end in a separator is used as given.
  std::string url(address.empty() ? baseUrl : address);
  if (!url.empty() && (url.back() == '/' || url.back() == '\\')) url += std::string(rom) + ".zip";
  return url;
}

LayoutFetch FetchLayoutZip(std::string_view url, std::string_view folder, std::string_view rom, Progress* progress) {
  // The check comes before any path is built, so a rom holding separators never names a file
  // outside the folder.
  if (!platform::IsPlainFileName(rom)) return {false, "not a plain rom name : " + std::string(rom)};
  std::string base = AddPathSeparator(folder) + std::string(rom);
  return FetchChecked(url, base + ".dl", base + ".zip", LooksLikeZip, "a zip archive", kLayoutDownloadCap, progress);
}

LayoutFetch FetchLayoutPack(const LayoutPlaces& places, Progress* progress) {
  std::string pack = places.PackFile();
  return FetchChecked(places.packUrl, pack + ".dl", pack, LooksLikeZip, "a zip archive", kLayoutDownloadCap, progress);
}

std::string LayoutPreviewFile(const LayoutPlaces& places, std::string_view rom) {
  if (!platform::IsPlainFileName(rom)) return {};
  return AddPathSeparator(places.previewFolder) + std::string(rom) + ".jpg";
}

LayoutFetch FetchLayoutPreview(std::string_view address, const LayoutPlaces& places, std::string_view rom,
                               Progress* progress, const LayoutContentCheck& canShow) {
  std::string local = LayoutPreviewFile(places, rom);
  if (local.empty()) return {false, "not a plain rom name : " + std::string(rom)};
  std::string url(address.empty() ? std::string_view(places.jpgBaseUrl) : address);
  // Unlike LayoutZipAddress, only '/' triggers the appended name here.
  if (!url.empty() && url.back() == '/') url += std::string(rom) + ".jpg";
  auto isPicture = [&canShow](const std::string& path) {
    // The cheap header test runs first, so `canShow` only ever decodes bytes that already look
    // like a picture.
    return LooksLikePicture(path) && (!canShow || canShow(path));
  };
  return FetchChecked(url, local + ".dl", local, isPicture, "a picture that can be shown", kPreviewDownloadCap,
                      progress);
}

}  // namespace zentrova
