#include "platform/trash.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string>
#include <system_error>

#include "platform/checked_copy.h"
#include "platform/file_identity.h"
#include "platform/file_sync.h"
#include "platform/folder_listing.h"
#include "platform/folder_spelling.h"
#include "platform/may_leave.h"
#include "platform/mount_table.h"
#include "platform/no_replace_rename.h"
#include "platform/owned_fd.h"
#include "platform/regular_file.h"
#include "platform/run_record.h"
#include "platform/temporary_name.h"
#include "platform/trash_folder.h"
#include "platform/trash_record.h"

namespace zentrova::platform {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxAttempts = 10000;

// The item to trash: `name` inside the open folder `folderFd`, which stands at
// the resolved path `folder`; `recorded` is where the user had it.
struct Item {
  int folderFd;
  std::string name;
  fs::path folder;
  fs::path recorded;
};

// The resolved path of the nearest folder of `p` that exists.
fs::path ResolvedExisting(fs::path p) {
  std::error_code ec;
  while (!p.empty()) {
    fs::path resolved = fs::canonical(p, ec);
    if (!ec) return resolved;
    if (p == p.parent_path()) break;
    p = p.parent_path();
  }
  return {};
}

// Writes the record `<trashName>.trashinfo`, never over an earlier one: 0, EEXIST
// when that name is taken, or the error that stopped the write.
int WriteRecord(const TrashFolder& trash, const std::string& recordName, const std::string& record) {
  int fd = ::openat(trash.info.get(), recordName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  int err = WriteAll(fd, record.data(), record.size()) ? 0 : errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err != 0) ::unlinkat(trash.info.get(), recordName.c_str(), 0);
  return err;
}

enum class Outcome { Done, CrossDevice, Failed };

// Gives `fromName` of `fromFd` a free name in the trash's files/, with its record:
// a name is taken only when both the record and the item's place are free.
Outcome TakeTrashName(const TrashFolder& trash, int fromFd, const std::string& fromName, const Item& item,
                      TrashedItem* went, PlatformResult& result) {
  const std::string base = item.recorded.filename().string();
  const std::string record = TrashInfoRecord(item.recorded.string(), std::time(nullptr));
  for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
    const std::string trashName = TrashName(base, attempt);
    const std::string recordName = trashName + ".trashinfo";
    if (int err = WriteRecord(trash, recordName, record); err != 0) {
      if (err == EEXIST) continue;
      result = ErrnoFailure(FailureKind::TrashRecord, trash.path.string(), err);
      return Outcome::Failed;
    }
    // Killed between a link and the removal of the old name, the item would stand
    // both at its place and in the trash: recorded, a later run leaves it in the
    // trash alone, so that a restore finds its place free.
    int err = RenameWithoutReplacing(fromFd, fromName, trash.files.get(), trashName,
                                     [&] { return RecordLinked(fromFd, fromName, trash.files.get(), trashName); });
    if (err == 0) {
      if (went) *went = {trash.path / "files" / trashName, trash.path / "info" / recordName, item.recorded};
      result = PlatformResult::Success();
      return Outcome::Done;
    }
    ::unlinkat(trash.info.get(), recordName.c_str(), 0);
    if (err == EEXIST || err == ENOTEMPTY) continue;
    if (err == EXDEV) return Outcome::CrossDevice;
    result = ErrnoFailure(FailureKind::MoveToTrash, item.recorded.string(), err);
    return Outcome::Failed;
  }
  result = KindFailure(FailureKind::TrashFull, item.recorded.string());
  return Outcome::Failed;
}

// A name of ours inside files/ for a copy of `item` on its way into the trash.
std::string CopyName(const Item& item) {
  return TemporaryName(item.recorded.filename().string(), TemporaryKind::kPart);
}

