#include "platform/run_record_sweep.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string_view>

#include "platform/disk_uuid.h"
#include "platform/folder_listing.h"
#include "platform/no_replace_rename.h"
#include "platform/owned_fd.h"
#include "platform/platform_result.h"
#include "platform/run_record.h"
#include "platform/run_record_lines.h"
#include "platform/temporary_name.h"
#include "platform/trash.h"
#include "platform/tree_removal.h"

namespace zentrova::platform {

namespace fs = std::filesystem;

namespace {

// Far above what a run records; what lies beyond is not read.
constexpr size_t kMaxRecordBytes = size_t{16} << 20;
// How long before and after its recorded time a temporary recorded just before
// it was made can have been made: file times read from a coarse clock, a FAT
// disk's two-second times, a create held up by a busy disk.
constexpr int64_t kMadeBeforeNs = int64_t{3'000'000'000};
constexpr int64_t kMadeAfterNs = int64_t{30'000'000'000};

bool IsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// The names in the open folder `folderFd`; none when it cannot be read whole.
std::vector<std::string> NamesIn(int folderFd) { return NamesInFolder(folderFd).value_or(std::vector<std::string>{}); }

bool Holds(const struct stat& st, uint64_t device, uint64_t inode) {
  return static_cast<uint64_t>(st.st_dev) == device && static_cast<uint64_t>(st.st_ino) == inode;
}

// What a recorded entry's name holds as the clearing finds it.
enum class Standing {
  kBadEntry,   // a relative folder or a name that is not plain: no item of the program's
  kAway,       // its disk is away, or its folder does not answer: whether the item stands cannot be told
  kElsewhere,  // its folder answers on another disk than its run's: its own may come back
  kGone,       // its folder is gone from a disk that is there, and the item with it
  kFree,       // its folder answers and nothing holds the name
  kHeld,       // something holds the name: `st` says what
};

// The device of the folder the entry's item stood in, as its run recorded it:
// the place line's, else, in an older record, the item's own.
std::optional<uint64_t> RecordedFolderDevice(const RecordedEntry& entry) {
  if (entry.placed) return entry.folderDevice;
  if (entry.identified) return entry.device;
  return std::nullopt;
}

// The device of the nearest folder above `path` that stands.
std::optional<uint64_t> NearestStandingDevice(const fs::path& path) {
  for (fs::path up = path.parent_path();; up = up.parent_path()) {
    struct stat st {};
    if (::stat(up.c_str(), &st) == 0) return static_cast<uint64_t>(st.st_dev);
    if (up == up.root_path() || up.empty()) return std::nullopt;
  }
}

// True when the entry's folder was the top of its disk and `folderFd` is now
// a folder of the disk above it: the mount point, left bare while the disk is away.
bool IsBareMountPoint(const RecordedEntry& entry, int folderFd) {
  if (!entry.placed || !entry.folderIsMountTop) return false;
  struct stat folder {
  }, parent{};
  return ::fstat(folderFd, &folder) == 0 && ::fstatat(folderFd, "..", &parent, 0) == 0 &&
         folder.st_dev == parent.st_dev && static_cast<uint64_t>(folder.st_dev) != entry.folderDevice;
}

// True when the entry's disk is told by its file system's UUID: its run
// recorded one, and the system lists UUIDs now. Else its device number tells it.
bool ToldByUuid(const RecordedEntry& entry, DiskUuids& disks) {
  return entry.placed && !entry.diskUuid.empty() && disks.AnyListed();
}

// True when the open folder `folderFd` lies on a disk whose UUID is not the
// one the entry recorded, or none: another stick at its mount folder, which
// may have been given the recorded device number too.
bool OnAnotherDisk(const RecordedEntry& entry, int folderFd, DiskUuids& disks) {
  if (!ToldByUuid(entry, disks)) return false;
  struct stat folder {};
  return ::fstat(folderFd, &folder) != 0 || disks.Of(static_cast<uint64_t>(folder.st_dev)) != entry.diskUuid;
}

// Opens the recorded item's folder into `folder` and looks its name up there;
// `disks` tells the disks by their UUIDs.
Standing Look(const RecordedEntry& entry, OwnedFd& folder, struct stat& st, DiskUuids& disks) {
  if (!IsPlainName(entry.name) || entry.folder.empty() || entry.folder[0] != '/') return Standing::kBadEntry;
  const int opened = ::open(entry.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const int openError = errno;
  folder = OwnedFd(opened);
  if (!folder) {
    // Closed to this user, an I/O error: the folder may hold the item still.
    if (openError != ENOENT && openError != ENOTDIR) return Standing::kAway;
    // Its path leads nowhere: gone, when what stands of it lies on the disk
    // the folder lay on; else that disk is away (a mount folder the desktop
    // removed, or one left bare). An older record's temporary not yet made
    // tells no disk: nothing of it can wait.
    const std::optional<uint64_t> recorded = RecordedFolderDevice(entry);
    if (!recorded) return Standing::kGone;
    const std::optional<uint64_t> standing = NearestStandingDevice(entry.folder);
    if (!standing) return Standing::kAway;
    if (ToldByUuid(entry, disks)) return disks.Of(*standing) == entry.diskUuid ? Standing::kGone : Standing::kAway;
    return *standing == *recorded ? Standing::kGone : Standing::kAway;
  }
  if (IsBareMountPoint(entry, folder.get())) return Standing::kAway;
  if (OnAnotherDisk(entry, folder.get(), disks)) return Standing::kElsewhere;
  if (::fstatat(folder.get(), entry.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return Standing::kHeld;
  // Only a folder that says the name is free tells that the item is gone.
  return errno == ENOENT ? Standing::kFree : Standing::kAway;
}

std::string Shown(const RecordedEntry& entry) { return (fs::path(entry.folder) / entry.name).string(); }

// True when `st` is what a run makes in the instant it creates a temporary
// recorded at `makingTime`: a new empty file of one name, a new folder (its
// removal tells it is empty) or a new link, changed last about then.
bool MadeThen(const struct stat& st, int64_t makingTime) {
  const bool fresh = (S_ISREG(st.st_mode) && st.st_size == 0 && st.st_nlink == 1) || S_ISDIR(st.st_mode) ||
                     S_ISLNK(st.st_mode);
  const int64_t changed = static_cast<int64_t>(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec;
  return fresh && changed >= makingTime - kMadeBeforeNs && changed <= makingTime + kMadeAfterNs;
}

// True when the linked item's second name holds `st`, what its first name
// holds, in the files of a trash that has its record: only the trash takes an
// item by a link (trash.h). Both names looked up now, so a disk that numbered
// its items anew since tells it as well.
bool HeldInTrash(const RecordedEntry& entry, const struct stat& first) {
  const fs::path second(entry.back);
  const fs::path files = second.parent_path();
  struct stat st {};
  return second.is_absolute() && IsPlainName(second.filename().string()) && files.filename() == "files" &&
         ::lstat(second.c_str(), &st) == 0 && st.st_dev == first.st_dev && st.st_ino == first.st_ino &&
         ::lstat((files.parent_path() / "info" / (second.filename().string() + ".trashinfo")).c_str(), &st) == 0 &&
         S_ISREG(st.st_mode);
}

// True when the recorded item, `st` at its name, is named as the program names
// its own items: what a spoilt or hand-made record names otherwise is never touched.
bool NamedAsOwn(const RecordedEntry& entry, const struct stat& st) {
  switch (entry.kind) {
    case RecordedKind::kTemporary:
    case RecordedKind::kHolder:
      return HasOwnItemForm(entry.name);
    case RecordedKind::kSetAside:
      return HasOwnItemForm(entry.name) || HasOwnItemForm(fs::path(entry.folder).filename().string());
    case RecordedKind::kLinked:
      return HeldInTrash(entry, st);
  }
  return false;
}

// True when `st`, at the recorded name, has the recorded type; an older
// record, which kept no type, confirms it by the recorded device and inode.
bool OfRecordedType(const RecordedEntry& entry, const struct stat& st) {
  if (entry.type != 0) return (st.st_mode & S_IFMT) == entry.type;
  return Holds(st, entry.device, entry.inode);
}

// True when `st`, at the recorded name, is proven the item its run made or set
// aside: by that exact name, which carries the run's tag, and the recorded type.
// Device and inode numbers prove nothing: disks hand a freed number to the next
// item, number items anew at each mount, and give a block device's number to
// whichever stick is in its slot. A holder is a folder, which goes only once
// empty; a set-aside item stands in such a holder, or under a tagged name, from
// where it only gets its name back, replacing nothing. A linked item was proven
// by both its names (NamedAsOwn).
bool Proven(const RecordedEntry& entry, const struct stat& st) {
  switch (entry.kind) {
    case RecordedKind::kTemporary:
      return CarriesRunTag(entry.name) && OfRecordedType(entry, st);
    case RecordedKind::kHolder:
      return CarriesRunTag(entry.name) && S_ISDIR(st.st_mode);
    case RecordedKind::kSetAside:
      return (CarriesRunTag(fs::path(entry.folder).filename().string()) || CarriesRunTag(entry.name)) &&
             OfRecordedType(entry, st);
    case RecordedKind::kLinked:
      return true;
  }
  return false;
}

bool Stopped(const std::atomic<bool>* stop) { return stop != nullptr && stop->load(std::memory_order_relaxed); }

bool IsOwnFolderKind(RecordedKind kind) { return kind == RecordedKind::kTemporary || kind == RecordedKind::kHolder; }

// One record's items, in the order it takes them; false when the entry stays
// for a later run.
class RecordClearer {
 public:
  RecordClearer(SweptRuns& result, const std::atomic<bool>* stop, DiskUuids& disks)
      : result_(result), stop_(stop), disks_(disks) {}

  bool Clear(const RecordedEntry& entry) {
    // Done with its folder, even once asked to stop: nothing of it is left to wait for.
    if (InsideEndedFolder(entry)) return true;
    // Once asked to stop, what is not done stays in the record.
    if (Stopped(stop_)) return false;
    OwnedFd folder;
    struct stat st {};
    switch (Look(entry, folder, st, disks_)) {
      case Standing::kBadEntry:
        return true;
      case Standing::kGone:
      case Standing::kFree:
        NoteEnded(entry, folder.get());
        return true;
      case Standing::kAway:
        return KeepForItsDisk(entry, false);
      case Standing::kElsewhere:
        return KeepForItsDisk(entry, true);
      case Standing::kHeld:
        break;
    }
    if (!entry.identified) return RemoveIfMadeThen(entry, folder.get(), st);
    if (!NamedAsOwn(entry, st)) {
      ++result_.foreign;
      return true;
    }
    // Nothing the record names is dropped unsaid: an item it cannot tell stays, named.
    if (!Proven(entry, st)) return KeepUnproven(entry);
    switch (entry.kind) {
      case RecordedKind::kTemporary:
        return RemoveTemporary(entry, folder.get(), st);
      case RecordedKind::kSetAside:
        return PutBack(entry, folder.get());
      case RecordedKind::kHolder:
        return RemoveHolder(entry, folder.get());
      case RecordedKind::kLinked:
        return DropFirstName(entry, folder.get(), st);
    }
    return true;
  }

 private:
  // Notes that the run's own item of `entry`, in the open folder `folderFd`
  // (-1 when its path leads nowhere), is gone: removed whole, or found gone.
  // What the record names inside it went with it. A folder is entered in its
  // run's record before anything in it, so the record's order brings it first.
  // Known by its recorded path and by its folder's path now, which is the one
  // entries made through a descriptor recorded (a layouts folder reached
  // through a link).
  void NoteEnded(const RecordedEntry& entry, int folderFd) {
    if (!IsOwnFolderKind(entry.kind)) return;
    endedFolders_.insert(Shown(entry));
    if (folderFd < 0) return;
    const fs::path now = PathOfOpenFolder(folderFd);
    if (!now.empty()) endedFolders_.insert((now / entry.name).string());
  }

  // True when the entry's folder is, or lies inside, one this clearing ended.
  bool InsideEndedFolder(const RecordedEntry& entry) const {
    if (endedFolders_.empty()) return false;
    std::string_view folder = entry.folder;
    for (;;) {
      if (endedFolders_.find(folder) != endedFolders_.end()) return true;
      const size_t slash = folder.rfind('/');
      if (slash == std::string_view::npos || slash == 0) return false;
      folder = folder.substr(0, slash);
    }
  }

  // The item is in the trash under its second name: the name it had goes, so a
  // restore finds it free.
  bool DropFirstName(const RecordedEntry& entry, int folderFd, const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return true;  // a folder is never linked
    if (::unlinkat(folderFd, entry.name.c_str(), 0) == 0 || errno == ENOENT) {
      ++result_.unlinked;
      return true;
    }
    result_.failures.push_back(Shown(entry) +
                               ": the trash holds it, but this name of it cannot go: " + EnglishErrorWords(errno));
    return false;
  }

  bool RemoveTemporary(const RecordedEntry& entry, int folderFd, const struct stat& st) {
    TreeRemoval removal = TreeRemoval::kKept;
    if (S_ISDIR(st.st_mode)) {
      removal = RemoveTreeAt(folderFd, entry.name, static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                             stop_);
    } else if (::unlinkat(folderFd, entry.name.c_str(), 0) == 0 || errno == ENOENT) {
      removal = TreeRemoval::kGone;
    }
    if (removal == TreeRemoval::kGone) {
      ++result_.removed;
      NoteEnded(entry, folderFd);
      return true;
    }
    // Stopped half-way, the rest of the folder waits in the record for a later run.
    if (removal == TreeRemoval::kKept) result_.failures.push_back(Shown(entry) + ": cannot be removed whole");
    return false;
  }

  // A temporary whose run was killed between its making line and its made line,
  // its name held by `st` in `folderFd`.
  bool RemoveIfMadeThen(const RecordedEntry& entry, int folderFd, const struct stat& st) {
    const bool holder = entry.kind == RecordedKind::kHolder;
    if ((entry.kind != RecordedKind::kTemporary && !holder) || !HasOwnItemForm(entry.name)) {
      ++result_.foreign;
      return true;
    }
    if (!CarriesRunTag(entry.name) || !MadeThen(st, entry.makingTime) || (holder && !S_ISDIR(st.st_mode))) {
      return KeepUnproven(entry);
    }
    if (::unlinkat(folderFd, entry.name.c_str(), S_ISDIR(st.st_mode) ? AT_REMOVEDIR : 0) == 0 || errno == ENOENT) {
      ++result_.removed;
      NoteEnded(entry, folderFd);
      return true;
    }
    // A folder that holds anything is not one just made.
    if (errno == ENOTEMPTY || errno == EEXIST) return KeepUnproven(entry);
    result_.failures.push_back(Shown(entry) + ": cannot be removed: " + EnglishErrorWords(errno));
    return false;
  }

  // What stands at the name may be the run's (one it wrote into, made by an
  // older version) or not: it stays, and so does its entry, so that a later run
  // drops the entry once the name is free; the caller names it for the user.
  bool KeepUnproven(const RecordedEntry& entry) {
    result_.unproven.push_back(Shown(entry));
    return false;
  }

  // Its folder does not answer, or answers on another disk: whether the item
  // stands there cannot be told. The entry waits for a start that sees its
  // folder on its disk again, named for the caller; a set-aside item's holder
  // waits with it.
  bool KeepForItsDisk(const RecordedEntry& entry, bool onAnotherDisk) {
    if (entry.kind == RecordedKind::kSetAside) setAsideKept_ = true;
    result_.waiting.push_back(Shown(entry));
    if (onAnotherDisk) result_.onAnotherDisk.push_back(Shown(entry));
    return false;
  }

  bool PutBack(const RecordedEntry& entry, int folderFd) {
    const fs::path back(entry.back);
    if (!back.is_absolute() || !IsPlainName(back.filename().string())) {
      setAsideKept_ = true;
      result_.failures.push_back(Shown(entry) + ": no place to go back to is recorded");
      return false;
    }
    OwnedFd backFolder(::open(back.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (backFolder && RenameWithoutReplacing(folderFd, entry.name, backFolder.get(), back.filename().string()) == 0) {
      ++result_.restored;
      return true;
    }
    // Its name is taken (or cannot be given without replacing): the trash, under that name.
    if (PlatformResult trashed = MoveToTrashAs(Shown(entry), back); !trashed) {
      setAsideKept_ = true;
      result_.failures.push_back(Shown(entry) + ": " + trashed.error);
      return false;
    }
    ++result_.trashed;
    return true;
  }

  bool RemoveHolder(const RecordedEntry& entry, int folderFd) {
    if (::unlinkat(folderFd, entry.name.c_str(), AT_REMOVEDIR) == 0) {
      ++result_.removed;
      NoteEnded(entry, folderFd);
      return true;
    }
    // While a set-aside item in it stays recorded, so does its holder.
    if (setAsideKept_) return false;
    // It holds what no entry names: the user may look at it.
    if (errno == ENOTEMPTY || errno == EEXIST) return KeepUnproven(entry);
    result_.failures.push_back(Shown(entry) + ": cannot be removed: " + EnglishErrorWords(errno));
    return false;
  }

  SweptRuns& result_;
  const std::atomic<bool>* stop_;
  DiskUuids& disks_;
  bool setAsideKept_ = false;
  // The paths of the run's own items this clearing ended (NoteEnded).
  std::set<std::string, std::less<>> endedFolders_;
};

// The text of the open record, at most kMaxRecordBytes of it.
std::string ReadAll(int fd) {
  std::string text;
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = ::pread(fd, buffer, sizeof buffer, static_cast<off_t>(text.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return text;
    text.append(buffer, static_cast<size_t>(std::min(static_cast<size_t>(n), kMaxRecordBytes - text.size())));
    if (text.size() >= kMaxRecordBytes) return text;
  }
}

// The record file `name` of `folderFd`, open and locked when its run is over.
OwnedFd LockFinishedRecord(int folderFd, const std::string& name, SweptRuns& result) {
  OwnedFd fd(::openat(folderFd, name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat st {};
  if (!fd || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) return {};
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
    ++result.alive;
    return {};
  }
  // Another sweep may have cleared it and taken its name away meanwhile.
  struct stat named {};
  if (::fstatat(folderFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || named.st_dev != st.st_dev ||
      named.st_ino != st.st_ino) {
    return {};
  }
  return fd;
}

void SweepRecord(int folderFd, const std::string& name, SweptRuns& result, const std::atomic<bool>* stop,
                 DiskUuids& disks) {
  OwnedFd fd = LockFinishedRecord(folderFd, name, result);
  if (!fd) return;
  const std::string text = ReadAll(fd.get());
  ReadRecord read = ReadRecordLines(text);
  result.dropped += read.dropped;
  RecordClearer clearer(result, stop, disks);
  std::string kept;
  bool cleared = false;  // some entry is done
  for (RecordedKind kind :
       {RecordedKind::kLinked, RecordedKind::kSetAside, RecordedKind::kTemporary, RecordedKind::kHolder}) {
    for (const RecordedEntry& entry : read.pending) {
      if (entry.kind != kind) continue;
      if (!clearer.Clear(entry)) {
        kept += EntryLine(entry);
      } else {
        cleared = true;
      }
    }
  }
  if (kept.empty()) {
    ::unlinkat(folderFd, name.c_str(), 0);
    ++result.records;
    return;
  }
  // A record that keeps all it held (items not proven the program's, items on
  // a disk that is away) is left as it is: each start reads it, and writes nothing.
  if (!cleared || kept == text) return;
  // What failed stays for a later run; the lock is held until the file is whole.
  // Written over its start, then cut: killed in between, the old lines after it
  // still name only items already cleared or kept.
  if (::pwrite(fd.get(), kept.data(), kept.size(), 0) != static_cast<ssize_t>(kept.size()) ||
      ::ftruncate(fd.get(), static_cast<off_t>(kept.size())) != 0) {
    result.failures.push_back(name + ": cannot be rewritten: " + EnglishErrorWords(errno));
  }
}

bool IsRecordName(const std::string& name) {
  const std::string_view suffix = kRunRecordSuffix;
  return name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

SweptRuns SweepRunRecordsAt(int folderFd, const std::atomic<bool>* stop, const fs::path& diskUuidLinks) {
  SweptRuns result;
  DiskUuids disks(diskUuidLinks);
  for (const std::string& name : NamesIn(folderFd)) {
    if (Stopped(stop)) break;  // what is left waits for a later run
    if (IsRecordName(name)) SweepRecord(folderFd, name, result, stop, disks);
  }
  return result;
}

SweptRuns ClearFinishedRuns(const std::atomic<bool>* stop, const fs::path& diskUuidLinks) {
  OwnedFd folder(OpenRunRecordFolder(RunRecordFolder()));
  if (!folder) return {};
  return SweepRunRecordsAt(folder.get(), stop, diskUuidLinks);
}

// The folder is opened here, so the thread reads no environment the program may be changing.
FinishedRunsClearing::FinishedRunsClearing(fs::path diskUuidLinks) {
  OwnedFd folder(OpenRunRecordFolder(RunRecordFolder()));
  if (!folder) {
    ended_ = true;
    return;
  }
  thread_ = std::thread([this, folder = std::move(folder), links = std::move(diskUuidLinks)] {
    swept_ = SweepRunRecordsAt(folder.get(), &stop_, links);
    ended_.store(true, std::memory_order_release);
  });
}

FinishedRunsClearing::~FinishedRunsClearing() {
  stop_ = true;
  (void)Wait();
}

const SweptRuns& FinishedRunsClearing::Wait() {
  if (thread_.joinable()) thread_.join();
  return swept_;
}

RecordedTemporaries RecordedTemporaries::Read() {
  RecordedTemporaries temporaries;
  OwnedFd folder(OpenRunRecordFolder(RunRecordFolder()));
  if (!folder) return temporaries;
  for (const std::string& name : NamesIn(folder.get())) {
    if (!IsRecordName(name)) continue;
    OwnedFd fd(::openat(folder.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (!fd || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    for (RecordedEntry& entry : ReadRecordLines(ReadAll(fd.get())).pending) {
      struct stat itsFolder {};
      if (entry.kind != RecordedKind::kTemporary || !entry.identified || ::stat(entry.folder.c_str(), &itsFolder) != 0) {
        continue;
      }
      temporaries.listed_.push_back({static_cast<uint64_t>(itsFolder.st_dev), static_cast<uint64_t>(itsFolder.st_ino),
                                     std::move(entry.name), entry.device, entry.inode});
    }
  }
  return temporaries;
}

bool RecordedTemporaries::Lists(const fs::path& item) const {
  if (listed_.empty()) return false;
  const fs::path folder = item.has_parent_path() ? item.parent_path() : fs::path(".");
  const std::string name = item.filename().string();
  struct stat st {
  }, itsFolder{};
  if (::lstat(item.c_str(), &st) != 0 || ::stat(folder.c_str(), &itsFolder) != 0) return false;
  for (const Listed& listed : listed_) {
    if (listed.name == name && Holds(st, listed.device, listed.inode) &&
        Holds(itsFolder, listed.folderDevice, listed.folderInode)) {
      return true;
    }
  }
  return false;
}

}  // namespace zentrova::platform
