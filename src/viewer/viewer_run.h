#pragma once
// The viewer's start-up before any window exists: the command line, the two
// settings files (each read once), the lookup of the rom and its artwork. Each
// failure writes one line to the viewer's log and ends the run without a window.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "viewer/sheet_fields.h"
#include "viewer/viewer_command_line.h"
#include "viewer/viewer_log.h"
#include "viewer/viewer_settings.h"

namespace zentrova::viewer {

// What the run holds for its window.
struct ViewerRun {
  std::filesystem::path folder;  // the viewer's folder
  CommandLine command;
  ViewerPaths paths;
  // The settings file read in place of "Zvette.inf" ("--settings=") or that
  // file; its text, read once, serves both readers. Empty when there is none.
  std::string viewerInfText;
  bool viewerInfFound = false;
  SheetFields fields;
  std::array<std::string, kImageKindCount> artwork;  // the file found for each kind, or ""
  std::vector<std::string> dropped;                  // what the lookup left out
};

struct [[nodiscard]] StartOutcome {
  bool showWindow = false;  // false: the run ends (the reason is in the log)
  ViewerRun run;
};

// Steps of the start-up for `arguments` (after the program's name), with the
// program files in `folder`, logging to `log`.
StartOutcome StartViewerRun(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                            ViewerLog& log);

// The viewer's own settings file in `folder` (found without regard to case).
std::filesystem::path ViewerInfPath(const std::filesystem::path& folder);

}  // namespace zentrova::viewer
