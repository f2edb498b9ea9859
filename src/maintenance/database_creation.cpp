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
#include "platform/file_operations.h"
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

// A list MAME wrote under its temporary name, of no use once the run stops.
void Remove(const fs::path& file) {
  (void)platform::DeletePermanently(file);  // a leftover is written over by the next run
}

// A game list MAME wrote under its temporary name, and the name it takes once
// the index built from it is in place.
struct NewList {
  fs::path written;
  fs::path destination;
  bool xml = false;
};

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
    std::optional<NewList> list = RunMameForList(*mame);
    if (!list) return result_;
    GameDatabase built;
    if (!BuildIndexFromList(*list, built)) return result_;
    ReplaceListIndexAndDatabase(*list, built, db);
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

  // MAME's XML list, else the text list of early builds, under a temporary name.
  std::optional<NewList> RunMameForList(const fs::path& mame) {
    fs::path dataFiles = folder_.File("DataFiles");
    std::error_code folderError;
    fs::create_directories(dataFiles, folderError);
    if (!fs::is_directory(dataFiles, folderError)) {
      result_.outcome = Outcome::NoList;
      result_.message = "cannot create the folder " + dataFiles.string();
      return std::nullopt;
    }
    fs::path xmlList = folder_.File("DataFiles/ListXML");
    fs::path textList = folder_.File("DataFiles/ListInfo");
    fs::path newXml = xmlList.string() + ".new";
    fs::path newText = textList.string() + ".new";

    Show(TextId::CreatingXMLFile);
    MameRun xml = RunMameList(mame, "-listxml", newXml, ListPoll(newXml, xmlList));
    if (Cancelled()) {
      Remove(newXml);
      return std::nullopt;
    }
    if (xml.ok) {
      Show(TextId::AnalysingXMLFile);
      return NewList{newXml, xmlList, true};
    }
    Remove(newXml);
    progress_.ProgressValue = 0;
    progress_.ProgressMax = 10;
    Show(TextId::CreatingTXTFiles);
    MameRun text = RunMameList(mame, "-listinfo", newText, Poll());
    progress_.ProgressValue = 5;
    progress_.YieldNow();
    if (Cancelled() || !text.ok) {
      Remove(newText);
      if (result_.outcome == Outcome::Cancelled) return std::nullopt;
      result_.outcome = Outcome::NoList;
      result_.message = xml.error + "\n" + text.error;
      return std::nullopt;
    }
    return NewList{newText, textList, false};
  }

  // The index of the new list, built aside; the list is removed when no game came of it.
  bool BuildIndexFromList(const NewList& list, GameDatabase& built) {
    IndexBuildRequest request;
    request.listXml = list.xml ? list.written : fs::path();
    request.listInfo = list.xml ? fs::path() : list.written;
    request.settings = &settings_;
    request.folder = &folder_;
    request.mameVersionLine = result_.mameVersionLine;
    IndexBuildResult build = BuildIndex(built, request, progress_, reporter_);
    if (build.built) return true;
    Remove(list.written);
    result_.outcome = build.cancelled ? Outcome::Cancelled : build.cutList ? Outcome::NoList : Outcome::NoGames;
    result_.message = build.message;
    return false;
  }

  // The list and the index must go together: the records point into the list.
  // The index is written whole first, so a full disk fails it before the list
  // is touched; the old list then waits aside until the index has its name,
  // and takes its name back if the index does not.
  void ReplaceListIndexAndDatabase(const NewList& list, GameDatabase& built, GameDatabase& db) {
    IndexFileWrite index(IndexFilePath(folder_));
    if (IndexSaveResult written = index.Write(built, progress_, &reporter_); !written.ok) {
      Remove(list.written);
      IndexNotSaved(std::move(written));
      return;
    }
    // The list is the program's own, made again from MAME at will: the old one
    // is not kept once the new index stands.
    platform::OwnFileReplacement placed;
    if (platform::PlatformResult replaced = placed.Replace(list.written, list.destination); !replaced) {
      Remove(list.written);
      result_.outcome = Outcome::SaveFailed;
      result_.listNotPlaced = true;
      result_.message = replaced.error;
      result_.listFailure = std::move(replaced.failure);
      return;
    }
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
