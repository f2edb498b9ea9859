#include "filetasks/rom_folder_zip.h"

#include <sys/stat.h>

#include <map>
#include <set>

#include "platform/file_operations.h"
#include "platform/process_runner.h"
#include "platform/text_trim.h"
#include "zip/archive_test.h"
#include "zip/zip_writer.h"
#include "ziptool/plico_request.h"

namespace zentrova {

namespace fs = std::filesystem;

namespace {

// Every item below `folder` that is not a folder, links to folders followed as the
// zip tool follows them, each real folder once. -1 when a folder cannot be read.
int64_t CountNonFolders(const fs::path& folder, std::set<std::pair<dev_t, ino_t>>& visited) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return -1;
  if (!visited.insert({st.st_dev, st.st_ino}).second) return 0;
  int64_t count = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; it != end; it.increment(ec)) {
    if (ec) return -1;
    struct stat item {};
    if (::stat(it->path().c_str(), &item) == 0 && S_ISDIR(item.st_mode)) {
      int64_t below = CountNonFolders(it->path(), visited);
      if (below < 0) return -1;
      count += below;
    } else {
      ++count;  // files, and whatever the zip tool would leave out (broken links, pipes)
    }
  }
  return ec ? -1 : count;
}

std::string FolderPattern(const fs::path& folder) { return (folder / "*.*").string(); }

// What the zip tool said on failure ("Plico: two files would be stored as
// a.bin; ..."): its lines without the tool's name, joined by "; "; empty when
// it said nothing.
std::string ToolReason(std::string_view said) {
  constexpr std::string_view kToolName = "Plico: ";
  std::string reason;
  while (!said.empty()) {
    const size_t end = said.find('\n');
    std::string_view line = platform::TrimChars(said.substr(0, end), platform::kBlanksAndLineBreaks);
    said = end == std::string_view::npos ? std::string_view() : said.substr(end + 1);
    if (line.starts_with(kToolName)) line.remove_prefix(kToolName.size());
    if (line.empty()) continue;
    reason += (reason.empty() ? "" : "; ") + std::string(line);
  }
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
  return [toolPath, &progress](const std::string& request) -> RomArchiveFailure {
    platform::ProcessRequest run;
    run.program = toolPath.string();
    run.arguments = {request};
    run.keepErrorOutput = true;  // the tool's reason when it refuses a folder
    // A short wait step: the tool often ends within a few milliseconds, and 500
    // folders each rounded up to a 10 ms step cost seconds. Tick yields by time.
    platform::ProcessResult result = platform::RunAndWait(
        run, [&progress] { return progress.Tick(0); }, std::chrono::milliseconds(1));
    if (result.Succeeded()) return {};
    if (result.outcome == platform::ProcessResult::Outcome::Cancelled)
      return {RomArchiveFailureKind::Cancelled, {}, {}, {}, {}, 0};
    if (result.outcome == platform::ProcessResult::Outcome::Exited) {
      return {RomArchiveFailureKind::ToolWroteNothing, {}, {}, {}, ToolReason(result.errorOutput), result.exitCode};
    }
    return {RomArchiveFailureKind::ToolDidNotRun, {}, {}, {}, result.error, 0};
  };
}

RomArchiveFailure CheckArchiveAgainstFolder(const fs::path& archive, const fs::path& folder, Progress* progress) {
  const auto failure = [&folder](RomArchiveFailureKind kind, std::string value = {}, std::string detail = {}) {
    return RomArchiveFailure{kind, folder.filename().string(), std::move(value), {}, std::move(detail), 0};
  };
  zip::ArchiveTestResult tested = zip::TestArchive(archive, progress);
  if (tested.cancelled) return failure(RomArchiveFailureKind::Cancelled);
  if (!tested.ok) return failure(RomArchiveFailureKind::NoReadBack, {}, tested.problems.front());

  // The files the zip tool takes from the folder, named as it names them.
  zip::ZipWriter expected;
  expected.FileAdd(FolderPattern(folder), zip::kBareName, true);
  std::set<std::pair<dev_t, ino_t>> visited;
  int64_t items = CountNonFolders(folder, visited);
  if (items < 0) return failure(RomArchiveFailureKind::FolderUnreadable);
  if (items != expected.FileCount()) return failure(RomArchiveFailureKind::FolderHoldsOthers);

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
  for (const std::string& name : folders) {
    ++progress.ProgressValue;
    if (label) label(name);
    progress.YieldNow();
    if (progress.CancelRequested) break;
    const fs::path folder = request.source / name;
    const fs::path archive = request.destination / (name + ".zip");
    std::string line = ZipToolRequestFor(archive, folder);
    if (line.empty()) {
      report.failures.push_back({RomArchiveFailureKind::NameNotCarried, name, {}, {}, {}, 0});
      continue;
    }
    RomArchiveFailure failure = runTool(line);
    if (progress.CancelRequested) break;
    if (failure.Failed()) {
      failure.name = name;
      report.failures.push_back(std::move(failure));
      continue;
    }
    report.zipped.push_back(name);
    if (!request.deleteWhenDone) continue;
    failure = CheckArchiveAgainstFolder(archive, folder, &progress);
    if (progress.CancelRequested) break;
    if (!failure.Failed()) {
      report.verified.push_back(name);
    } else {
      report.failures.push_back(std::move(failure));
    }
  }
  if (progress.CancelRequested) {
    report.cancelled = true;
    return report;
  }
  if (!request.deleteWhenDone) return report;

  if (deletePhase) deletePhase();
  std::vector<NotTrashed> notTrashed;
  report.cancelled = !TrashEach(request.source, report.verified, progress, label, report.trashed, notTrashed);
  AddSaidFailures(notTrashed, report.failures);
  return report;
}

}  // namespace zentrova
