#pragma once
// Installing a downloaded layout zip, or the layout pack, into the front end's
// layouts folder, each layout whole or not at all. The zip is extracted into a
// staging folder of the program's own inside the layouts folder; when every
// entry checked out, the extraction stayed under its output limit and, for one
// layout's zip, everything lies inside that layout's own folder (so one
// layout's zip never writes over another's), each layout moves in by renaming
// its whole folder (layout_swap.h): the user's own files in an old layout folder
// stay in the new one, and the old folder is kept in the trash. Anything else
// leaves the layouts folder as it was, and the result says why.
#include <string>
#include <string_view>

#include "frontend/layout_staging.h"
#include "frontend/layout_swap.h"
#include "platform/platform_result.h"
#include "texts/text_id.h"
#include "unzip/unzip_service.h"

namespace zentrova {

class UiText;

// Whose fault a failed install is, the zip's only where reading it proved it
// faulty (ArchiveMayGo: damaged, refused, not a layout, entries that clash with
// one another) or the place it goes to (no layouts folder, one that cannot be
// written, the user's files in the way, a trash that cannot keep the old layout,
// a disk that fails or fills as the zip is unpacked, the zip's own disk that
// will not read it).
enum class LayoutInstallFault { kNone, kZip, kLocal, kCancelled };

struct [[nodiscard]] LayoutInstall {
  bool ok = false;
  LayoutInstallFault fault = LayoutInstallFault::kNone;
  std::string error;              // why not, for the activity log
  TextId notice = TextId::None;   // what the user is told of a local fault,
  std::string subject;            // after the file or folder it names,
  platform::PlatformFailure why;  // and before the disk's reason, when it has one
  explicit operator bool() const { return ok; }
};

// Unzips `zipPath` into `layoutsFolder` (the unzip window shown when the program
// has one), writing at most kLayoutZipOutputLimit, or kLayoutPackOutputLimit for
// the pack. `layoutFolder` is the one folder every entry must lie in (a rom
// without its "_v"); empty for the pack, whose entries may form many layouts.
// An empty layouts folder, a damaged zip, a refused entry, an entry outside the
// layout's folder, a zip that holds nothing, two entries whose names differ only
// by case (but for folders), an entry under the staging folder's name, a user's
// item that bears that name, or a zip file that would meet a folder of the same
// name (or the reverse) fails the install. `afterSwapStep` is called at each
// step of the layouts' swap (SwapInLayouts).
LayoutInstall InstallLayoutZip(UnzipService& unzip, std::string_view zipPath, std::string_view layoutsFolder,
                               std::string_view layoutFolder, const LayoutSwapStep& afterSwapStep = {});

// A downloaded zip's install: InstallLayoutZip, then the zip is deleted when the
// zip itself was at fault (a refused download keeps nothing, so the next run
// fetches it afresh) and, with `deleteAfter`, when the install succeeded. A
// cancelled install, or one that failed for a local fault, keeps it. The error
// says which.
LayoutInstall InstallDownloadedLayout(UnzipService& unzip, const std::string& zipPath, std::string_view layoutsFolder,
                                      std::string_view layoutFolder, bool deleteAfter);

// The line the user is shown for a failed install's notice, "" when it has none;
// the disk's reason is worded in the interface's language.
std::string LayoutInstallNotice(const LayoutInstall& installed, const UiText& texts);

}  // namespace zentrova
