#include "maintenance/database_creation.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "common/error_reporter.h"
#include "common/file_utilities.h"
#include "database/game_database.h"
#include "database/index_build.h"
#include "database/index_file.h"
#include "maintenance/list_write_progress.h"
#include "maintenance/maintenance_traces.h"
#include "maintenance/mame_runs.h"
#include "maintenance/new_game_list.h"
#include "platform/own_file_replacement.h"
#include "platform/path_names.h"
#include "platform/progress.h"
#include "platform/trash.h"
#include "settings/data_file_names.h"
#include "settings/program_folder.h"
#include "settings/settings_store.h"
#include "texts/failure_text.h"
#include "texts/platform_failure_text.h"
#include "texts/ui_text.h"

namespace zentrova {

namespace fs = std::filesystem;

namespace {

using Outcome = CreationResult::Outcome;

// One creation, step by step: find MAME, run it for its banner and its list,
// build the index from the list, then put list, index file and database in place.
// Each step leaves the outcome in `result_` and says whether the run goes on.
class Creation {
 public:
  Creation(const SettingsStore& settings, const ProgramFolder& folder, Progress& progress, ErrorReporter& reporter,
           const CreationStage& stage)
      : settings_(settings), folder_(folder), progress_(progress), reporter_(reporter), stage_(stage) {}

  CreationResult Run(GameDatabase& db) {
    reporter_.ProcTraceNumber = kTraceCreateDatabase;
    std::optional<fs::path> mame = FindMame();
    if (!mame || !ReadBanner(*mame)) return result_;
    // The banner of the MAME just run is kept even when the creation stops later.
    if (!result_.mameVersionLine.empty()) db.MameVersionLine = result_.mameVersionLine;
    if (!RunMameForList(*mame)) return result_;
    GameDatabase built;
    if (!BuildIndexFromList(built)) return result_;
    ReplaceListIndexAndDatabase(built, db);
    return result_;
  }

 private:
  void Show(TextId text) {
    if (stage_) stage_(text);
    progress_.YieldNow();
  }
  // MAME is stopped when the user cancels while it writes its list.
  std::function<bool()> Poll() {
    return [this] {
      progress_.Tick(0);
      return !progress_.CancelRequested;
    };
  }
  // While MAME writes its XML list: the bar follows the bytes it has written.
  std::function<bool()> ListPoll(const fs::path& written, const fs::path& previous) {
    std::error_code ec;
    uint64_t previousSize = fs::exists(previous, ec) ? fs::file_size(previous, ec) : 0;
    if (ec) previousSize = 0;
    progress_.ProgressValue = 0;
    progress_.ProgressMax = kListWriteSteps;
    return [this, written, previousSize] {
      std::error_code sizeError;
      uint64_t size = fs::file_size(written, sizeError);
      progress_.ProgressValue = ListWritePosition(sizeError ? 0 : size, previousSize);
      progress_.Tick(0);
      return !progress_.CancelRequested;
    };
  }
  bool Cancelled() {
    if (!progress_.CancelRequested) return false;
    result_.outcome = Outcome::Cancelled;
    result_.message = "cancelled";
    return true;
  }

  // The executable of setting "DataFile1"; none when it names no file.
  std::optional<fs::path> FindMame() {
    std::string mame = settings_.ReadSetting(DataFileSettingKey(kSlotMame));
    if (mame == "-1" || !FileExists(mame)) {
      result_.message = "no MAME executable at " + (mame == "-1" ? std::string() : mame);
      return std::nullopt;
    }
    return fs::path(platform::ToForwardSlashes(mame));
  }

  // False only when the user cancelled; a MAME without a banner gives "".
  bool ReadBanner(const fs::path& mame) {
    auto banner = ReadMameVersionBanner(mame, folder_.File("vermame.txt"), Poll());
    if (Cancelled()) return false;
    result_.mameVersionLine = banner.value_or("");
    return true;
  }

  // MAME's XML list, else the text list of early builds, as `list_`.
  bool RunMameForList(const fs::path& mame) {
    fs::path dataFiles = folder_.File("DataFiles");
    std::error_code folderError;
    fs::create_directories(dataFiles, folderError);
    if (!fs::is_directory(dataFiles, folderError)) {
      result_.outcome = Outcome::NoList;
      result_.message = "cannot create the folder " + dataFiles.string();
      return false;
    }
    const fs::path xmlList = folder_.File("DataFiles/ListXML");

    Show(TextId::CreatingXMLFile);
    if (!MakeNewList(xmlList, {})) return false;
    MameRun xml = RunMameList(mame, "-listxml", list_->output(), ListPoll(list_->path(), xmlList));
    if (Cancelled()) return false;
    if (xml.ok) {
      Show(TextId::AnalysingXMLFile);
      listIsXml_ = true;
      return true;
    }
    list_->Discard();
    progress_.ProgressValue = 0;
    progress_.ProgressMax = 10;
    Show(TextId::CreatingTXTFiles);
    if (!MakeNewList(folder_.File("DataFiles/ListInfo"), xml.error + "\n")) return false;
    MameRun text = RunMameList(mame, "-listinfo", list_->output(), Poll());
    progress_.ProgressValue = 5;
    progress_.YieldNow();
    if (Cancelled()) return false;
    if (!text.ok) {
      result_.outcome = Outcome::NoList;
      result_.message = xml.error + "\n" + text.error;
      return false;
    }
    listIsXml_ = false;
    return true;
  }
  // The empty file MAME is to write its list into, beside `destination`; a
  // failure comes after what `before` says.
  bool MakeNewList(const fs::path& destination, const std::string& before) {
    list_.emplace(destination);
    if (list_->made()) return true;
    result_.outcome = Outcome::NoList;
    result_.message = before + list_->made().error;
    return false;
  }

