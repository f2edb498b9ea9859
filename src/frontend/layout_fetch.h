#pragma once
// Fetching the layouts list, a layout's zip and its preview picture. Every
// fetch goes through DownloadFile (http and https only, an HTTP error fails) to
// a ".dl" name beside the target, and the bytes must look like what was asked
// for (a list and not an HTML page, a zip, a picture) before they take the
// target's name: a failed or wrong answer never replaces a good file, and
// leaves nothing behind. A rom name becomes part of a path only when it is a
// plain name.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "frontend/layout_places.h"
#include "platform/platform_result.h"
#include "platform/progress.h"

namespace zentrova {

enum class UiLanguage;

struct [[nodiscard]] LayoutFetch {
  bool ok = false;
  std::string error;  // why not, for the activity log
  // Why a fetched file could not be read back or take its place, for a window to
  // word; empty when the fetch failed before (no address, the site's answer).
  platform::PlatformFailure failure = {};
  explicit operator bool() const { return ok; }
};

// `fetch`'s local failure worded in `language`; "" when it has none.
[[nodiscard]] std::string LayoutFetchLocalReason(UiLanguage language, const LayoutFetch& fetch);

// Whether the downloaded file at a path is what was asked for.
using LayoutContentCheck = std::function<bool(const std::string& path)>;

// "layouts.txt" of the list folder from the list address; no address, no fetch.
[[nodiscard]] LayoutFetch FetchLayoutList(const LayoutPlaces& places, Progress* progress);

// The address of a layout's zip: `address` (or `baseUrl` when it is empty) with
// rom + ".zip" appended when it ends with "/" or "\".
std::string LayoutZipAddress(std::string_view address, std::string_view baseUrl, std::string_view rom);

// `url` into folder + rom + ".zip" (through rom + ".dl").
[[nodiscard]] LayoutFetch FetchLayoutZip(std::string_view url, std::string_view folder, std::string_view rom,
                                         Progress* progress);
// The pack into the download folder (through its name + ".dl").
[[nodiscard]] LayoutFetch FetchLayoutPack(const LayoutPlaces& places, Progress* progress);
// A layout's preview: field 7 of its line, else the preview base, with rom +
// ".jpg" appended when it ends with "/"; into the preview folder as rom + ".jpg".
// `canShow` (when given) must also accept the bytes: the window decodes them, so
// a picture it cannot show is refused and deleted, never kept.
[[nodiscard]] LayoutFetch FetchLayoutPreview(std::string_view address, const LayoutPlaces& places, std::string_view rom,
                                             Progress* progress, const LayoutContentCheck& canShow = {});
// Where a layout's preview is kept, "" when the rom is not a plain name.
std::string LayoutPreviewFile(const LayoutPlaces& places, std::string_view rom);

}  // namespace zentrova
