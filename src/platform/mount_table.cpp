/*
 * Reads /proc/self/mountinfo whole and walks it line by line, decoding each line's fifth field
 * from its octal escapes into a mount point without trailing separators. MountPointIn keeps the
 * longest point that holds the path, and IsMountPointIn wants an exact match. MountPointOf falls
 * back to climbing parents on the same device when the table cannot be read or holds no match.
 */
#include "platform/mount_table.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/owned_fd.h"

namespace zentrova::platform {

namespace fs = std::filesystem;

namespace {

// A bound well above any real table; a longer one is not trusted.
constexpr size_t kMaxTableBytes = size_t{64} << 20;

// The table escapes blanks, tabs, line breaks and backslashes as "\ooo".
std::string DecodeField(std::string_view field) {
  std::string out;
  auto digit = [](char c) { return c >= '0' && c <= '7'; };
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size() && digit(field[i + 1]) && digit(field[i + 2]) &&
        digit(field[i + 3])) {
      // Three octal digits make one byte: "\040" gives 0*64 + 4*8 + 0 = 32. A backslash not
      // followed by three such digits is kept as it is.
      out += static_cast<char>(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) | (field[i + 3] - '0'));
      i += 3;
      continue;
    }
    out += field[i];
  }
  return out;
}

// The fifth blank-separated field of a line: the mount point.
bool MountPointField(std::string_view line, std::string_view& field) {
  size_t start = 0;
  for (int n = 0; n < 5; ++n) {
    while (start < line.size() && line[start] == ' ') ++start;
    size_t end = line.find(' ', start);
    if (end == std::string_view::npos) end = line.size();
    // Blanks are skipped first, so an empty field comes only at the end of a line with fewer than
    // five fields, which then has no mount point.
    if (start == end) return false;
    if (n == 4) {
      field = line.substr(start, end - start);
      return true;
    }
    start = end;
  }
  return false;
}

bool Holds(const std::string& mountPoint, const std::string& path) {
  // The root holds every absolute path; the general test below would need a separator after "/"
  // and so would fail for "/a".
  if (mountPoint == "/") return !path.empty() && path[0] == '/';
  // Whole folder names must match: "/mnt" holds "/mnt" and "/mnt/x", but not "/mntx".
  return path.compare(0, mountPoint.size(), mountPoint) == 0 &&
         (path.size() == mountPoint.size() || path[mountPoint.size()] == '/');
}

bool ReadTable(std::string& text) {
  OwnedFd fd(::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC));
  if (!fd) return false;
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    // An empty table counts as unreadable, so MountPointOf falls back to the climb.
    if (n == 0) return !text.empty();
    if (n < 0) return false;
    text.append(buffer, static_cast<size_t>(n));
    if (text.size() > kMaxTableBytes) return false;
  }
}

fs::path ClimbSameDevice(const fs::path& resolved) {
  struct stat st {};
  if (::lstat(resolved.c_str(), &st) != 0) return {};
  fs::path current = resolved;
  while (current.has_relative_path()) {
    struct stat up {};
    fs::path parent = current.parent_path();
    // The climb stops below the first parent that is on another device or cannot be looked at, and
    // at the root, which has no relative path.
    if (::lstat(parent.c_str(), &up) != 0 || up.st_dev != st.st_dev) break;
    current = parent;
  }
  return current;
}

// Calls `take` with each mount point of the table, decoded, absolute and
// without a trailing separator.
template <typename Take>
void ForEachMountPoint(std::string_view mountinfo, Take take) {
  while (!mountinfo.empty()) {
    size_t end = mountinfo.find('\n');
    std::string_view line = mountinfo.substr(0, end);
    mountinfo = end == std::string_view::npos ? std::string_view() : mountinfo.substr(end + 1);
    std::string_view field;
    if (!MountPointField(line, field)) continue;
    std::string point = DecodeField(field);
    if (point.empty() || point[0] != '/') continue;
    while (point.size() > 1 && point.back() == '/') point.pop_back();
    take(point);
  }
}

}  // namespace

fs::path MountPointIn(std::string_view mountinfo, const fs::path& resolved) {
  const std::string path = resolved.string();
  std::string best;
  bool found = false;
  ForEachMountPoint(mountinfo, [&](const std::string& point) {
    // Using >= lets a later line with the same point win, so the last mount stacked on a point is
    // the one chosen.
    if (Holds(point, path) && (!found || point.size() >= best.size())) {
      best = point;
      found = true;
    }
  });
  return found ? fs::path(best) : fs::path();
}

bool IsMountPointIn(std::string_view mountinfo, const fs::path& path) {
  std::string wanted = path.string();
  while (wanted.size() > 1 && wanted.back() == '/') wanted.pop_back();
  bool found = false;
  ForEachMountPoint(mountinfo, [&](const std::string& point) { found = found || point == wanted; });
  return found;
}

bool IsMountPoint(const fs::path& path) {
  std::string table;
  return ReadTable(table) && IsMountPointIn(table, path);
}

fs::path MountPointOf(const fs::path& resolved) {
  std::string table;
  if (ReadTable(table)) {
    fs::path point = MountPointIn(table, resolved);
    if (!point.empty()) return point;
  }
  return ClimbSameDevice(resolved);
}

}  // namespace zentrova::platform
