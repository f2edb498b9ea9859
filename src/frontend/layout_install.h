#pragma once
// Installing a downloaded layout zip, or the layout pack, into the front end's
// layouts folder, whole or not at all. The zip is extracted into a staging
// folder inside the layouts folder; its files move in only when every entry
// checked out, the extraction stayed under its output limit and, for one
// layout's zip, everything lies inside that layout's own folder (so one
// layout's zip never writes over another's). Anything else leaves the layouts
// folder as it was, and the result says why.
#include <string>
#include <string_view>

#include "frontend/layout_fetch.h"
#include "shell/unzip_service.h"

namespace zentrova {

// The staging folder's name inside the layouts folder; never a layout's name.
inline constexpr char kLayoutStagingName[] = ".zentrova-install";

// Unzips `zipPath` into `layoutsFolder` (the unzip window shown when the program
// has one), writing at most kLayoutZipOutputLimit, or kLayoutPackOutputLimit for
// the pack. `layoutFolder` is the one folder every entry must lie in (a rom
// without its "_v"); empty for the pack, whose entries may form many layouts.
// An empty layouts folder, a damaged zip, a refused entry, an entry outside the
// layout's folder, a zip that holds nothing, or one whose file would meet a
// folder of the same name (or the reverse) fails the install.
[[nodiscard]] LayoutFetch InstallLayoutZip(UnzipService& unzip, std::string_view zipPath,
                                           std::string_view layoutsFolder, std::string_view layoutFolder);

// A downloaded zip's install: InstallLayoutZip, then the zip is deleted when the
// install failed (a refused download keeps nothing, so the next run fetches it
// afresh; the error says so) and, with `deleteAfter`, when it succeeded. A
// cancelled install keeps it.
[[nodiscard]] LayoutFetch InstallDownloadedLayout(UnzipService& unzip, const std::string& zipPath,
                                                  std::string_view layoutsFolder, std::string_view layoutFolder,
                                                  bool deleteAfter);

}  // namespace zentrova
