/*
 * StartViewerRun carries out the viewer's start-up in a fixed order. It parses the command line,
 * sets the default paths, overlays Zentrova.inf and then the viewer's own settings file, and
 * finally looks up the rom and its artwork. Everything is collected in one ViewerRun inside the
 * returned StartOutcome, whose showWindow tells the caller whether to open the window or end.
 */
#include "viewer/viewer_run.h"

#include <exception>
#include <system_error>

#include "platform/atomic_file.h"
#include "platform/path_names.h"
#include "platform/regular_file.h"

namespace zentrova::viewer {

namespace fs = std::filesystem;

namespace {

// The whole text of a settings file; empty when it is missing or unreadable.
bool ReadSettingsText(const fs::path& path, std::string& text) {
  std::error_code ec;
  // A missing, empty or non-regular path returns false and leaves the text untouched.
  if (path.empty() || !fs::is_regular_file(path, ec)) return false;
  auto bytes = platform::ReadBoundedFile(path, platform::FileKind::kSettings).bytes;
  if (!bytes) return false;
  text = std::move(*bytes);
  return true;
}

}  // namespace

fs::path ViewerInfPath(const fs::path& folder) { return platform::ResolveCaseInsensitive(folder, "Zvette.inf"); }

StartOutcome StartViewerRun(const std::vector<std::string>& arguments, const fs::path& folder, ViewerLog& log) {
  StartOutcome outcome;
  ViewerRun& run = outcome.run;
  run.folder = folder;
  try {
    run.command = ParseCommandLine(arguments);
    // Options without a rom name end the run here, before any settings file is read.
    if (run.command.romName.empty() && !run.command.usageMode) {
      log.Write(kRomNameEmptyMessage);
      return outcome;
    }
    run.paths = DefaultViewerPaths(folder.string());
    // A failure while reading Zentrova.inf is logged as A-1, and the start-up goes on with the
    // default paths. Failures anywhere else reach the outer handlers and end the run.
    try {
      std::string mainText;
      if (ReadSettingsText(platform::ResolveCaseInsensitive(folder, "Zentrova.inf"), mainText))
        ReadMainInf(mainText, run.paths);
    } catch (const std::exception& error) {
      log.WriteError('A', 1, error.what());
    }
    // The viewer's own file is read after the main one so that its keys override the main
    // program's. Its text is kept in the run for the later display reader.
    fs::path viewerInf = run.command.settingsFile.empty() ? ViewerInfPath(folder) : fs::path(run.command.settingsFile);
    run.viewerInfFound = ReadSettingsText(viewerInf, run.viewerInfText);
    ReadViewerInf(run.viewerInfText, run.paths);
    // When neither file sets Language, the value -1 becomes 1, English.
    if (run.paths.language < 0) run.paths.language = 1;
    // Usage mode opens a window only after the settings are read, so language and display settings
    // still apply, but it looks nothing up.
    if (run.command.usageMode) {
      outcome.showWindow = true;
      return outcome;
    }
    LookupResult lookup = LookUpRom(run.paths, folder.string(), run.command.romName);
    if (lookup.outcome != LookupResult::Outcome::Found) {
      log.Write(lookup.message);
      return outcome;
    }
    run.fields = std::move(lookup.fields);
    run.dropped = std::move(lookup.dropped);
    run.artwork = FindArtwork(run.paths.imageFolders, run.command.romName);
    outcome.showWindow = true;
  } catch (const std::system_error& error) {
    // A system error logs its own error code as the number; any other exception logs 1.
    log.WriteError('B', error.code().value(), error.what());
    outcome.showWindow = false;
  } catch (const std::exception& error) {
    log.WriteError('B', 1, error.what());
    outcome.showWindow = false;
  }
  return outcome;
}

}  // namespace zentrova::viewer