// Makes a copy that has taken its trash name durable with its record: its own
// files and folders are synced already, their names and the record not yet.
bool NamedDurably(const TrashFolder& trash, const TrashedItem& named) {
  OwnedFd record(::open(named.record.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  return record && SyncFile(record.get()) && SyncFile(trash.info.get()) && SyncFile(trash.files.get());
}

// Takes the copy `placed` out of the trash again, its record once the copy is
// gone: for an item that stays whole where it is. False when part of the copy
// stays, which then keeps its record.
bool TakeOutOfTrash(const TrashFolder& trash, const TrashedItem& placed, const CopiedItems& copied) {
  const std::string name = placed.file.filename().string();
  RemoveMadeCopy({trash.files.get(), name, placed.file}, copied);
  struct stat st {};
  if (::fstatat(trash.files.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT) return false;
  ::unlink(placed.record.c_str());
  return true;
}

// The home trash by the copy road, for an item that may leave its folder: a
// checked copy (copied, compared, synced) takes its trash name and record, made
// durable too; only then does what was copied leave the item's disk, entry by
// entry. Should nothing of it go after all, the copy leaves the trash again.
// `why` says why its own disk's trash is not used.
PlatformResult CopyToHomeTrash(const Item& item, const PlatformFailure& why, TrashedItem* went) {
  if (PlatformResult leaves = MayLeaveItsFolder(item.folderFd, item.name, item.folder, item.recorded); !leaves) {
    return leaves;
  }
  TrashFolder home;
  PlatformFailure homeWhy;
  if (!OpenHomeTrash(home, homeWhy)) {
    PlatformFailure reasons = why;
    reasons.also.push_back(std::move(homeWhy));
    return PlatformResult::Failure(
        PlatformFailure{FailureKind::NoTrashTakesIt, item.recorded.string(), {}, 0, {}, {std::move(reasons)}, {}});
  }
  const ItemAt original{item.folderFd, item.name, item.recorded};
  const std::string copyName = CopyName(item);
  const ItemAt copy{home.files.get(), copyName, home.path / "files" / copyName};
  CopiedItems copied;
  RecordedItem copyRecord;
  if (PlatformResult written = WriteCheckedCopy(original, copy, copied, &copyRecord); !written) {
    LetGoUnused(home);
    return CarriedFailure(FailureKind::CopyToTrash, item.recorded.string(), written);
  }
  PlatformResult named;
  TrashedItem placed;
  if (TakeTrashName(home, home.files.get(), copyName, item, &placed, named) != Outcome::Done) {
    RemoveOwnCopy(copy);  // the failure is what counts
    LetGoUnused(home);
    return named.ok ? KindFailure(FailureKind::MoveToTrash, item.recorded.string()) : named;
  }
  copyRecord.Done();  // an item of the trash now: a later run must never clear it
  if (!NamedDurably(home, placed)) {
    const int err = errno;
    // The item stays where it is, so its copy leaves the trash rather than stand there twice.
    RemoveOwnCopy({home.files.get(), placed.file.filename().string(), placed.file});
    ::unlink(placed.record.c_str());
    LetGoUnused(home);
    return ErrnoFailure(FailureKind::TrashCopyNotDurable, item.recorded.string(), err);
  }
  bool removedAny = false;
  if (PlatformResult removed = RemoveCopiedSource(original, copied, &removedAny); !removed) {
    // Whole where it is, the item is not in the trash twice.
    if (!removedAny && TakeOutOfTrash(home, placed, copied)) {
      LetGoUnused(home);
      return CarriedFailure(FailureKind::NotMovedToTrash, item.recorded.string(), removed);
    }
    if (went) *went = placed;
    return CarriedFailure(FailureKind::TrashedNotWhole, item.recorded.string(), removed);
  }
  if (went) *went = placed;
  PlatformResult done;
  done.note = item.recorded.string() +
              " went to the home trash as a checked copy: its disk has no trash of this "
              "user's that can be used (" +
              EnglishFailureSentence(why) + ")";
  return done;
}

PlatformResult TrashItem(const Item& item, TrashedItem* went) {
  // An empty name would be taken for its folder: nothing names the item.
  if (item.name.empty()) return KindFailure(FailureKind::DeleteEmptyName, {});
  if (item.name == "." || item.name == "..") return KindFailure(FailureKind::DeleteRefused, item.recorded.string());
  struct stat st {};
  if (::fstatat(item.folderFd, item.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    return ErrnoFailure(FailureKind::Delete, item.recorded.string(), errno);
  }
  const fs::path top = MountPointOf(item.folder);
  const fs::path home = HomeTrashPath();
  TrashFolder trash;
  PlatformFailure why;
  const bool homeDisk = !home.empty() && MountPointOf(ResolvedExisting(home)) == top;
  if (homeDisk) {
    if (!OpenHomeTrash(trash, why)) {
      return PlatformResult::Failure(
          PlatformFailure{FailureKind::NoTrashFolder, item.recorded.string(), {}, 0, {}, {std::move(why)}, {}});
    }
  } else if (!OpenTopTrash(top, trash, why)) {
    return CopyToHomeTrash(item, why, went);
  }
  PlatformResult result;
  const Outcome outcome = TakeTrashName(trash, item.folderFd, item.name, item, went, result);
  if (outcome == Outcome::Done) return result;
  LetGoUnused(trash);
  if (outcome == Outcome::Failed) return result;
  return CopyToHomeTrash(item, PlatformFailure{FailureKind::OnOtherFileSystem, trash.path.string(), {}, 0, {}, {}, {}},
                         went);
}

// The item at `standing`, through its resolved folder, recorded as `recorded`;
// `asListed`: `recorded` is where it stands, and takes the spelling its folder
// lists it under, so that a restore never changes a name's case.
PlatformResult TrashPath(const fs::path& standing, const fs::path& recorded, bool asListed, TrashedItem* went) {
  std::error_code ec;
  fs::path absolute = fs::absolute(standing, ec);
  if (!ec && !absolute.has_filename()) absolute = absolute.parent_path();
  if (ec || !absolute.has_filename()) return KindFailure(FailureKind::Delete, standing.string());
  fs::path folder = fs::canonical(absolute.parent_path(), ec);
  if (ec) return ErrnoFailure(FailureKind::Delete, standing.string(), ec.value());
  OwnedFd folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folderFd) return ErrnoFailure(FailureKind::Delete, standing.string(), errno);
  fs::path shown = fs::absolute(recorded, ec);
  if (!ec && !shown.has_filename()) shown = shown.parent_path();
  const std::string name = absolute.filename().string();
  if (asListed && shown.has_filename()) shown.replace_filename(SpellingInFolder(folderFd.get(), name));
  return TrashItem({folderFd.get(), name, folder, shown}, went);
}

// A put-back across file systems: a checked copy under a name of ours beside
// the free name, which it takes once whole and synced, and is synced with; then
// what was copied leaves the trash; the record goes only once the trash holds
// nothing more of it. Killed midway, the free name never holds part of a copy.
PlatformResult PutBackByCopy(const TrashedItem& item, int folderFd, const std::string& name) {
  OwnedFd files(::open(item.file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!files) return KindFailure(FailureKind::PutBackStays, name, errno, item.file.string());
  const fs::path folder = PathOfOpenFolder(folderFd);
  const std::string copyName = TemporaryName(name, TemporaryKind::kPart);
  const ItemAt trashed{files.get(), item.file.filename().string(), item.file};
  const ItemAt copy{folderFd, copyName, folder.empty() ? fs::path(copyName) : folder / copyName};
  CopiedItems copied;
  RecordedItem copyRecord;  // a killed put-back leaves the item in the trash, and its copy to be cleared
  if (PlatformResult written = WriteCheckedCopy(trashed, copy, copied, &copyRecord); !written) return written;
  struct stat made {};  // the copy's identity, so that an undo below takes it alone
  (void)::fstatat(folderFd, copyName.c_str(), &made, AT_SYMLINK_NOFOLLOW);
  if (int err = RenameWithoutReplacing(folderFd, copyName, folderFd, name); err != 0) {
    RemoveOwnCopy(copy);  // what took the name meanwhile stays
    return KindFailure(FailureKind::PutBackStays, name, err, item.file.string());
  }
  if (!SyncFile(folderFd)) {
    const int err = errno;
    // The trash keeps the item: its copy leaves the name, while it holds it.
    if (HoldsItemAt(folderFd, name, made) && RenameWithoutReplacing(folderFd, name, folderFd, copyName) == 0) {
      RemoveOwnCopy(copy);
    }
    return KindFailure(FailureKind::PutBackNotDurable, name, err, item.file.string());
  }
  copyRecord.Done();  // the user's item again, before the trash's copy goes
  PlatformResult done;
  if (PlatformResult removed = RemoveCopiedSource(trashed, copied); !removed) {
    done.note = name + " is back, but the trash still holds part of it, with its record: " + removed.error;
    return done;
  }
  ::unlink(item.record.c_str());
  return done;
}

}  // namespace

PlatformResult MoveToTrash(const fs::path& item, TrashedItem* went) { return TrashPath(item, item, true, went); }

PlatformResult MoveToTrashAs(const fs::path& standing, const fs::path& recorded, TrashedItem* went) {
  return TrashPath(standing, recorded, false, went);
}

PlatformResult MoveToTrashAt(int folderFd, const std::string& name, TrashedItem* went) {
  fs::path folder = PathOfOpenFolder(folderFd);
  if (folder.empty()) return KindFailure(FailureKind::DeleteNoFolderPath, name);
  return TrashItem({folderFd, name, folder, folder / SpellingInFolder(folderFd, name)}, went);
}

PlatformResult PutBackFromTrashAt(const TrashedItem& item, int folderFd, const std::string& name) {
  int err = RenameWithoutReplacing(AT_FDCWD, item.file.string(), folderFd, name);
  if (err == EXDEV) return PutBackByCopy(item, folderFd, name);
  if (err != 0) {
    // Gone from the trash meanwhile (emptied, or restored by the user): where it is cannot be said.
    struct stat st {};
    if (::lstat(item.file.c_str(), &st) != 0 && errno == ENOENT) return KindFailure(FailureKind::PutBack, name, err);
    return KindFailure(FailureKind::PutBackIs, name, err, item.file.string());
  }
  ::unlink(item.record.c_str());
  return PlatformResult::Success();
}

}  // namespace zentrova::platform
