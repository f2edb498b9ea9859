#include "filetasks/rom_folder_zip.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <set>

#include "filetasks/rom_trash_pass.h"
#include "filetasks/run_outputs.h"
#include "platform/file_operations.h"
#include "platform/owned_fd.h"
#include "platform/process_runner.h"
#include "platform/run_record_sweep.h"
#include "platform/text_trim.h"
#include "zip/archive_test.h"
#include "zip/zip_writer.h"
#include "ziptool/plico_request.h"

namespace zentrova {

namespace fs = std::filesystem;

namespace {

// What a folder holds below it, as the zip tool sees it.
struct FolderItems {
  int64_t nonFolders = 0;  // files, and whatever the zip tool leaves out (broken links, pipes)
  std::string notTaken;    // the first item it leaves out, by its path below the folder
  NotTakenItem why = NotTakenItem::None;
};

// Walks `folder` as the zip tool walks it: each folder's items in name order
// before its sub-folders, links to folders followed, each real folder once.
// False when a folder cannot be read.
bool WalkFolder(const fs::path& folder, const std::string& below, std::set<std::pair<dev_t, ino_t>>& visited,
                FolderItems& items) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  if (!visited.insert({st.st_dev, st.st_ino}).second) return true;
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; it != end; it.increment(ec)) {
    if (ec) return false;
    names.push_back(it->path().filename().string());
  }
  if (ec) return false;
  std::sort(names.begin(), names.end());
  std::vector<std::string> subfolders;
  for (const std::string& name : names) {
    struct stat item {};
    const bool seen = ::stat((folder / name).c_str(), &item) == 0;
    if (seen && S_ISDIR(item.st_mode)) {
      subfolders.push_back(name);
      continue;
    }
    ++items.nonFolders;
    if (items.why != NotTakenItem::None || (seen && S_ISREG(item.st_mode))) continue;
    struct stat own {};
    const bool link = !seen && ::lstat((folder / name).c_str(), &own) == 0 && S_ISLNK(own.st_mode);
    items.notTaken = below.empty() ? name : below + "/" + name;
    items.why = link ? NotTakenItem::LinkToNothing : NotTakenItem::NotAFile;
  }
  for (const std::string& name : subfolders) {
    if (!WalkFolder(folder / name, below.empty() ? name : below + "/" + name, visited, items)) return false;
  }
  return true;
}

// Names in `failure` the first item of `folder` the zip tool leaves out, if any.
void NameItemNotTaken(const fs::path& folder, RomArchiveFailure& failure) {
  FolderItems items;
  std::set<std::pair<dev_t, ino_t>> visited;
  (void)WalkFolder(folder, {}, visited, items);  // a folder it cannot read names what it saw before
  if (items.why == NotTakenItem::None) return;
  failure.value = items.notTaken;
  failure.notTaken = items.why;
}

std::string FolderPattern(const fs::path& folder) { return (folder / "*.*").string(); }

// The lines the zip tool wrote on its standard error, without its name
// ("Plico: two files would be stored as a.bin" gives "two files would be
// stored as a.bin").
std::vector<std::string> ToolLines(std::string_view said) {
  constexpr std::string_view kToolName = "Plico: ";
  std::vector<std::string> lines;
  while (!said.empty()) {
    const size_t end = said.find('\n');
    std::string_view line = platform::TrimChars(said.substr(0, end), platform::kBlanksAndLineBreaks);
    said = end == std::string_view::npos ? std::string_view() : said.substr(end + 1);
    if (line.starts_with(kToolName)) line.remove_prefix(kToolName.size());
    if (!line.empty()) lines.emplace_back(line);
  }
  return lines;
}

// What the zip tool said on failure: its lines joined by "; "; empty when it said nothing.
std::string ToolReason(const std::vector<std::string>& lines) {
  std::string reason;
  for (const std::string& line : lines) reason += (reason.empty() ? "" : "; ") + line;
  return reason;
}

}  // namespace

