#include "maintenance/data_update_check.h"

#include <cmath>
#include <system_error>

#include "common/error_reporter.h"
#include "database/game_database.h"
#include "database/index_file.h"
#include "downloads/download.h"
#include "downloads/web_address.h"
#include "maintenance/archive_unpack.h"
#include "maintenance/download_places.h"
#include "maintenance/downloaded_index_limit.h"
#include "platform/atomic_file.h"
#include "platform/file_operations.h"
#include "platform/path_names.h"
#include "platform/progress.h"
#include "platform/regular_file.h"
#include "platform/text_trim.h"
#include "settings/program_folder.h"
#include "settings/settings_store.h"
#include "texts/platform_failure_text.h"
#include "texts/ui_text.h"
#include "unzip/unzip_service.h"

namespace zentrova {

namespace fs = std::filesystem;

namespace {

// What the user is told when the site-address file gives the program's site no
// web address: how to set one, or how to mend the one it has.
std::string NoSiteText(const UiText& t, const std::string& site) {
  if (site.empty()) return t.Multiline(TextId::ProgramSiteMissing);
  return t(TextId::ProgramSiteNotWeb) + " " + site + "\n" + t(TextId::CorrectProgramSiteLine);
}

std::string WithoutLineEnds(std::string text) {
  std::erase(text, '\r');
  std::erase(text, '\n');
  return text;
}

// Line 1 of a small downloaded text file, without line ends; empty when none.
std::string FirstLine(const fs::path& file) {
  auto bytes = platform::ReadBoundedFile(file, platform::FileKind::kSettings).bytes;
  if (!bytes) return {};
  auto lines = SplitLines(*bytes);
  return lines.empty() ? std::string() : WithoutLineEnds(lines[0]);
}

// Loads the index an update staged into `downloaded`: refused when it is larger
// than an index of the game list in `dataFiles` can be or does not load, and
// unread when its disk would not give it back (no proof against the archive).
StagedCheck LoadStagedIndex(GameDatabase& downloaded, const fs::path& stagedIndex, const fs::path& dataFiles) {
  StagedCheck checked;
  checked.refused = DownloadedIndexProblem(stagedIndex, dataFiles);
  if (!checked.refused.empty()) return checked;
  IndexLoadResult loaded = LoadIndex(downloaded, stagedIndex);
  if (loaded.ok) return checked;
  checked.refused = loaded.message;
  checked.diskFailure = std::move(loaded.unread);
  return checked;
}

// One run of the check; the steps share the context, the dialogs and the folders.
class Check {
 public:
  Check(bool noPrompt, const UpdateCheckContext& context, UpdateCheckDialogs& dialogs)
      : noPrompt_(noPrompt), c_(context), ui_(dialogs), progress_(context.unzip.progress()) {
    options_.connectTimeout = c_.connectTimeout;
    options_.stallTimeout = c_.stallTimeout;
    options_.progress = &progress_;
    options_.maxBytes = kDataFileDownloadCap;  // the update archive holds data files
    textOptions_ = options_;
    textOptions_.maxBytes = kSmallDownloadCap;  // version.txt and update.txt are a few lines
  }

  UpdateCheckResult Run();

 private:
  void Log(const std::string& line) {
    if (c_.log) c_.log->WriteLog(line);
  }
  UpdateCheckResult End(UpdateCheckOutcome outcome, std::string detail = {}) {
    ui_.CloseProgress();
    return {outcome, std::move(detail)};
  }
  void Step(int64_t value) {
    progress_.ProgressMax = 100;
    progress_.ProgressValue = value;
    progress_.YieldNow();
  }
  void CheckProgramVersion();
  UpdateCheckResult Install(const std::string& archiveName, const UpdateFile& update);

