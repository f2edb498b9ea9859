/*
 * Copies and moves one file with POSIX calls. MakeRoom clears the target first, sending a file
 * with other bytes to the trash. WriteCopy then fills a hidden part file beside the target through
 * CopyBytes and renames it into place, unlinking the part on any failure. CopyFileChecked writes
 * without fsync. MoveFileChecked renames when the source and the target's folder share a device;
 * otherwise it writes a synced copy, compares it with the source, and only then trashes the
 * source.
 */
#include "filetasks/file_transfer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/file_operations.h"
#include "platform/regular_file.h"

namespace zentrova {

namespace fs = std::filesystem;

namespace {

// Callers save errno before any close, so the text names the call that failed.
std::string Why(const std::string& what, int err) { return what + ": " + std::strerror(err); }

// Copies the rest of `in` to `out`: in the kernel where the file systems allow
// it, else through a buffer.
bool CopyBytes(int in, int out) {
  // Starts in the kernel. An error meaning copy_file_range cannot serve this pair of files
  // switches to the buffer for the rest of the file.
  bool kernel = true;
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = -1;
    if (kernel) {
      // Null offsets move both descriptors' own file offsets; each call asks for at most 1 GiB,
      // and the loop goes on until a call returns 0.
      n = ::copy_file_range(in, nullptr, out, nullptr, size_t{1} << 30, 0);
      if (n < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
        kernel = false;
        continue;
      }
    } else {
      n = ::read(in, buffer, sizeof buffer);
      // Short writes and EINTR are retried until the whole block read is written.
      for (ssize_t done = 0; n > 0 && done < n;) {
        ssize_t written = ::write(out, buffer + done, static_cast<size_t>(n - done));
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) done += written;
      }
    }
    // 0 is end of file in either mode; a negative result with EINTR just loops again.
    if (n == 0) return true;
    if (n < 0 && errno != EINTR) return false;
  }
}

// A new file beside `target`, with `mode` as the umask lets it; -1 when none can be made.
int CreatePartFile(const fs::path& target, mode_t mode, std::string& name) {
  // Shared by every call and thread, so concurrent copies into one folder get different names; the
  // pid keeps processes apart.
  static std::atomic<unsigned> serial{0};
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  std::string stem = target.filename().string();
  // Hidden by its leading dot. Example: "/d/galaga.rom" in process 4242 first tries
  // "/d/.galaga.rom.part-4242-0".
  stem.insert(0, 1, '.');
  stem += ".part-" + std::to_string(::getpid()) + "-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = (folder / (stem + std::to_string(serial++))).string();
    // O_EXCL makes a taken name fail with EEXIST, so the next serial is tried; any other error
    // returns -1 at once.
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Writes the copy; `durable` syncs it before it takes the target's name.
std::string WriteCopy(const fs::path& source, const fs::path& target, bool durable) {
  int in = platform::OpenRegularFile(source);
  if (in < 0) return Why("cannot read " + source.string(), errno);
  struct stat st {};
  std::string part;
  // Only the source's permission bits are passed on (0777 drops the setuid, setgid and sticky
  // bits), and open applies the umask to them.
  int out = ::fstat(in, &st) == 0 ? CreatePartFile(target, st.st_mode & 0777, part) : -1;
  if (out < 0) {
    int err = errno;
    ::close(in);
    return Why("cannot write into " + target.parent_path().string(), err);
  }
  bool copied = CopyBytes(in, out);
  // Saved before close(in) can change it.
  int err = errno;
  ::close(in);
  // Only a move asks for the sync, before the part takes the target's name.
  if (copied && durable && ::fsync(out) != 0) {
    copied = false;
    err = errno;
  }
  // A close error counts only when nothing failed before, so the first errno is the one reported.
  if (::close(out) != 0 && copied) {
    copied = false;
    err = errno;
  }
  // rename replaces the target in one step; on any failure the part is unlinked, so no partial
  // file stays under either name.
  if (copied && ::rename(part.c_str(), target.c_str()) == 0) return {};
  if (copied) err = errno;
  ::unlink(part.c_str());
  return Why("cannot write " + target.string(), err);
}

enum class TargetState { Free, SameBytes, Trashed, Blocked };

// Clears the way to `target`: nothing there, or the same bytes as `source`, or
// another file, which goes to the trash. Blocked (with `error`) when it cannot be kept.
TargetState MakeRoom(const fs::path& source, const fs::path& target, std::string& error) {
  struct stat st {};
  // Any lstat failure counts as nothing there; lstat looks at a symbolic link itself, not at what
  // it points to.
  if (::lstat(target.c_str(), &st) != 0) return TargetState::Free;
  if (S_ISDIR(st.st_mode)) {
    error = "a folder stands at " + target.string();
    return TargetState::Blocked;
  }
  // Only a regular file is compared; a link or any other non-folder item goes to the trash.
  if (S_ISREG(st.st_mode) && platform::SameFileBytes(source, target)) return TargetState::SameBytes;
  if (std::string trashed = platform::MoveToTrash(target).error; !trashed.empty()) {
    error = "the file already at " + target.string() + " cannot be kept (" + trashed + "); it is not replaced";
    return TargetState::Blocked;
  }
  return TargetState::Trashed;
}

bool SameFile(const fs::path& source, const fs::path& target) {
  std::error_code ec;
  // equivalent compares the items themselves, so a second path to the source is refused before
  // MakeRoom could trash the source; any error counts as different.
  return fs::exists(target, ec) && fs::equivalent(source, target, ec);
}

}  // namespace

TransferOutcome CopyFileChecked(const fs::path& source, const fs::path& target) {
  if (SameFile(source, target)) return {"the copy would be the file itself"};
  TransferOutcome outcome;
  switch (MakeRoom(source, target, outcome.error)) {
    case TargetState::Blocked:
      return outcome;
    case TargetState::SameBytes:
      // Identical bytes already stand there, so nothing is written and the result is success.
      return {};
    case TargetState::Trashed:
      outcome.oldTargetKept = true;
      break;
    case TargetState::Free:
      break;
  }
  outcome.error = WriteCopy(source, target, false);
  return outcome;
}

TransferOutcome MoveFileChecked(const fs::path& source, const fs::path& target) {
  if (SameFile(source, target)) return {"the file would be moved onto itself"};
  struct stat from {};
  struct stat toFolder {};
  // The source's device is read before the target is touched; if this fails, nothing has changed.
  if (::lstat(source.c_str(), &from) != 0) return {Why("cannot read " + source.string(), errno)};
  TransferOutcome outcome;
  const TargetState state = MakeRoom(source, target, outcome.error);
  if (state == TargetState::Blocked) return outcome;
  outcome.oldTargetKept = state == TargetState::Trashed;
  fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  // The rename path needs a regular source on the target folder's device; anything else goes the
  // copy way.
  if (::stat(folder.c_str(), &toFolder) == 0 && toFolder.st_dev == from.st_dev && S_ISREG(from.st_mode)) {
    if (::rename(source.c_str(), target.c_str()) != 0) outcome.error = Why("cannot move " + source.string(), errno);
    return outcome;
  }
  if (outcome.error = WriteCopy(source, target, true); !outcome.error.empty()) return outcome;
  if (!platform::SameFileBytes(source, target)) {
    ::unlink(target.c_str());
    outcome.error = "the copy differs from " + source.string() + "; the original is kept";
    return outcome;
  }
  // If trashing the source fails, its error is returned while the verified copy stays at the
  // target.
  outcome.error = platform::MoveToTrash(source).error;
  return outcome;
}

}  // namespace zentrova
