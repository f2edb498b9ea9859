#include "filetasks/rom_archive_unzip.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "filetasks/one_file_paths.h"
#include "filetasks/outputs_below_folder.h"
#include "filetasks/rom_trash_pass.h"
#include "filetasks/run_outputs.h"
#include "filetasks/unzip_limit.h"
#include "platform/file_identity.h"
#include "platform/file_operations.h"
#include "platform/owned_fd.h"
#include "unzip/unzip_service.h"
#include "zip/archive_test.h"
#include "zip/entry_gate.h"
#include "zip/entry_name.h"

namespace zentrova {

namespace fs = std::filesystem;

RomArchiveFailure CheckExtraction(const fs::path& archive, const fs::path& folder, std::vector<CheckedFile>* checked) {
  const auto failure = [&archive](RomArchiveFailureKind kind, std::string value) {
    return RomArchiveFailure{kind, archive.filename().string(), std::move(value), {}, {}, 0};
  };
  zip::ArchiveTestResult listed = zip::TestArchive(archive, nullptr, false);
  if (!listed.ok) {
    RomArchiveFailure unread = failure(RomArchiveFailureKind::Unreadable, {});
    if (!listed.problems.empty()) unread.problem = listed.problems.front();
    return unread;
  }
  // Names first: two entries on one file mean one of them is lost whatever the sizes.
  std::set<std::string> targets;
  std::vector<std::string> shownNames;  // each file's path below the folder
  std::vector<std::pair<fs::path, const zip::TestedEntry*>> files;
  for (const zip::TestedEntry& entry : listed.entries) {
    if (entry.folder) continue;
    zip::EntryPath path;
    if (zip::SplitEntryName(entry.name, path) != zip::NameProblem::None) {
      return failure(RomArchiveFailureKind::EntryNameRefused, entry.name);
    }
    fs::path target = folder;
    for (const std::string& part : path.folders) target /= part;
    target /= path.file;
    if (!targets.insert(target.string()).second) {
      return failure(RomArchiveFailureKind::EntriesCollide, zip::JoinPath(path.folders, path.file));
    }
    shownNames.push_back(fs::relative(target, folder).string());
    files.emplace_back(target, &entry);
  }
  // Two names that differ may still be one file where the destination ignores
  // case; then the later entry's file stands where the earlier's went.
  const std::vector<size_t> first = FirstOfOneFile(folder, shownNames);
  for (size_t i = 0; i < first.size(); ++i) {
    if (first[i] == i) continue;
    RomArchiveFailure oneFile = failure(RomArchiveFailureKind::EntriesAreOneFile, shownNames[first[i]]);
    oneFile.otherEntry = shownNames[i];
    return oneFile;
  }
  for (size_t i = 0; i < files.size(); ++i) {
    const auto& [target, entry] = files[i];
    const std::string& shown = shownNames[i];
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
      return failure(RomArchiveFailureKind::EntryNotExtracted, shown);
    }
    if (static_cast<uint64_t>(st.st_size) != entry->size) {
      return failure(RomArchiveFailureKind::EntrySizeDiffers, shown);
    }
    if (checked) checked->push_back({shown, platform::IdentityOf(st)});
  }
  return {};
}

namespace {

// The folder an archive is extracted into, known by its device and inode when
// this run made it, so that a failure takes back only that folder, and only
// while it is empty.
class ArchiveFolder {
 public:
  // `destinationFd` is -1 when the destination could not be opened, for the
  // reason `destinationError`.
  ArchiveFolder(int destinationFd, int destinationError, std::string name)
      : destinationFd_(destinationFd), name_(std::move(name)), error_(destinationError) {
    if (destinationFd_ < 0) return;
    made_ = ::mkdirat(destinationFd_, name_.c_str(), 0777) == 0 &&
            ::fstatat(destinationFd_, name_.c_str(), &identity_, AT_SYMLINK_NOFOLLOW) == 0;
    error_ = made_ ? 0 : errno;
  }
  // Nothing came of the archive: the folder goes if this run made it and it is empty.
  void DropIfEmpty() {
    if (made_) (void)platform::RemoveOwnEmptyFolderAt(destinationFd_, name_, identity_);
  }
  // The system's reason (an errno value) why this run could not make the folder;
  // EEXIST when something stood there already, a folder or not.
  int Error() const { return error_; }

 private:
  int destinationFd_;
  std::string name_;
  int error_;
  bool made_ = false;
  struct stat identity_ {};
};

// Keeps one archive's entries off one another: an entry whose file would be,
// as the destination shows it, one that an earlier entry wrote is not written
// (neither over it nor with it sent to the trash), and the first such pair is
// kept to be named.
class EntriesApart : public zip::EntryGate {
 public:
  explicit EntriesApart(const fs::path& folder)
      : folder_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)), written_(folder_.get()) {}

  bool MayWrite(const std::string& path) override {
    std::string earlier = written_.OneWith(path);
    if (earlier.empty()) return true;
    if (!firstPair_) firstPair_.emplace(std::move(earlier), path);
    return false;
  }
  void Written(const std::string& path) override { written_.Record(path); }

  // The first entry not written, as a failure of `archive`; kind None when every entry could be.
  RomArchiveFailure Failure(const std::string& archive) const {
    if (!firstPair_) return {};
    const auto& [earlier, later] = *firstPair_;
    if (earlier == later) return {RomArchiveFailureKind::EntriesCollide, archive, earlier, {}, {}, 0};
    RomArchiveFailure oneFile{RomArchiveFailureKind::EntriesAreOneFile, archive, earlier, {}, {}, 0};
    oneFile.otherEntry = later;
    return oneFile;
  }

 private:
  platform::OwnedFd folder_;
  OutputsBelowFolder written_;
  std::optional<std::pair<std::string, std::string>> firstPair_;  // the earlier entry's path, the later's
};

