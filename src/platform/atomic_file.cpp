#include "atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/file_identity.h"
#include "platform/file_sync.h"
#include "platform/nameless_file.h"
#include "platform/owned_fd.h"
#include "platform/put_in_place_at.h"
#include "platform/recorded_file.h"
#include "platform/regular_file.h"
#include "platform/replaced_mode.h"
#include "platform/run_record.h"

namespace zentrova::platform {

namespace fs = std::filesystem;

void (*test_seam::atWriterStep)(test_seam::WriterStep step, int folderFd, const std::string& name) = nullptr;

namespace {

constexpr size_t kBufferSize = 1 << 18;

bool PwriteAll(int fd, const char* data, size_t size, uint64_t offset) {
  while (size > 0) {
    ssize_t n = ::pwrite(fd, data, size, static_cast<off_t>(offset));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
    offset += static_cast<uint64_t>(n);
  }
  return true;
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(fs::path target, unsigned mode, OldFile old)
    : AtomicFileWriter(std::move(target), WriteOptions{.mode = mode, .old = old}) {}

AtomicFileWriter::AtomicFileWriter(fs::path target, const WriteOptions& options)
    : shown_(std::move(target)), options_(options) {
  const fs::path folder = shown_.parent_path().empty() ? fs::path(".") : shown_.parent_path();
  name_ = shown_.filename().string();
  at_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ownAt_ = at_ >= 0;
  if (at_ < 0) {
    Fail(FailureKind::WriteInto, folder.string(), errno);
    return;
  }
  Create();
}

AtomicFileWriter::AtomicFileWriter(int folderFd, std::string name, const WriteOptions& options, fs::path shown)
    : shown_(std::move(shown)), options_(options), at_(folderFd), name_(std::move(name)) {
  Create();
}

AtomicFileWriter::~AtomicFileWriter() {
  Abandon();
  if (ownAt_) ::close(at_);
}

void AtomicFileWriter::Create() {
  if (name_.empty() || name_ == "." || name_ == "..") {
    Fail(FailureKind::WriteNoFileName, shown_.string(), 0);
    return;
  }
  if (options_.namelessWhenNew && CreateNameless()) return;
  RecordedFile file = MakeRecordedFileAt(at_, name_, options_.kind, options_.mode);
  if (!file.fd) {
    Fail(file.notRecorded ? FailureKind::TemporaryNotRecorded : FailureKind::CreateTemporary, shown_.string(),
         file.err);
    return;
  }
  fd_ = file.fd.Release();
  temp_ = std::move(file.name);
  made_ = file.made;
  record_ = std::move(file.record);
}

bool AtomicFileWriter::CreateNameless() {
  struct stat st {};
  const bool free = ::fstatat(at_, name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT;
  if (!free && !(options_.namelessOverOld && options_.old == OldFile::kKeepInTrash)) return false;
  fd_ = OpenNamelessFileAt(at_, options_.mode);
  nameless_ = fd_ >= 0;
  if (nameless_ && ::fstat(fd_, &made_) != 0) made_ = {};
  return nameless_;
}

void AtomicFileWriter::Fail(FailureKind what, std::string path, int err) {
  if (!error_.empty()) return;
  Fail(KindFailure(what, std::move(path), err));
  errno_ = err;
}

void AtomicFileWriter::Fail(const PlatformResult& failed) {
  if (!error_.empty()) return;
  error_ = failed.error;
  failure_ = failed.failure;
}

void AtomicFileWriter::Write(std::string_view bytes) { Write(bytes.data(), bytes.size()); }

bool AtomicFileWriter::Flush() {
  if (!ok()) return false;
  if (!WriteAll(fd_, buffer_.data(), buffer_.size())) {
    Fail(FailureKind::Write, shown_.string(), errno);
    return false;
  }
  flushed_ += buffer_.size();
  buffer_.clear();
  return true;
}

void AtomicFileWriter::Write(const void* data, size_t size) {
  if (finished_) Fail(FailureKind::Write, shown_.string(), EBADF);  // Finish wrote the last byte
  if (!ok()) return;
  const char* p = static_cast<const char*>(data);
  if (buffer_.size() + size <= kBufferSize) {
    buffer_.append(p, size);
    return;
  }
  if (!Flush()) return;
  if (size < kBufferSize) {
    buffer_.append(p, size);
  } else if (WriteAll(fd_, p, size)) {
    flushed_ += size;
  } else {
    Fail(FailureKind::Write, shown_.string(), errno);
  }
}

bool AtomicFileWriter::Patch(uint64_t offset, std::string_view bytes) {
  if (finished_) Fail(FailureKind::Write, shown_.string(), EBADF);
  if (!ok()) return false;
  if (offset + bytes.size() > Position()) {
    Fail(FailureKind::WritePatchPastEnd, shown_.string(), 0);
    return false;
  }
  if (offset >= flushed_) {
    std::memcpy(buffer_.data() + (offset - flushed_), bytes.data(), bytes.size());
    return true;
  }
  if (!Flush()) return false;
  if (!PwriteAll(fd_, bytes.data(), bytes.size(), offset)) {
    Fail(FailureKind::Write, shown_.string(), errno);
    return false;
  }
  return true;
}

PlatformResult AtomicFileWriter::Failed() const {
  if (error_.empty()) return KindFailure(FailureKind::Write, shown_.string());
  PlatformResult failed = PlatformResult::Failure(failure_);
  failed.error = error_;
  return failed;
}

bool AtomicFileWriter::MakeDurable() {
  if (options_.durability != Durability::kSyncOnCommit || SyncFile(fd_)) return true;
  Fail(FailureKind::Write, shown_.string(), errno);
  return false;
}

bool AtomicFileWriter::LinkNameless() {
  int err = LinkNamelessFileAt(fd_, at_, name_);
  if (err == 0) return true;
  // The target appeared meanwhile: a temporary name, renamed over it as the
  // program's own file is.
  for (int attempt = 0; attempt < 100 && err == EEXIST; ++attempt) {
    std::string temp = TemporaryName(name_, options_.kind);
    record_ = RecordNamingAt(at_, temp, made_);  // known by the file's own device and inode before it has the name
    if (record_.error() != 0) {
      Fail(FailureKind::TemporaryNotRecorded, shown_.string(), record_.error());
      record_.Done();
      return false;
    }
    err = LinkNamelessFileAt(fd_, at_, temp);
    if (err == 0) {
      temp_ = std::move(temp);
      return true;
    }
    record_.Done();
  }
  Fail(FailureKind::Write, shown_.string(), err);
  return false;
}

PlatformResult AtomicFileWriter::GiveName() {
  const bool keepOld = options_.old == OldFile::kKeepInTrash;
  PlatformResult result;
  if (nameless_ && keepOld) {
    // Linked under the target's name, never under a temporary one: what stands
    // there goes to the trash first. The put-in-place closes the file, and takes
    // back what it did when the close reports a late write error.
    result = PutNamelessFileInPlaceAt(OwnedFd(std::exchange(fd_, -1)), {at_, name_, shown_});
    if (!result) {
      Fail(result);
      return result;
    }
  } else {
    if (nameless_ && !LinkNameless()) return Failed();
    const bool named = nameless_ && temp_.empty();  // linked straight to the target
    if (nameless_) test_seam::ReachWriterStep(test_seam::WriterStep::kNamelessLinked, at_, named ? name_ : temp_);
    const int fd = std::exchange(fd_, -1);
    const int err = nameless_ ? CloseNamelessFile(fd) : ::close(fd) == 0 ? 0 : errno;
    if (err != 0) {
      Fail(FailureKind::Write, shown_.string(), err);
      // A late write error: no file rather than a broken one, but only while the name holds ours.
      if (named) (void)RemoveOwnFileAt(at_, name_, made_);
      return Failed();  // Abandon removes the temporary file
    }
    if (!named && keepOld) {
      result = PutItemInPlaceAt({at_, temp_, {}}, {at_, name_, shown_});
      if (!result) {
        Fail(result);
        return result;  // Abandon removes the temporary file
      }
    } else if (!named && ::renameat(at_, temp_.c_str(), at_, name_.c_str()) != 0) {
      Fail(FailureKind::Replace, shown_.string(), errno);
      return Failed();  // Abandon removes the temporary file
    }
    // The file has its name: a later run must never clear it.
    temp_.clear();
    record_.Done();
  }
  // The file stands under its name, with what went to the trash for it: it is
  // written. A folder that cannot be synced leaves only the name's fate after a
  // crash unsure, and the old file is then under its name or in the trash.
  if (options_.durability == Durability::kSyncOnCommit && !SyncFile(at_)) {
    const int err = errno;
    const std::string unsynced = KindFailure(FailureKind::FolderNotSynced, shown_.string(), err).error;
    result.note += (result.note.empty() ? "" : "; ") + unsynced;
  }
  return result;
}

PlatformResult AtomicFileWriter::Finish() {
  if (finished_) return ok() ? PlatformResult::Success() : Failed();
  if (!ok() || !Flush()) {
    PlatformResult failed = Failed();
    Fail(failed);
    Abandon();
    return failed;
  }
  if (mtime_ != -1) {
    struct timespec times[2] = {{0, UTIME_OMIT}, {mtime_, 0}};
    (void)::futimens(fd_, times);  // a time that cannot be set does not spoil the bytes
  }
  // A file that exists keeps its permissions (a settings file the user made
  // private stays so), where the disk keeps any.
  struct stat old {};
  if (::fstatat(at_, name_.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode) &&
      ::fchmod(fd_, ModeForReplacingAt(at_, name_, options_.mode)) != 0 && !PermissionsNotKeptByDisk(errno)) {
    Fail(FailureKind::SetPermissions, shown_.string(), errno);
  }
  if (!ok() || !MakeDurable()) {
    Abandon();
    return Failed();
  }
  finished_ = true;
  return PlatformResult::Success();
}

PlatformResult AtomicFileWriter::Commit() {
  if (PlatformResult finished = Finish(); !finished) return finished;
  PlatformResult result = GiveName();
  if (!result) {
    Fail(result);  // error() says what Commit said, whatever road failed
    Abandon();
  }
  return result;
}

void AtomicFileWriter::Abandon() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temp_.empty()) {
    test_seam::ReachWriterStep(test_seam::WriterStep::kAbandoning, at_, temp_);
    (void)RemoveOwnFileAt(at_, temp_, made_);
    temp_.clear();
  }
  record_.Done();
  buffer_.clear();
}

PlatformResult WriteFileAtomically(const fs::path& target, std::string_view bytes, unsigned mode, OldFile old) {
  AtomicFileWriter writer(target, mode, old);
  writer.Write(bytes);
  return writer.Commit();
}

}  // namespace zentrova::platform