  // The index of the new list, built aside; the list goes when no game came of it.
  bool BuildIndexFromList(GameDatabase& built) {
    IndexBuildRequest request;
    request.listXml = listIsXml_ ? list_->path() : fs::path();
    request.listInfo = listIsXml_ ? fs::path() : list_->path();
    request.settings = &settings_;
    request.folder = &folder_;
    request.mameVersionLine = result_.mameVersionLine;
    IndexBuildResult build = BuildIndex(built, request, progress_, reporter_);
    if (build.built) return true;
    result_.outcome = build.cancelled ? Outcome::Cancelled : build.cutList ? Outcome::NoList : Outcome::NoGames;
    result_.message = build.message;
    return false;
  }

  // The list and the index must go together: the records point into the list.
  // The index is written whole first, so a full disk fails it before the list
  // is touched; the old list then waits aside until the index has its name,
  // and takes its name back if the index does not.
  void ReplaceListIndexAndDatabase(GameDatabase& built, GameDatabase& db) {
    IndexFileWrite index(IndexFilePath(folder_));
    if (IndexSaveResult written = index.Write(built, progress_, &reporter_); !written.ok) {
      IndexNotSaved(std::move(written));
      return;
    }
    // The list is the program's own, made again from MAME at will: the old one
    // is not kept once the new index stands.
    platform::OwnFileReplacement placed;
    if (platform::PlatformResult replaced = placed.Replace(list_->path(), list_->destination()); !replaced) {
      result_.outcome = Outcome::SaveFailed;
      result_.listNotPlaced = true;
      result_.message = replaced.error;
      result_.listFailure = std::move(replaced.failure);
      return;
    }
    list_->Placed();
    if (IndexSaveResult saved = index.Commit(&reporter_); !saved.ok) {
      if (platform::PlatformResult back = placed.Undo(); !back) ListNotPutBack(back);
      IndexNotSaved(std::move(saved));
      return;
    }
    placed.Keep();
    db.Swap(built);
    result_.games = db.GameCount();
    result_.outcome = Outcome::Built;
  }
  void IndexNotSaved(IndexSaveResult saved) {
    result_.outcome = Outcome::SaveFailed;
    result_.message = saved.detail + result_.message;
    result_.indexSave = std::move(saved);
  }
  // The new list stands where the old one could not take its name back: an
  // old index file beside it would read its records out of the wrong list, so
  // it goes to the trash.
  void ListNotPutBack(const platform::PlatformResult& back) {
    result_.message += "; the previous game list could not be put back: " + back.error;
    const fs::path indexFile = IndexFilePath(folder_);
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(indexFile, ec))) return;  // no index reads the new list
    result_.listNotRestored = true;
    result_.listFailure = back.failure;
    platform::PlatformResult trashed = platform::MoveToTrash(indexFile);
    result_.indexTrashed = trashed.ok;
    if (!trashed) {
      result_.message += "; the index file could not go to the trash: " + trashed.error;
      result_.indexTrashFailure = trashed.failure;
    }
  }

  const SettingsStore& settings_;
  const ProgramFolder& folder_;
  Progress& progress_;
  ErrorReporter& reporter_;
  const CreationStage& stage_;
  CreationResult result_;
  // MAME's new list until it takes its place; it goes with the creation otherwise.
  std::optional<NewGameList> list_;
  bool listIsXml_ = false;
};

}  // namespace

CreationResult CreateDatabase(GameDatabase& db, const SettingsStore& settings, const ProgramFolder& folder,
                              Progress& progress, ErrorReporter& reporter, const CreationStage& stage) {
  return Creation(settings, folder, progress, reporter, stage).Run(db);
}

std::string IndexSaveFailureText(const UiText& texts, const IndexSaveResult& saved,
                                 const std::filesystem::path& indexFile) {
  if (saved.blocked) return FailureText(texts(TextId::IndexNotSavedUnread), {}, saved.detail);
  return FailureText(texts(TextId::IndexNotWritten), indexFile.string(),
                     saved.failure.IsEmpty() ? saved.detail : PlatformFailureText(texts.language, saved.failure));
}

std::string SaveFailureText(const UiText& texts, const CreationResult& created,
                            const std::filesystem::path& indexFile) {
  if (created.listNotPlaced) {
    return FailureText(texts(TextId::GameListNotPlaced), {}, PlatformFailureText(texts.language, created.listFailure));
  }
  std::string text = IndexSaveFailureText(texts, created.indexSave, indexFile);
  if (!created.listNotRestored) return text;
  std::string why = PlatformFailureText(texts.language, created.listFailure);
  if (!created.indexTrashed) why += "\n" + PlatformFailureText(texts.language, created.indexTrashFailure);
  return text + "\n" +
         FailureText(texts(created.indexTrashed ? TextId::OldListNotBackIndexTrashed : TextId::OldListNotBackIndexKept),
                     {}, why);
}

}  // namespace zentrova
