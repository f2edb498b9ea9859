#pragma once
// The shell's shared state for one run of the main program: one owner for each
// piece, handed to the windows by reference.
#include <filesystem>
#include <string>

#include "common/error_reporter.h"
#include "common/lasting_fault.h"
#include "platform/progress.h"
#include "settings/program_folder.h"
#include "settings/settings_store.h"
#include "shell/process_priority.h"
#include "texts/ui_text.h"
#include "unzip/unzip_service.h"

namespace zentrova {

struct ShellState {
  explicit ShellState(const std::filesystem::path& appPath, ErrorReporter::StopHandler onStop = {})
      : folder(appPath),
        errors(folder.File("Zentrova.log.txt"), std::move(onStop)),
        settings(folder.File("Zentrova.inf"), &errors) {}

  ProgramFolder folder;
  ErrorReporter errors;
  SettingsStore settings;
  UiText texts;
  Progress progress;
  // UnzipArchive, UnzipArchiveFile and ReaderErrors for every tool, in the
  // interface's language of `texts`.
  UnzipService unzip{folder.AppPath(), progress, &errors, &texts};

  bool FirstLaunch = false;
  std::string ProgramVersion;
  PriorityLevel priority = PriorityLevel::Normal;  // never saved
  // Set for one unload of the search window, which else only hides.
  bool SearchWindowClosesForGood = false;
  // The front end's layout folders file, written as each layouts window closes:
  // a fault that lasts is logged once, however many windows close meanwhile.
  LastingFault layoutPathsFault;
};

// "major.minor" with the revision written straight after the minor: 2, 2, 0 gives "2.20".
inline std::string ComposeProgramVersion(int major, int minor, int revision) {
  return std::to_string(major) + "." + std::to_string(minor) + std::to_string(revision);
}

// Where a window of size w x h goes to sit centred on its owner, a little above the
// middle (all in twips; integer division as the window layout has always done it).
struct WindowPlace {
  int left;
  int top;
};
inline WindowPlace CenterPlace(int ownerWidth, int ownerHeight, int width, int height) {
  return {ownerWidth / 2 - width / 2, static_cast<int>(0.9 * (ownerHeight / 2)) - height / 2};
}

}  // namespace zentrova
