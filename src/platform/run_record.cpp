#include "platform/run_record.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <utility>

#include "platform/disk_uuid.h"
#include "platform/file_identity.h"
#include "platform/folder_listing.h"
#include "platform/random_hex.h"
#include "platform/run_record_lines.h"

namespace zentrova::platform {

namespace fs = std::filesystem;

RecordedItem MakeRecordedItem(uint64_t id, int error);

void (*test_seam::beforeTemporaryIdentified)(const std::string& name) = nullptr;
int (*test_seam::recordLineRefused)(const std::string& line) = nullptr;
const char* test_seam::diskUuidLinks = nullptr;

namespace {

// A record whose items are all done is emptied once it grows past this.
constexpr off_t kCompactBytes = 64 << 10;
constexpr int kNameAttempts = 100;

// The record of this process. Never destroyed: items may be done from the
// destructors of other objects that outlive static destruction order.
struct Record {
  std::mutex mutex;
  pid_t owner = 0;      // the process the fields below belong to
  bool closed = false;  // the process is ending: nothing more is recorded
  int folderFd = -1;
  int fd = -1;
  std::string fileName;
  std::set<uint64_t> pending;
  std::map<uint64_t, RecordedEntry> making;  // pending entries whose item is not yet made
  uint64_t nextId = 1;  // kept across fork, so a child's ids never meet its parent's
  off_t size = 0;
  std::optional<DiskUuids> disks;  // the UUIDs the system lists, read again only once changed
};

Record& TheRecord() {
  static Record* record = new Record;
  return *record;
}

// A new record file, locked and still under its name; -1 when none can be made.
int CreateLockedFile(int folderFd, std::string& name) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    name = std::to_string(::getpid()) + "-" + HexDigits(RandomBits(), 16) + kRunRecordSuffix;
    int fd = ::openat(folderFd, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return -1;
    }
    // A sweep that found the new empty file first took it for a dead run's.
    struct stat own {
    }, named{};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &own) == 0 &&
        ::fstatat(folderFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && SameItem(own, named)) {
      return fd;
    }
    ::close(fd);
  }
  return -1;
}

void CloseAtExit() {
  Record& r = TheRecord();
  std::lock_guard lock(r.mutex);
  if (r.owner != ::getpid() || r.fd < 0) return;
  r.closed = true;
  if (r.pending.empty()) ::unlinkat(r.folderFd, r.fileName.c_str(), 0);
  ::close(r.fd);
  ::close(r.folderFd);
  r.fd = r.folderFd = -1;
}

// Opens this process's record when it has none.
bool EnsureOpen(Record& r) {
  const pid_t self = ::getpid();
  if (r.owner != self) {
    // Inherited from the process that forked this one: its lock and its file
    // stay its own (closing these descriptors releases nothing of them).
    if (r.fd >= 0) ::close(r.fd);
    if (r.folderFd >= 0) ::close(r.folderFd);
    r.fd = r.folderFd = -1;
    r.pending.clear();
    r.making.clear();
    r.size = 0;
    r.closed = false;
    r.owner = self;
    r.folderFd = OpenRunRecordFolder(RunRecordFolder());
    if (r.folderFd >= 0) r.fd = CreateLockedFile(r.folderFd, r.fileName);
    if (r.fd < 0) return false;
    static std::once_flag registered;
    std::call_once(registered, [] { std::atexit(CloseAtExit); });
  }
  return r.fd >= 0 && !r.closed;
}

// Appends `line` whole, or not at all: 0, or why not (a short write is a full disk's).
int Append(Record& r, const std::string& line) {
  if (const int refused = test_seam::recordLineRefused ? test_seam::recordLineRefused(line) : 0; refused != 0) {
    return refused;
  }
  ssize_t n = ::write(r.fd, line.data(), line.size());
  if (n == static_cast<ssize_t>(line.size())) {
    r.size += n;
    return 0;
  }
  const int err = n < 0 ? errno : ENOSPC;
  if (n > 0) (void)::ftruncate(r.fd, r.size);
  return err;
}

// The UUID of the file system whose device number is `device`, where the
// system lists one: what tells its disk from another stick given that number.
std::string DiskUuidOf(Record& r, uint64_t device) {
  const char* links = test_seam::diskUuidLinks != nullptr ? test_seam::diskUuidLinks : kDiskUuidLinks;
  if (!r.disks || r.disks->links() != links) r.disks.emplace(links);
  return r.disks->Of(device);
}

