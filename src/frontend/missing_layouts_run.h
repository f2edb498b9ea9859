#pragma once
// The simple window's run: every layout of one orientation that is not present
// yet is downloaded, and with `install` unzipped into the layouts folder (its
// zip then deleted). Present means installed (its folder, without a final "_v",
// in the layouts folder in any case) when installing, and its zip in the download folder
// when only downloading. Pack members are reported, never downloaded. Each line
// goes to the running log and the activity log; the summary ends both.
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/layout_places.h"
#include "frontend/layout_run_output.h"
#include "platform/progress.h"

namespace zentrova {

class LayoutFolderIndex;
class UiText;
class UnzipService;

struct [[nodiscard]] MissingLayoutsReport {
  int64_t entries = 0;  // lines of the list, empty ones counted
  int64_t downloaded = 0;
  int64_t unzipped = 0;
  int64_t present = 0;
  int64_t packMembers = 0;
  int64_t downloadErrors = 0;
  int64_t unzipErrors = 0;
  bool error = false;
  bool cancelled = false;
};

struct MissingLayoutsRequest {
  bool install = false;
  bool horizontal = true;  // else vertical layouts
};

// `lines` as the simple loader gives them; the summary is written before return.
MissingLayoutsReport ProcessMissingLayouts(const std::vector<std::string>& lines, const LayoutPlaces& places,
                                           const MissingLayoutsRequest& request, UnzipService& unzip,
                                           Progress& progress, const UiText& texts, const LayoutRunOutput& out);

// True when the layout counts as present (see above); false for a rom that is
// not a plain name. `layoutFolders` indexes places.layoutsFolder.
bool LayoutExists(const LayoutPlaces& places, LayoutFolderIndex& layoutFolders, const std::string& rom, bool zipOnly);

}  // namespace zentrova
