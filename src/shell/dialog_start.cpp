/*
 * Chooses where a file dialog opens and which folder to remember from its answer, turning
 * backslashes into slashes first and trusting only absolute paths that exist on disk.
 */
#include "shell/dialog_start.h"

#include <filesystem>
#include <system_error>

#include "platform/path_names.h"

namespace zentrova {

namespace fs = std::filesystem;

namespace {

// Empty and relative paths are refused before the disk is asked; a filesystem error counts as
// absent.
bool Exists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && path[0] == '/' && fs::exists(path, ec);
}

bool IsFolder(const std::string& path) {
  std::error_code ec;
  return !path.empty() && path[0] == '/' && fs::is_directory(path, ec);
}

// The text up to and including the last "/" before the final character, so a trailing slash is
// skipped: "/a/b/" and "/a/b" both give "/a/"; no slash gives "".
std::string Holder(const std::string& path) {
  size_t last = path.find_last_of('/', path.size() > 1 ? path.size() - 2 : 0);
  return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

}  // namespace

std::string DialogStartPath(std::string_view current, std::string_view lastUsed, std::string_view home) {
  std::string path = platform::ToForwardSlashes(std::string(current));
  if (Exists(path)) return path;
  // The root is refused as a holder, so a vanished path directly under "/" falls through to
  // lastUsed.
  if (std::string holder = Holder(path); IsFolder(holder) && holder != "/") return holder;
  std::string last = platform::ToForwardSlashes(std::string(lastUsed));
  if (IsFolder(last)) return last;
  return std::string(home);
}

std::string FolderToRemember(std::string_view chosen) {
  std::string path = platform::ToForwardSlashes(std::string(chosen));
  if (path.empty() || path[0] != '/') return {};
  // A chosen file that no longer exists still yields its holder, since IsFolder is false for it.
  return IsFolder(path) ? path : Holder(path);
}

}  // namespace zentrova