int64_t NowNanoseconds() {
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

RecordedItem Enter(RecordedEntry entry) {
  Record& r = TheRecord();
  uint64_t id = 0;
  int err = 0;
  {
    std::lock_guard lock(r.mutex);
    if (!EnsureOpen(r)) return {};
    entry.id = r.nextId++;
    if (entry.placed) entry.diskUuid = DiskUuidOf(r, entry.folderDevice);
    if (!entry.identified) entry.makingTime = NowNanoseconds();  // taken as late as can be: the item follows
    err = Append(r, EntryLine(entry));
    if (err == 0) {
      id = entry.id;
      r.pending.insert(id);
      if (!entry.identified) r.making.emplace(id, std::move(entry));
    }
  }
  return MakeRecordedItem(id, err);
}

RecordedEntry EntryAt(RecordedKind kind, const struct stat& st, std::string folder, std::string name) {
  RecordedEntry entry{0, kind, static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), std::move(folder),
                      std::move(name), {}};
  entry.type = st.st_mode & S_IFMT;
  return entry;
}

// Notes on `entry` on what disk its folder, open as `folderFd`, lies, and
// whether it is that disk's top: a later run tells by it a disk that is away
// (its mount point left bare) from a folder gone from a disk that is there.
// The disk's UUID joins it as it is entered (Enter), where the listing is kept.
RecordedEntry Placed(RecordedEntry entry, int folderFd) {
  struct stat folder {
  }, parent{};
  if (::fstat(folderFd, &folder) == 0 && ::fstatat(folderFd, "..", &parent, 0) == 0) {
    entry.placed = true;
    entry.folderDevice = static_cast<uint64_t>(folder.st_dev);
    entry.folderIsMountTop = folder.st_dev != parent.st_dev;
  }
  return entry;
}

RecordedEntry PlacedAt(RecordedEntry entry) {
  const int folder = ::open(entry.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return entry;
  entry = Placed(std::move(entry), folder);
  ::close(folder);
  return entry;
}

RecordedEntry MakingEntry(RecordedKind kind, std::string folder, std::string name) {
  RecordedEntry entry{0, kind, 0, 0, std::move(folder), std::move(name), {}};
  entry.identified = false;
  return entry;
}

fs::path Absolute(const fs::path& p) {
  std::error_code ec;
  fs::path absolute = fs::absolute(p, ec).lexically_normal();
  if (!ec && !absolute.has_filename()) absolute = absolute.parent_path();
  return ec ? fs::path() : absolute;
}

RecordedItem EnterMaking(RecordedKind kind, const fs::path& item) {
  const fs::path where = Absolute(item);
  if (where.empty() || !where.has_filename()) return {};
  return Enter(PlacedAt(MakingEntry(kind, where.parent_path().string(), where.filename().string())));
}

// The entry for the item at `item`, standing (or to stand) at `at`.
RecordedItem RecordPath(RecordedKind kind, const fs::path& item, const fs::path& at, const fs::path& back) {
  struct stat st {};
  const fs::path where = Absolute(at);
  if (where.empty() || !where.has_filename() || ::lstat(item.c_str(), &st) != 0) return {};
  RecordedEntry entry = EntryAt(kind, st, where.parent_path().string(), where.filename().string());
  entry.back = back.string();
  return Enter(PlacedAt(std::move(entry)));
}

// Creates the missing folders of `folder` (0700, as the state folder wants them).
void MakeFolders(const fs::path& folder) {
  fs::path made;
  for (const fs::path& part : folder) {
    made /= part;
    if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) return;
  }
}

}  // namespace

RecordedItem MakeRecordedItem(uint64_t id, int error) {
  RecordedItem item;
  item.id_ = id;
  item.owner_ = id != 0 ? ::getpid() : 0;
  item.error_ = error;
  return item;
}

RecordedItem::RecordedItem(RecordedItem&& other) noexcept
    : id_(std::exchange(other.id_, 0)),
      owner_(std::exchange(other.owner_, 0)),
      error_(std::exchange(other.error_, 0)) {}

