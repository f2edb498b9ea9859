#pragma once
// Save List of the expert window: the rom names of the layouts as listed, one a
// line, each once, without "_v". A name ending ".ini" (any case) gets the front
// end's list INI; any other name a plain list of rom + ".zip" lines. The file is
// written whole and the one it replaces is kept as name + ".bak". A cancelled
// save writes nothing.
#include <filesystem>
#include <string>
#include <vector>
#include "platform/platform_result.h"
#include "platform/progress.h"

namespace zentrova {

struct [[nodiscard]] LayoutListSave {
  bool cancelled = false;
  std::string error;                       // empty when written (or cancelled)
  platform::PlatformFailure failure = {};  // the same, for a window to word
  std::vector<std::string> leftOut;        // rom names the INI would misread, not written
};

[[nodiscard]] LayoutListSave SaveLayoutList(const std::filesystem::path& path, const std::vector<std::string>& lines,
                                            Progress& progress);

}  // namespace zentrova
