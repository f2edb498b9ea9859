/*
 * Finds a game's picture of one artwork kind for the sheet: first as loose files in the kind's
 * folder, then as entries of the kind's archive extracted into the kind's folder inside the
 * temporary folder. SheetArtworkFolder gives the folder that an ArtworkLookup carries into
 * FindArtwork. The archive's entries are read through the caller's UnzipService, whose ArchivePath
 * and ReaderErrors each lookup resets. MissingArtworkHint builds the text for when nothing is
 * found, and FitArtwork places the drawn picture on the page.
 */
#include "artwork/artwork_lookup.h"

#include <optional>

#include "common/file_utilities.h"
#include "common/numbered_snapshot.h"
#include "platform/path_names.h"
#include "platform/regular_file.h"
#include "settings/settings_store.h"
#include "texts/ui_text.h"
#include "unzip/unzip_service.h"

namespace zentrova {

namespace {

// Both the empty text and "-1" count as not set, here and in MissingArtworkHint.
bool NotSet(std::string_view setting) { return setting.empty() || setting == "-1"; }

// The stored spelling of the archive's first entry named `name` (ignoring case),
// which is the name its extraction gets; nothing when the archive has none.
std::optional<std::string> EntrySpelling(const std::vector<std::string>& entries, std::string_view name) {
  for (const std::string& entry : entries) {
    if (platform::EqualsIgnoreCase(entry, name)) return entry;
  }
  return std::nullopt;
}

std::vector<std::string> ListEntries(UnzipService& unzip, const std::string& archive) {
  // Points the service at this archive and clears its earlier errors, so the names returned and
  // any errors left belong to this archive alone.
  unzip.ArchivePath = archive;
  unzip.ReaderErrors.clear();
  UnzipSession session(unzip, nullptr);
  session.ListEntries();
  return unzip.ZipEntryNames;
}

}  // namespace

ArtworkFolder SheetArtworkFolder(const SettingsStore& settings, const std::filesystem::path& programFolder,
                                 const ArtworkKind& kind) {
  ArtworkFolder folder;
  std::string setting = settings.ReadSetting(kind.folderKey);
  if (NotSet(setting)) {
    // Not set: the program folder, with `setting` left empty so that the hint names the kind
    // instead.
    folder.path = AddPathSeparator(programFolder.string());
  } else {
    folder.setting = setting;
    // Backslashes become forward slashes and the path ends with "/", e.g. "C:\art\titles" gives
    // "C:/art/titles/".
    folder.path = AddPathSeparator(platform::ToForwardSlashes(setting));
  }
  return folder;
}

std::string ArtworkExtractFolder(std::string_view tempFolder, const ArtworkKind& kind) {
  // E.g. "/tmp/run" and the folder name "titles" give "/tmp/run/titles/".
  return AddPathSeparator(tempFolder) + std::string(kind.folderName) + "/";
}

std::string FindPictureInFolder(const std::string& folder, std::string_view name) {
  // An empty name, a name with separators, or ".." is refused before any path is built from it.
  if (!platform::IsPlainFileName(name)) return {};
  std::string path = platform::ResolveCaseInsensitiveFile(folder, std::string(name) + ".png").string();
  if (platform::IsRegularFile(path)) return path;
  // Otherwise the snapshot folder "<name>", matched case aside, gives its first numbered snapshot,
  // or empty.
  return FirstNumberedSnapshot(platform::ResolveCaseInsensitive(folder, name));
}

ArtworkFound FindArtwork(const ArtworkLookup& lookup, UnzipService& unzip, const std::function<void(int)>& step) {
  auto report = [&](int percent) {
    if (step) step(percent);
  };
  const std::string& folder = lookup.folder.path;
  // The rom's loose file comes before the parent's; an empty parent is no plain file name, so it
  // finds nothing.
  if (std::string path = FindPictureInFolder(folder, lookup.rom); !path.empty()) return {ArtworkSource::RomFile, path};
  if (std::string path = FindPictureInFolder(folder, lookup.parent); !path.empty()) {
    return {ArtworkSource::ParentFile, path};
  }
  // Without a kind there is no archive name, so only loose files count.
  if (lookup.kind == nullptr) return {};

  // Packs are often named in lower case; a case-sensitive file system must still find them.
  const std::string archive =
      platform::ResolveCaseInsensitiveFile(folder, std::string(lookup.kind->word) + ".zip").string();
  // A missing archive or an empty temporary folder ends the lookup before the archive is opened.
  if (!platform::IsRegularFile(archive) || lookup.tempFolder.empty()) return {};
  const std::string destination = ArtworkExtractFolder(lookup.tempFolder, *lookup.kind);
  // Listed once and reused for both the rom's and the parent's entry.
  const std::vector<std::string> entries = ListEntries(unzip, archive);

  // Only an entry taken out by this call counts, under the name it was written as.
  auto extract = [&](const std::string& name) -> std::string {
    if (!platform::IsPlainFileName(name)) return {};
    // The stored spelling is what the extraction writes, so the path is built from it, not from
    // the asked name.
    std::optional<std::string> spelling = EntrySpelling(entries, name + ".png");
    if (!spelling) return {};
    // Only a successful extraction that leaves a regular file at the destination gives a path.
    if (!unzip.UnzipArchiveFile(archive, *spelling, destination, true)) return {};
    std::string path = destination + *spelling;
    return platform::IsRegularFile(path) ? path : std::string();
  };
  ArtworkFound found;
  if (std::string path = extract(lookup.rom); !path.empty()) found = {ArtworkSource::RomInArchive, path};
  // 20 is reported whether or not the rom's entry was found; the parent is tried only when nothing
  // was.
  report(20);
  if (found.source == ArtworkSource::None) {
    if (std::string path = extract(lookup.parent); !path.empty()) {
      found = {ArtworkSource::ParentInArchive, path};
    }
  }
  report(30);
  return found;
}

std::string MissingArtworkHint(const UiText& texts, const ArtworkKind& kind, std::string_view setting) {
  // Not set: the place is the kind's word followed by the SetOptions text; otherwise it is the
  // setting itself.
  std::string place = NotSet(setting) ? std::string(kind.word) + " " + texts(TextId::SetOptions) : std::string(setting);
  return texts(TextId::PutPngImagesFolder) + " " + place + ". " + texts(TextId::WantTheseFilesCan) + " " +
         std::string(kind.word) + ".zip " + texts(TextId::PutFolder);
}

ArtworkLayout FitArtwork(int pictureWidth, int pageWidth) {
  // E.g. a picture 6000 wide on a 9000 page would end at 10800, so it moves left to 3000 and the
  // text narrows to 2900.
  ArtworkLayout layout{kArtworkPictureLeft, kArtworkTextWidth};
  if (layout.pictureLeft + pictureWidth > pageWidth) {
    if (pageWidth - pictureWidth > 0) layout.pictureLeft = pageWidth - pictureWidth;
    if (layout.pictureLeft - 100 > 0) layout.textWidth = layout.pictureLeft - 100;
  }
  return layout;
}

}  // namespace zentrova
