#include "filetasks/rom_archive_unzip.h"

#include <sys/stat.h>

#include <map>
#include <set>

#include "filetasks/unzip_limit.h"
#include "platform/file_operations.h"
#include "unzip/unzip_service.h"
#include "zip/archive_test.h"
#include "zip/entry_name.h"

namespace zentrova {

namespace fs = std::filesystem;

std::string CheckExtraction(const fs::path& archive, const fs::path& folder) {
  zip::ArchiveTestResult listed = zip::TestArchive(archive, nullptr, false);
  if (!listed.ok) return listed.problems.empty() ? "the archive cannot be read" : listed.problems.front();
  // Names first: two entries on one file mean one of them is lost whatever the sizes.
  std::set<std::string> targets;
  std::vector<std::pair<fs::path, const zip::TestedEntry*>> files;
  for (const zip::TestedEntry& entry : listed.entries) {
    if (entry.folder) continue;
    zip::EntryPath path;
    if (zip::SplitEntryName(entry.name, path) != zip::NameProblem::None) return entry.name + ": name refused";
    fs::path target = folder;
    for (const std::string& part : path.folders) target /= part;
    target /= path.file;
    if (!targets.insert(target.string()).second) {
      return "two entries are extracted as " + zip::JoinPath(path.folders, path.file) + ", so one is lost";
    }
    files.emplace_back(target, &entry);
  }
  for (const auto& [target, entry] : files) {
    const std::string shown = fs::relative(target, folder).string();
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return shown + " was not extracted";
    if (static_cast<uint64_t>(st.st_size) != entry->size) return shown + " differs in size from its entry";
  }
  return {};
}

RomUnzipReport UnzipRomArchives(const RomUnzipRequest& request, UnzipService& unzip, Progress& progress,
                                const StepLabel& label, const std::function<void()>& deletePhase) {
  RomUnzipReport report;
  report.refused = CheckFolderPair(request.source, request.destination);
  if (report.refused != FolderPairRefusal::None) return report;

  progress.Begin();
  std::vector<std::string> archives = ListVisible(request.source, "*.zip", platform::EntryKind::Files);
  progress.YieldNow();
  progress.ProgressMax = static_cast<int64_t>(archives.size());
  std::vector<std::string> checkedFiles;
  // The folder each archive went into: x.zip and x.ZIP would share one.
  std::map<std::string, std::string> folderTakenBy;
  const ScopedOutputLimit limit(unzip, kRomArchiveOutputLimit);
  std::error_code ec;
  for (const std::string& file : archives) {
    ++progress.ProgressValue;
    const std::string name = file.substr(0, file.size() - 4);
    if (label) label(name);
    progress.YieldNow();
    if (progress.CancelRequested) break;
    const fs::path archive = request.source / file;
    const fs::path folder = request.destination / name;
    if (name.empty()) {
      report.failures.push_back(file + ": no name to make a folder of; left alone");
      continue;
    }
    if (auto [first, fresh] = folderTakenBy.emplace(name, file); !fresh) {
      report.failures.push_back(file + ": " + first->second + " was already extracted into " + folder.string() +
                                "; one folder takes one archive, so this one is not extracted and is kept");
      continue;
    }
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) {
      report.failures.push_back(file + ": cannot make the folder " + folder.string());
      continue;
    }
    UnzipResult result = unzip.UnzipArchive(archive.string(), folder.string(), true);
    for (const std::string& kept : result.keptInTrash) report.keptInTrash.push_back(name + "/" + kept);
    if (progress.CancelRequested) break;
    std::string error;
    if (!result.ok) {
      error = "it did not extract" + UnzipFailureText(unzip, result, "a rom archive");
    } else {
      error = CheckExtraction(archive, folder);
    }
    if (error.empty()) {
      report.checked.push_back(name);
      checkedFiles.push_back(file);
    } else {
      report.failures.push_back(file + ": " + error + "; the archive is kept");
    }
  }
  if (progress.CancelRequested) {
    report.cancelled = true;
    return report;
  }
  if (!request.deleteWhenDone) return report;

  if (deletePhase) deletePhase();
  report.cancelled = !TrashEach(request.source, checkedFiles, progress, label, report.trashed, report.failures);
  return report;
}

}  // namespace zentrova
