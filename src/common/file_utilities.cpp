/*
 * Checks and creates folders through stat and mkdir on forward-slash paths, and shapes the start
 * folder and the answer of a folder dialog. It also runs a program through the platform runner and
 * folds the outcome into one integer. BrowseStartFor cuts a text box path down to its folder and
 * passes it to GetBrowseStart, which keeps a mount point's separator and drops any other.
 */
#include "common/file_utilities.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/mount_table.h"
#include "platform/path_names.h"

namespace zentrova {

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

std::string Native(std::string_view path) { return platform::ToForwardSlashes(path); }

bool StatPath(std::string_view path, struct stat& st) {
  if (path.empty()) return false;
  std::string p = Native(path);
  // A trailing separator still names the folder.
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  // stat follows links, so a link counts as what it points to.
  return ::stat(p.c_str(), &st) == 0;
}

}  // namespace

bool FileExists(std::string_view path) {
  struct stat st {};
  // Anything that is not a folder, a FIFO or a device included, counts as a file.
  return StatPath(path, st) && !S_ISDIR(st.st_mode);
}

bool FolderExists(std::string_view path) {
  struct stat st {};
  return StatPath(path, st) && S_ISDIR(st.st_mode);
}

bool MakeFolder(std::string_view path) {
  std::string p = Native(path);
  if (p.size() > 1 && p.back() == '/') p.pop_back();
  if (p.empty()) return false;
  return ::mkdir(p.c_str(), 0777) == 0;
}

std::string AddPathSeparator(std::string_view path) {
  if (!path.empty() && IsSeparator(path.back())) return std::string(path);
  return std::string(path) + "/";
}

std::string RemoveBackslash(std::string_view path) {
  if (!path.empty() && IsSeparator(path.back())) path.remove_suffix(1);
  return std::string(path);
}

bool IsLogicalDrive(std::string_view text) {
  const std::string wanted = Native(text);
  if (wanted.empty()) return false;
  // A text made only of slashes, such as "/" or "//", is taken as the root without asking the
  // mount table.
  return wanted.find_first_not_of('/') == std::string::npos || platform::IsMountPoint(wanted);
}

std::string GetBrowseStart(std::string_view path) {
  if (path.empty()) return "/";
  if (IsLogicalDrive(path)) return AddPathSeparator(path);
  return RemoveBackslash(path);
}

std::string BrowseStartFor(std::string_view currentPath) {
  size_t last = currentPath.find_last_of("/\\");
  // "/roms/mame/dkong.zip" keeps "/roms/mame/", which GetBrowseStart makes "/roms/mame" unless it
  // is a mount point. A text without separators is kept whole.
  std::string_view upTo = last == std::string_view::npos ? currentPath : currentPath.substr(0, last + 1);
  return GetBrowseStart(upTo);
}

std::string BrowseResult(std::string_view chosen, std::string_view currentPath, bool emptyOnCancel) {
  if (chosen.empty() && emptyOnCancel) return {};
  std::string result(chosen.empty() ? currentPath : chosen);
  if (result.empty()) return {};
  // The added separator follows the path's style: "D:\roms" gets "\" since it holds no "/".
  if (!IsSeparator(result.back())) result += (result.find('/') != std::string::npos) ? "/" : "\\";
  if (result == "/" || result == "\\") return {};
  return result;
}

int32_t ShellAndWait(const platform::ProcessRequest& request, const std::function<bool()>& poll,
                     platform::ProcessResult* result) {
  platform::ProcessResult r = platform::RunAndWait(request, poll);
  if (result) *result = r;
  switch (r.outcome) {
    case platform::ProcessResult::Outcome::Exited:
      return r.exitCode;
    case platform::ProcessResult::Outcome::StartFailed:
      return static_cast<int32_t>(0x80040000u + static_cast<uint32_t>(ENOENT));
    default:
      return -1;
  }
}

}  // namespace zentrova