// The files an extraction left in `folder`, each once: two entries may land on
// one, under one name or, on a disk that ignores case, two.
std::vector<std::string> FilesLeft(const fs::path& folder, const std::vector<std::string>& extracted) {
  std::vector<std::string> left;
  const std::vector<size_t> first = FirstOfOneFile(folder, extracted);
  for (size_t i = 0; i < extracted.size(); ++i) {
    if (first[i] == i) left.push_back(extracted[i]);
  }
  return left;
}

}  // namespace

RomUnzipReport UnzipRomArchives(const RomUnzipRequest& request, UnzipService& unzip, Progress& progress,
                                const StepLabel& label, const std::function<void()>& deletePhase) {
  RomUnzipReport report;
  report.refused = CheckFolderPair(request.source, request.destination);
  if (report.refused != FolderPairRefusal::None) return report;

  progress.Begin();
  std::vector<std::string> archives = ListVisible(request.source, "*.zip", platform::EntryKind::Files);
  progress.YieldNow();
  progress.ProgressMax = static_cast<int64_t>(archives.size());
  std::vector<CheckedSource> checkedArchives;
  // The folder each archive went into: x.zip and x.ZIP would share one.
  std::map<std::string, std::string> folderTakenBy;
  const ScopedOutputLimit limit(unzip, kRomArchiveOutputLimit);
  const platform::OwnedFd destination(::open(request.destination.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  const int destinationError = destination ? 0 : errno;
  RunOutputs written(destination.get());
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
      report.failures.push_back({RomArchiveFailureKind::NoFolderName, file, {}, {}, {}, 0});
      continue;
    }
    if (auto first = folderTakenBy.find(name); first != folderTakenBy.end()) {
      report.failures.push_back({RomArchiveFailureKind::FolderTaken, file, first->second, folder.string(), {}, 0});
      continue;
    }
    // DKONG and dkong are one folder on a FAT stick: the second archive would write into the first's.
    if (const std::string earlier = written.OneWith(name); !earlier.empty()) {
      RomArchiveFailure taken{RomArchiveFailureKind::FolderIsOneExtracted, file, folderTakenBy[earlier], {}, {}, 0};
      taken.folder = (request.destination / earlier).string();
      report.failures.push_back(std::move(taken));
      continue;
    }
    folderTakenBy.emplace(name, file);
    ArchiveFolder made(destination.get(), destinationError, name);
    if (!fs::is_directory(folder, ec)) {
      RomArchiveFailure notMade{RomArchiveFailureKind::FolderNotMade, file, {}, folder.string(), {}, 0};
      notMade.failure.err = made.Error();
      report.failures.push_back(std::move(notMade));
      continue;
    }
    written.Add(name);
    EntriesApart apart(folder);
    UnzipResult result;
    {
      const ScopedEntryGate gate(unzip, apart);
      result = unzip.UnzipArchive(archive.string(), folder.string(), true);
    }
    for (const std::string& kept : result.keptInTrash) report.keptInTrash.push_back(name + "/" + kept);
    if (progress.CancelRequested) {
      made.DropIfEmpty();
      break;
    }
    // Taken before the check: whatever the check saw, the archive goes only while this very folder stands.
    const platform::FileIdentity identity = OutputIdentity(destination.get(), name);
    // Two entries on one file come first: one of them is lost whatever else went wrong.
    RomArchiveFailure failure = apart.Failure(file);
    std::vector<CheckedFile> filesChecked;
    if (!failure.Failed() && !result.ok) {
      const RomArchiveFailureKind kind = StoppedByOutputLimit(result) ? RomArchiveFailureKind::NotExtractedOverLimit
                                                                      : RomArchiveFailureKind::NotExtracted;
      failure = {kind, file, {}, {}, UnzipReaderWords(unzip), 0, unzip.OutputLimit};
    } else if (!failure.Failed()) {
      // Each file as it was checked, for the archive goes only while they all stand so.
      failure = CheckExtraction(archive, folder, request.deleteWhenDone ? &filesChecked : nullptr);
    }
    if (!failure.Failed()) {
      report.checked.push_back(name);
      checkedArchives.push_back({file, name, identity, std::move(filesChecked)});
    } else {
      made.DropIfEmpty();
      failure.left = FilesLeft(folder, result.extracted);
      if (!failure.left.empty()) failure.folder = folder.string();
      report.failures.push_back(std::move(failure));
    }
  }
  report.cancelled = RunRomTrashPass({request.source, request.destination, std::move(checkedArchives),
                                      request.deleteWhenDone, RomArchiveFailureKind::FolderChangedSinceCheck},
                                     progress, label, deletePhase, report.trashed, report.failures);
  return report;
}

}  // namespace zentrova
