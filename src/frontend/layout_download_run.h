#pragma once
// The expert window's run over the rows the user selected: each layout's zip is
// downloaded into the download folder and, with `unzip`, installed into the
// layouts folder (the zip deleted after when asked). Layouts delivered only in
// the pack are counted, and the pack is offered once at the end unless the run
// was cancelled. The summary goes to the activity log.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "frontend/layout_places.h"
#include "frontend/layout_run_output.h"
#include "platform/progress.h"

namespace zentrova {

class UiText;
class UnzipService;

struct LayoutDownloadRequest {
  bool unzip = false;
  bool deleteZipAfter = false;
  // Asked with the number of pack members; true downloads the pack.
  std::function<bool(int64_t packMembers)> offerPack;
};

struct [[nodiscard]] LayoutDownloadReport {
  int64_t rows = 0;
  int64_t selected = 0;
  int64_t downloaded = 0;
  int64_t packMembers = 0;
  int64_t downloadErrors = 0;
  int64_t unzipped = 0;
  int64_t unzipErrors = 0;
  bool cancelled = false;
};

// `selected[i]` says whether row i (entry i of `lines`) is chosen.
LayoutDownloadReport DownloadLayouts(const std::vector<std::string>& lines, const std::vector<bool>& selected,
                                     const LayoutPlaces& places, const LayoutDownloadRequest& request,
                                     UnzipService& unzip, Progress& progress, const UiText& texts,
                                     const LayoutRunOutput& out);

}  // namespace zentrova