  bool noPrompt_;
  const UpdateCheckContext& c_;
  UpdateCheckDialogs& ui_;
  Progress& progress_;
  DownloadOptions options_;
  DownloadOptions textOptions_;
  std::string site_;
  DownloadPlaces places_;
};

UpdateCheckResult Check::Run() {
  site_ = std::string(platform::TrimBlanks(c_.site));
  if (site_.empty() || !IsWebAddress(site_)) {
    Log("Can't check data update, no site address : " + site_);
    if (!noPrompt_) ui_.Inform(NoSiteText(c_.texts, site_));
    return {UpdateCheckOutcome::NoSite, site_};
  }
  while (!site_.empty() && site_.back() == '/') site_.pop_back();
  if (!noPrompt_ && !ui_.Ask(c_.texts.Multiline(TextId::WantAllowZentrovaAccess)))
    return {UpdateCheckOutcome::NotAllowed, {}};

  places_ = PrepareDownloadPlaces(c_.programFolder);
  CheckProgramVersion();
  if (progress_.CancelRequested) return End(UpdateCheckOutcome::Cancelled);

  const fs::path updateFile = places_.downloads / "update.txt";
  (void)platform::DeletePermanently(updateFile);  // a leftover is replaced by the download anyway
  Step(0);
  ui_.ShowProgress(kUpdateCheckingText);
  progress_.YieldNow();

  const std::string updateUrl = site_ + "/update.txt";
  DownloadReport fetched = DownloadFile(updateUrl, updateFile.string(), true, textOptions_);
  // Read at once and deleted, so no path through the check leaves it behind.
  auto bytes = fetched.status == kDownloadDone
                   ? platform::ReadBoundedFile(updateFile, platform::FileKind::kSettings).bytes
                   : std::nullopt;
  (void)platform::DeletePermanently(updateFile);  // read already; a leftover does no harm
  if (progress_.CancelRequested) return End(UpdateCheckOutcome::Cancelled);
  if (fetched.status != kDownloadDone) {
    ui_.CloseProgress();
    if (!noPrompt_) ui_.Inform(c_.texts.Multiline(TextId::NoUpdateFileWas));
    Log("Can't check data update, can't download : " + updateUrl);
    return {UpdateCheckOutcome::NoUpdateFile, fetched.error};
  }
  Step(20);
  UpdateFile update = ParseUpdateFile(bytes ? *bytes : std::string());

  if (update.version == c_.database.MameVersionLine) {
    ui_.CloseProgress();
    if (noPrompt_ || !ui_.Ask(c_.texts.Multiline(TextId::DataSeemUpDate))) return End(UpdateCheckOutcome::UpToDate);
  }
  progress_.YieldNow();
  if (update.version.empty() || update.archiveUrl.empty()) {
    Log("Impossible to read version or update URL from update.txt");
    return End(UpdateCheckOutcome::BadUpdateFile);
  }
  std::string question = c_.texts(TextId::DatabaseVersion) + "\n" + c_.database.MameVersionLine + "\n" +
                         c_.texts(TextId::VersionDataInternet) + "\n" + update.version + "\n" +
                         c_.texts(TextId::WantDownloadTheseData);
  if (!ui_.Ask(question)) return End(UpdateCheckOutcome::Declined);
  if (update.archiveUrl.find('/') == std::string::npos) {
    Log("Impossible to find '/' in the URL: " + update.archiveUrl);
    return End(UpdateCheckOutcome::BadArchiveName);
  }
  // The archive is saved under a name taken from the address: only a plain one will do.
  std::string archiveName = DownloadNameFromUrl(update.archiveUrl);
  if (archiveName.empty()) {
    Log("Impossible to find a file name in the URL: " + update.archiveUrl);
    return End(UpdateCheckOutcome::BadArchiveName);
  }
  if (!update.before.empty()) {
    ui_.CloseProgress();
    ui_.Inform(UpdateMessage(update.before));
  }
  ui_.ShowProgress(kUpdateDownloadingText);
  progress_.YieldNow();
  return Install(archiveName, update);
}

void Check::CheckProgramVersion() {
  const fs::path local = places_.downloads / "version.txt";
  DownloadReport fetched = DownloadFile(site_ + "/version.txt", local.string(), true, textOptions_);
  if (fetched.status != kDownloadDone || progress_.CancelRequested) return;
  std::string published = FirstLine(local);
  if (!published.empty() && published != c_.programVersion) ui_.ShowNewVersion();
}

UpdateCheckResult Check::Install(const std::string& archiveName, const UpdateFile& update) {
  const fs::path archive = places_.downloads / archiveName;
  DownloadReport fetched = DownloadFile(update.archiveUrl, archive.string(), true, options_);
  if (progress_.CancelRequested) return End(UpdateCheckOutcome::Cancelled);
  if (fetched.status != kDownloadDone) {
    ui_.CloseProgress();
    if (!noPrompt_) ui_.Inform(c_.texts.Multiline(TextId::NoUpdateFileWas));
    Log("Impossible to download " + update.archiveUrl + " : " + fetched.error);
    return {UpdateCheckOutcome::DownloadFailed, fetched.error};
  }
  Step(60);
  const fs::path& staging = places_.staging;
  UnpackResult staged = StageArchive(c_.unzip, archive, staging, false);
  Step(80);
  if (staged.cancelled || progress_.CancelRequested) {
    DiscardStaging(staging);
    return End(UpdateCheckOutcome::Cancelled);
  }
  const UiLanguage language = c_.texts.language;
  // What became of the archive is decided from what the unpack and its checks
  // found (ArchiveMayGo): one proved faulty goes, one a disk failed stays.
  auto failed = [&](const UnpackResult& result, const std::string& logged, UpdateCheckOutcome outcome,
                    const std::string& warning) {
    DiscardStaging(staging);
    const std::string why = UnpackFailureWords(language, result);
    std::string line = logged + why;
    if (ArchiveMayGo(result)) {
      (void)platform::DeletePermanently(archive);  // the download's own file; the failure is what counts
    } else {
      line += "; " + archive.string() + " kept: the fault is not the archive's";
    }
    Log(line);
    ui_.CloseProgress();
    ui_.Warn(warning);
    return UpdateCheckResult{outcome, why};
  };
  const std::string unzipping = "Error while unzipping " + archiveName + " : ";
  auto unzipFailed = [&](const UnpackResult& result) {
    return failed(result, unzipping, UpdateCheckOutcome::UnzipFailed, kUpdateUnzipWarning);
  };
  if (!staged.ok) return unzipFailed(staged);

  // The new index must load before anything of the old data is replaced.
  std::error_code ec;
  const fs::path stagedIndex = platform::ResolveCaseInsensitive(staging, "Index");
  const bool hasIndex = fs::is_regular_file(stagedIndex, ec);
  GameDatabase downloaded;
  if (hasIndex) {
    if (StagedCheck checked = LoadStagedIndex(downloaded, stagedIndex, places_.dataFiles); !checked.refused.empty()) {
      return failed(RefusedByCheck(std::move(checked)), "Can't load the database of " + archiveName + " : ",
                    UpdateCheckOutcome::IndexFailed, c_.texts(TextId::DownloadedIndexUnloadable));
    }
  }
  // The old index file is kept aside until every file is in place, so a failed
  // move leaves the index on disk matching the one in memory.
  const fs::path indexFile = IndexFilePath(ProgramFolder(c_.programFolder));
  const fs::path previous = places_.downloads / "Index.previous";
  bool keptPrevious = false;
  if (hasIndex && fs::is_regular_file(indexFile, ec)) {
    if (platform::PlatformResult aside = platform::ReplaceOwnFile(indexFile, previous); !aside) {
      UnpackResult setAside;
      setAside.destinationFailed = true;
      setAside.errorNumber = aside.failure.err;
      setAside.failure = aside.failure;
      return unzipFailed(setAside);
    }
    keptPrevious = true;
  }
  UnpackResult moved = MoveTreeInto(staging, places_.dataFiles);
  DiscardStaging(staging);
  if (!moved.ok) {
    // The old index goes back over a new one already moved in (both the program's own).
    if (keptPrevious) (void)platform::ReplaceOwnFile(previous, indexFile);  // else it waits as Index.previous
    return unzipFailed(moved);
  }
  if (keptPrevious) (void)platform::DeletePermanently(previous);  // a leftover is replaced by the next update
  if (hasIndex) {
    ui_.ReplacingIndex();
    c_.database.Swap(downloaded);
  }
  ui_.CloseProgress();
  if (!noPrompt_) ui_.Inform(c_.texts.Multiline(TextId::DataUpdated));
  if (!update.after.empty()) ui_.Inform(UpdateMessage(update.after));
  return {UpdateCheckOutcome::Updated, {}};
}

}  // namespace

UpdateFile ParseUpdateFile(std::string_view bytes) {
  auto lines = SplitLines(bytes);
  UpdateFile file;
  if (lines.size() > 0) file.version = WithoutLineEnds(lines[0]);
  if (lines.size() > 1) file.archiveUrl = lines[1];
  if (lines.size() > 2) file.before = lines[2];
  if (lines.size() > 3) file.after = lines[3];
  return file;
}

std::string UpdateMessage(std::string_view line) {
  std::string text(line);
  for (char& c : text) {
    if (c == '|') c = '\n';
  }
  return text;
}

StartupCheck StartupDataCheck(const std::string& setting, bool firstLaunch) {
  if (std::nearbyint(LeadingNumber(setting)) == 1.0) return StartupCheck::NoPrompt;
  return firstLaunch ? StartupCheck::Ask : StartupCheck::None;
}

UpdateCheckResult CheckDataUpdate(bool noPrompt, const UpdateCheckContext& context, UpdateCheckDialogs& dialogs) {
  return Check(noPrompt, context, dialogs).Run();
}

}  // namespace zentrova
