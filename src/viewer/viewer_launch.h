#pragma once
// How the main program starts the viewer on a rom: it writes a one-launch
// settings file (the six image folders of its own settings, two thirds of the
// screen, white on black, centred) into its temporary folder and starts Zvette
// from the program folder with "--settings=FILE" and the rom, without waiting.
// The user's own "Zvette.inf" is never moved or changed.
#include <filesystem>
#include <string>
#include <string_view>

namespace zentrova {
class SettingsStore;
}

namespace zentrova::viewer {

// The one-launch settings text; a folder setting never made is written empty.
std::string ComposeLaunchSettings(const SettingsStore& settings, int screenWidth, int screenHeight);

struct [[nodiscard]] LaunchResult {
  bool started = false;
  std::string error;         // why it did not start; empty when there is no viewer at all
  std::string settingsFile;  // the one-launch file written
};

// Writes `settingsText` to a new file in `tempFolder` (the system's temporary
// folder when empty) and starts "Zvette" of `programFolder` on `rom`. A missing
// viewer program does nothing and reports no error.
LaunchResult LaunchViewer(const std::filesystem::path& programFolder, const std::filesystem::path& tempFolder,
                          std::string_view settingsText, const std::string& rom);

}  // namespace zentrova::viewer