RecordedItem& RecordedItem::operator=(RecordedItem&& other) noexcept {
  if (this != &other) {
    Done();
    id_ = std::exchange(other.id_, 0);
    owner_ = std::exchange(other.owner_, 0);
    error_ = std::exchange(other.error_, 0);
  }
  return *this;
}

void RecordedItem::Done() {
  const uint64_t id = std::exchange(id_, 0);
  if (id == 0) return;
  Record& r = TheRecord();
  std::lock_guard lock(r.mutex);
  if (owner_ != ::getpid() || r.owner != owner_ || r.fd < 0 || r.closed || r.pending.erase(id) == 0) return;
  r.making.erase(id);
  if (r.pending.empty() && r.size >= kCompactBytes && ::ftruncate(r.fd, 0) == 0) {
    r.size = 0;
    return;
  }
  (void)Append(r, DoneLine(id));  // a done line lost leaves an entry whose item is gone: harmless
}

void RecordedItem::LeaveForALaterStart() {
  id_ = 0;
  owner_ = 0;
}

bool RecordedItem::Made(const struct stat& st) {
  if (error_ != 0) return false;
  if (id_ == 0) return true;  // no record is kept: nothing to give the identity to
  Record& r = TheRecord();
  std::lock_guard lock(r.mutex);
  auto it = r.making.find(id_);
  if (owner_ != ::getpid() || r.owner != owner_ || r.fd < 0 || r.closed || it == r.making.end()) return true;
  if (test_seam::beforeTemporaryIdentified) test_seam::beforeTemporaryIdentified(it->second.name);
  RecordedEntry entry = it->second;
  entry.device = static_cast<uint64_t>(st.st_dev);
  entry.inode = static_cast<uint64_t>(st.st_ino);
  entry.identified = true;
  entry.type = st.st_mode & S_IFMT;
  // Not written, the entry keeps only its name and time, and the item is to go
  // before anything is written into it: a later run could not tell it then.
  error_ = Append(r, EntryLine(entry));
  if (error_ == 0) r.making.erase(it);
  return error_ == 0;
}

RecordedItem RecordMakingAt(int folderFd, const std::string& name) {
  std::string folder = PathOfOpenFolder(folderFd).string();
  if (folder.empty()) return {};
  return Enter(Placed(MakingEntry(RecordedKind::kTemporary, std::move(folder), name), folderFd));
}

RecordedItem RecordMaking(const fs::path& item) { return EnterMaking(RecordedKind::kTemporary, item); }

RecordedItem RecordHolderMaking(const fs::path& folder) { return EnterMaking(RecordedKind::kHolder, folder); }

RecordedItem RecordNamingAt(int folderFd, const std::string& name, const struct stat& st) {
  std::string folder = PathOfOpenFolder(folderFd).string();
  if (folder.empty()) return {};
  return Enter(Placed(EntryAt(RecordedKind::kTemporary, st, std::move(folder), name), folderFd));
}

RecordedItem RecordLinked(int fromFd, const std::string& from, int toFd, const std::string& to) {
  struct stat st {};
  if (::fstatat(fromFd, from.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return {};
  std::string folder = PathOfOpenFolder(fromFd).string();
  const fs::path toFolder = PathOfOpenFolder(toFd);
  if (folder.empty() || toFolder.empty()) return {};
  RecordedEntry entry = EntryAt(RecordedKind::kLinked, st, std::move(folder), from);
  entry.back = (toFolder / to).string();
  return Enter(Placed(std::move(entry), fromFd));
}

RecordedItem RecordSetAside(const fs::path& item, const fs::path& aside) {
  const fs::path back = Absolute(item);
  if (back.empty()) return {};
  return RecordPath(RecordedKind::kSetAside, item, aside, back);
}

fs::path RunRecordFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && state[0] == '/') return fs::path(state) / "zentrova";
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') {
    const passwd* user = ::getpwuid(::geteuid());
    home = user != nullptr ? user->pw_dir : nullptr;
  }
  if (home == nullptr || home[0] != '/') return {};
  return fs::path(home) / ".local/state/zentrova";
}

int OpenRunRecordFolder(const fs::path& folder) {
  if (folder.empty() || !folder.is_absolute() || !folder.has_filename()) return -1;
  MakeFolders(folder);
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid() || ((st.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace zentrova::platform
