/*
 * Finds the mount id of an open descriptor by trying statx, then name_to_handle_at, then the
 * fdinfo text under /proc, and returns the first answer any of them gives. MountIdOf walks the
 * three in that order and passes over each whose bit is set in the test mask, so a test can force
 * a later way.
 */
#include "platform/mount_id.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <memory>
#include <string>
#include <string_view>

#include "platform/owned_fd.h"

namespace zentrova::platform {

unsigned test_seam::mountIdWaysMissing = 0;

namespace {

std::optional<uint64_t> FromStatx(int fd) {
  struct statx stx {};
  if (::statx(fd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_MNT_ID, &stx) != 0) return std::nullopt;
  if ((stx.stx_mask & STATX_MNT_ID) == 0) return std::nullopt;  // a kernel before 5.8
  return stx.stx_mnt_id;
}

std::optional<uint64_t> FromHandle(int fd) {
  // The handle itself is not used; room for the largest one the kernel makes.
  constexpr unsigned kHandleBytes = 128;
  auto buffer = std::make_unique<unsigned char[]>(sizeof(struct file_handle) + kHandleBytes);
  auto* handle = reinterpret_cast<struct file_handle*>(buffer.get());
  // This tells the kernel how much room follows the header; when the handle needs more, the call
  // fails and the next way is tried.
  handle->handle_bytes = kHandleBytes;
  int mountId = -1;
  if (::name_to_handle_at(fd, "", handle, &mountId, AT_EMPTY_PATH) != 0 || mountId < 0) return std::nullopt;
  return static_cast<uint64_t>(mountId);
}

// The "mnt_id:" line of /proc/self/fdinfo/<fd>.
std::optional<uint64_t> FromFdInfo(int fd) {
  const std::string path = "/proc/self/fdinfo/" + std::to_string(fd);
  OwnedFd info(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!info) return std::nullopt;
  char buffer[4096];
  ssize_t n = ::read(info.get(), buffer, sizeof buffer);
  if (n <= 0) return std::nullopt;
  std::string_view text(buffer, static_cast<size_t>(n));
  constexpr std::string_view kKey = "mnt_id:";
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // The start moves past the newline before any continue, so each line is read once; after the
    // last line it passes the size and the loop ends.
    start = end + 1;
    if (!line.starts_with(kKey)) continue;
    line.remove_prefix(kKey.size());
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    uint64_t id = 0;
    auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), id);
    // A line with no digits after the key gives no id rather than zero.
    if (error != std::errc() || rest == line.data()) return std::nullopt;
    return id;
  }
  return std::nullopt;
}

}  // namespace

std::optional<uint64_t> MountIdOf(int fd) {
  using Way = std::optional<uint64_t> (*)(int);
  constexpr Way kWays[] = {FromStatx, FromHandle, FromFdInfo};
  // The mask bits go 1 for statx, 2 for the handle and 4 for fdinfo; a mask of 3 leaves only
  // fdinfo to be asked.
  unsigned way = 1;
  for (Way ask : kWays) {
    const bool missing = (test_seam::mountIdWaysMissing & way) != 0;
    way <<= 1;
    if (missing) continue;
    if (std::optional<uint64_t> id = ask(fd)) return id;
  }
  return std::nullopt;
}

}  // namespace zentrova::platform