std::string ZipToolRequestFor(const fs::path& archive, const fs::path& folder) {
  const std::string name = folder.filename().string();
  if (name.find_first_of(">\"") != std::string::npos || (!name.empty() && name.back() == '|')) return {};
  std::string request = archive.string() + ">" + FolderPattern(folder);
  ZipToolRequest parsed = ParseZipToolRequest(request);
  if (!parsed.valid || parsed.feedback || parsed.zipPath != archive.string() ||
      parsed.fileSpec != FolderPattern(folder)) {
    return {};
  }
  return request;
}

ZipToolRunner PlicoRunner(const fs::path& toolPath, Progress& progress) {
  return [toolPath, &progress](const std::string& request) -> ZipToolOutcome {
    platform::ProcessRequest run;
    run.program = toolPath.string();
    run.arguments = {request};
    run.keepErrorOutput = true;  // the tool's reason when it refuses a folder, its note when it replaced one
    // A short wait step: the tool often ends within a few milliseconds, and 500
    // folders each rounded up to a 10 ms step cost seconds. Tick yields by time.
    platform::ProcessResult result = platform::RunAndWait(
        run, [&progress] { return progress.Tick(0); }, std::chrono::milliseconds(1));
    if (result.outcome == platform::ProcessResult::Outcome::Cancelled ||
        result.outcome == platform::ProcessResult::Outcome::Signalled) {
      // A tool killed before it could clear up left its part of an archive and
      // its record (where the disk has no nameless files): gone before the task
      // returns. Only records whose run is over are touched, never a live one's.
      (void)platform::ClearFinishedRuns();
    }
    std::vector<std::string> said = ToolLines(result.errorOutput);
    // Also when the stop came after the archive took its name.
    const auto note = std::find(said.begin(), said.end(), std::string(kOlderArchiveInTrash));
    const bool keptOld = note != said.end();
    if (keptOld) said.erase(note);
    if (result.Succeeded()) return {{}, keptOld, std::move(said)};
    if (result.outcome == platform::ProcessResult::Outcome::Cancelled)
      return {{RomArchiveFailureKind::Cancelled, {}, {}, {}, {}, 0}, keptOld};
    if (result.outcome == platform::ProcessResult::Outcome::Exited) {
      return {{RomArchiveFailureKind::ToolWroteNothing, {}, {}, {}, ToolReason(said), result.exitCode}, keptOld};
    }
    if (result.outcome == platform::ProcessResult::Outcome::Signalled) {
      return {{RomArchiveFailureKind::ToolStopped, {}, {}, {}, {}, 0, 0, NotTakenItem::None, result.failure}, keptOld};
    }
    RomArchiveFailure didNotRun{RomArchiveFailureKind::ToolDidNotRun, {}, {}, {}, {}, 0};
    if (result.failure.IsEmpty()) {
      didNotRun.detail = result.error;
    } else {
      didNotRun.failure = result.failure;
    }
    return {didNotRun, keptOld};
  };
}

RomArchiveFailure CheckArchiveAgainstFolder(const fs::path& archive, const fs::path& folder, Progress* progress) {
  const auto failure = [&folder](RomArchiveFailureKind kind, std::string value = {}) {
    return RomArchiveFailure{kind, folder.filename().string(), std::move(value), {}, {}, 0};
  };
  zip::ArchiveTestResult tested = zip::TestArchive(archive, progress);
  if (tested.cancelled) return failure(RomArchiveFailureKind::Cancelled);
  if (!tested.ok) {
    RomArchiveFailure unread = failure(RomArchiveFailureKind::NoReadBack);
    unread.problem = tested.problems.front();
    return unread;
  }

  // The files the zip tool takes from the folder, named as it names them.
  zip::ZipWriter expected;
  expected.FileAdd(FolderPattern(folder), zip::kBareName, true);
  std::set<std::pair<dev_t, ino_t>> visited;
  FolderItems items;
  if (!WalkFolder(folder, {}, visited, items)) return failure(RomArchiveFailureKind::FolderUnreadable);
  if (items.nonFolders != expected.FileCount()) {
    RomArchiveFailure holds = failure(RomArchiveFailureKind::FolderHoldsOthers, items.notTaken);
    holds.notTaken = items.why;
    return holds;
  }

  std::map<std::string, uint64_t> stored;
  for (const zip::TestedEntry& entry : tested.entries) {
    if (!entry.folder && !stored.emplace(entry.name, entry.size).second) {
      return failure(RomArchiveFailureKind::TwoEntriesNamed, entry.name);
    }
  }
  if (stored.size() != expected.Entries().size()) return failure(RomArchiveFailureKind::DifferentFiles);
  for (const zip::ZipFile& file : expected.Entries()) {
    auto it = stored.find(file.name);
    if (it == stored.end()) return failure(RomArchiveFailureKind::MissingFromArchive, file.name);
    if (it->second != file.uncompressedSize) return failure(RomArchiveFailureKind::SizeDiffersFromArchive, file.name);
  }
  return {};
}

