#include "maintenance/database_creation.h"

#include <filesystem>
#include <system_error>

#include "database/game_database.h"
#include "database/index_build.h"
#include "database/index_file.h"
#include "maintenance/mame_runs.h"
#include "platform/path_names.h"
#include "platform/progress.h"
#include "shell/error_reporter.h"
#include "shell/file_utilities.h"
#include "shell/program_folder.h"
#include "shell/settings_store.h"

namespace zentrova {

namespace fs = std::filesystem;

namespace {

constexpr int kTraceCreateDatabase = 358;

void Remove(const fs::path& file) {
  std::error_code ec;
  fs::remove(file, ec);
}

}  // namespace

CreationResult CreateDatabase(GameDatabase& db, const SettingsStore& settings, const ProgramFolder& folder,
                              Progress& progress, ErrorReporter& reporter, const CreationStage& stage) {
  using Outcome = CreationResult::Outcome;
  CreationResult result;
  reporter.ProcTraceNumber = kTraceCreateDatabase;
  auto show = [&](TextId text) {
    if (stage) stage(text);
    progress.YieldNow();
  };
  // MAME is stopped when the user cancels while it writes its list.
  auto poll = [&progress] {
    progress.Tick(0);
    return !progress.CancelRequested;
  };
  auto cancelled = [&] {
    if (!progress.CancelRequested) return false;
    result.outcome = Outcome::Cancelled;
    result.message = "cancelled";
    return true;
  };

  std::string mame = settings.ReadSetting("DataFile1");
  if (mame == "-1" || !FileExists(mame)) {
    result.message = "no MAME executable at " + (mame == "-1" ? std::string() : mame);
    return result;
  }
  fs::path mamePath = platform::ToForwardSlashes(mame);

  auto banner = TrouveVersionMAME(mamePath, folder.File("vermame.txt"), poll);
  if (cancelled()) return result;
  result.mameVersionLine = banner.value_or("");

  fs::path dataFiles = folder.File("DataFiles");
  std::error_code folderError;
  fs::create_directories(dataFiles, folderError);
  if (!fs::is_directory(dataFiles, folderError)) {
    result.outcome = Outcome::NoList;
    result.message = "cannot create the folder " + dataFiles.string();
    return result;
  }
  fs::path xmlList = folder.File("DataFiles/ListXML");
  fs::path textList = folder.File("DataFiles/ListInfo");
  fs::path newXml = xmlList.string() + ".new";
  fs::path newText = textList.string() + ".new";

  show(TextId::CreatingXMLFile);
  MameRun xml = RunMameList(mamePath, "-listxml", newXml, poll);
  if (cancelled()) {
    Remove(newXml);
    return result;
  }
  MameRun text;
  if (xml.ok) {
    show(TextId::AnalysingXMLFile);
  } else {
    Remove(newXml);
    progress.ProgressValue = 0;
    progress.ProgressMax = 10;
    show(TextId::CreatingTXTFiles);
    text = RunMameList(mamePath, "-listinfo", newText, poll);
    progress.ProgressValue = 5;
    progress.YieldNow();
    if (cancelled() || !text.ok) {
      Remove(newText);
      if (result.outcome == Outcome::Cancelled) return result;
      result.outcome = Outcome::NoList;
      result.message = xml.error + "\n" + text.error;
      return result;
    }
  }

  IndexBuildRequest request;
  request.listXml = xml.ok ? newXml : fs::path();
  request.listInfo = xml.ok ? fs::path() : newText;
  request.settings = &settings;
  request.folder = &folder;
  request.mameVersionLine = result.mameVersionLine;
  GameDatabase built;
  IndexBuildResult build = BuildIndex(built, request, progress, reporter);
  fs::path newList = xml.ok ? newXml : newText;
  if (!build.built) {
    Remove(newList);
    result.outcome = build.cancelled ? Outcome::Cancelled : Outcome::NoGames;
    result.message = build.message;
    return result;
  }

  // The list and the index must go together: the records point into the list.
  std::error_code ec;
  fs::rename(newList, xml.ok ? xmlList : textList, ec);
  if (ec) {
    Remove(newList);
    result.outcome = Outcome::SaveFailed;
    result.message = "cannot replace the game list: " + ec.message();
    return result;
  }
  db.Swap(built);
  result.games = db.GameCount();
  IndexSaveResult saved = SaveIndex(db, IndexFilePath(folder), progress, &reporter);
  if (!saved.ok) {
    result.outcome = Outcome::SaveFailed;
    result.message = saved.message;
    return result;
  }
  result.outcome = Outcome::Built;
  return result;
}

}  // namespace zentrova