RomZipReport ZipRomFolders(const RomZipRequest& request, const ZipToolRunner& runTool, Progress& progress,
                           const StepLabel& label, const std::function<void()>& deletePhase) {
  RomZipReport report;
  report.refused = CheckFolderPair(request.source, request.destination);
  if (report.refused != FolderPairRefusal::None) return report;

  progress.Begin();
  std::vector<std::string> folders = ListVisible(request.source, "*", platform::EntryKind::Folders);
  progress.YieldNow();
  if (progress.CancelRequested) {
    report.cancelled = true;
    return report;
  }
  if (folders.empty()) {
    report.noFolders = true;
    return report;
  }

  progress.ProgressMax = static_cast<int64_t>(folders.size());
  const platform::OwnedFd destination(::open(request.destination.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  RunOutputs written(destination.get());
  std::vector<CheckedSource> checked;
  for (const std::string& name : folders) {
    ++progress.ProgressValue;
    if (label) label(name);
    progress.YieldNow();
    if (progress.CancelRequested) break;
    const fs::path folder = request.source / name;
    const std::string archiveName = name + ".zip";
    const fs::path archive = request.destination / archiveName;
    std::string line = ZipToolRequestFor(archive, folder);
    if (line.empty()) {
      report.failures.push_back({RomArchiveFailureKind::NameNotCarried, name, {}, {}, {}, 0});
      continue;
    }
    // DKONG.zip and dkong.zip are one file on a FAT stick: the second would replace the first.
    if (std::string earlier = written.OneWith(archiveName); !earlier.empty()) {
      report.failures.push_back({RomArchiveFailureKind::ArchiveIsOneWritten, name, std::move(earlier), {}, {}, 0});
      continue;
    }
    ZipToolOutcome ran = runTool(line);
    if (ran.keptOld) report.keptInTrash.push_back(archive.filename().string());
    for (const std::string& note : ran.notes) report.notes.push_back(archive.filename().string() + ": " + note);
    if (progress.CancelRequested) break;
    RomArchiveFailure failure = std::move(ran.failure);
    if (failure.Failed()) {
      failure.name = name;
      if (failure.kind == RomArchiveFailureKind::ToolWroteNothing) NameItemNotTaken(folder, failure);
      report.failures.push_back(std::move(failure));
      continue;
    }
    report.zipped.push_back(name);
    written.Add(archiveName);
    if (!request.deleteWhenDone) continue;
    // Taken before the reading: whatever the reading saw, the folder goes only
    // while this very archive stands.
    const platform::FileIdentity identity = OutputIdentity(destination.get(), archiveName);
    failure = CheckArchiveAgainstFolder(archive, folder, &progress);
    if (progress.CancelRequested) break;
    if (!failure.Failed()) {
      report.verified.push_back(name);
      checked.push_back({name, archiveName, identity, {}});
    } else {
      report.failures.push_back(std::move(failure));
    }
  }
  report.cancelled = RunRomTrashPass({request.source, request.destination, std::move(checked), request.deleteWhenDone,
                                      RomArchiveFailureKind::ArchiveChangedSinceCheck},
                                     progress, label, deletePhase, report.trashed, report.failures);
  return report;
}

}  // namespace zentrova
