/*
 * Wraps POSIX calls and platform helpers so windows can test, delete, copy, move, rename and
 * create files and folders, shape paths for folder dialogs, sort string ranges and run programs.
 * Every path goes through Native first. StatPath and FilesNamedBy are the shared lookups: the
 * first follows links and drops trailing slashes, the second expands wildcards or uses lstat so
 * only non-folders are named.
 */
#include "shell/file_utilities.h"

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <fstream>
#include <random>

#include "platform/file_operations.h"
#include "platform/path_names.h"
#include "platform/wildcard.h"

namespace zentrova {

namespace fs = std::filesystem;

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

std::string Native(std::string_view path) { return platform::ToForwardSlashes(path); }

// stat follows symbolic links, so a link to a folder answers as a folder; the size check keeps "/"
// itself.
bool StatPath(std::string_view path, struct stat& st) {
  if (path.empty()) return false;
  std::string p = Native(path);
  // A trailing separator still names the folder.
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return ::stat(p.c_str(), &st) == 0;
}

// lstat names a link itself without following it; a folder or a missing path names nothing, so
// callers see an empty list.
std::vector<fs::path> FilesNamedBy(std::string_view path) {
  std::string p = Native(path);
  if (platform::HasWildcards(p)) return platform::ExpandWildcardPath(p, platform::EntryKind::Files);
  struct stat st {};
  if (::lstat(p.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) return {fs::path(p)};
  return {};
}

}  // namespace

bool FileExists(std::string_view path) {
  struct stat st {};
  return StatPath(path, st) && !S_ISDIR(st.st_mode);
}

bool FolderExists(std::string_view path) {
  struct stat st {};
  return StatPath(path, st) && S_ISDIR(st.st_mode);
}

void RemoveFileQuiet(std::string_view path) {
  for (const auto& file : FilesNamedBy(path)) ::unlink(file.c_str());
}

std::string ShellDelete(std::string_view path, bool permanently) {
  std::string p = Native(path);
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return (permanently ? platform::DeletePermanently(p) : platform::MoveToTrash(p)).error;
}

bool ShellCopyMove(std::string_view source, std::string_view dest, int op, bool mustExist, bool isFolder,
                   std::string* error) {
  std::string src = Native(source);
  if (isFolder) {
    if (mustExist && !FolderExists(src)) return false;
    // Only one trailing slash is dropped, so filename() below gives the folder's own name ("/a/b/"
    // becomes "b"); a file's path keeps its slash.
    if (src.size() > 1 && src.back() == '/') src.pop_back();
  } else if (mustExist && !FileExists(src)) {
    return false;
  }
  fs::path target = Native(dest);
  // As the desktop's copy does: a folder that stands at the destination receives the item.
  if (fs::path name = fs::path(src).filename(); FolderExists(target.string()) && !name.empty()) target /= name;
  // Any op other than 1 copies.
  platform::PlatformResult done = op == 1 ? platform::MoveItem(src, target) : platform::CopyItem(src, target);
  if (error) *error = done.error;
  return done.ok;
}

bool MakeFolder(std::string_view path) {
  std::string p = Native(path);
  if (p.size() > 1 && p.back() == '/') p.pop_back();
  if (p.empty()) return false;
  // Fails when the folder exists or its parent is missing; the mode is still reduced by the
  // process umask.
  return ::mkdir(p.c_str(), 0777) == 0;
}

bool RemoveFile(std::string_view path) {
  auto files = FilesNamedBy(path);
  if (files.empty()) return false;
  bool all = true;
  // unlink runs before the && so every match is tried even after one fails.
  for (const auto& file : files) all = (::unlink(file.c_str()) == 0) && all;
  return all;
}

bool RenameFile(std::string_view oldPath, std::string_view newPath) {
  std::string from = Native(oldPath), to = Native(newPath);
  struct stat st {};
  // lstat on both sides makes a dangling link count as existing; an existing destination is never
  // overwritten.
  if (::lstat(from.c_str(), &st) != 0 || ::lstat(to.c_str(), &st) == 0) return false;
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  // EXDEV means the two paths lie on different filesystems, where rename cannot work, so MoveItem
  // takes over; any other error is final.
  if (errno != EXDEV) return false;
  return platform::MoveItem(from, to).ok;
}

std::string AddPathSeparator(std::string_view path) {
  if (!path.empty() && IsSeparator(path.back())) return std::string(path);
  return std::string(path) + "/";
}

// Unlike AddPathSeparator, an empty path stays empty.
std::string AddBackslash(std::string_view path) {
  if (path.empty() || IsSeparator(path.back())) return std::string(path);
  return std::string(path) + "/";
}

std::string RemoveBackslash(std::string_view path) {
  if (!path.empty() && IsSeparator(path.back())) path.remove_suffix(1);
  return std::string(path);
}

bool IsLogicalDrive(std::string_view text) {
  std::string wanted = Native(text);
  while (wanted.size() > 1 && wanted.back() == '/') wanted.pop_back();
  if (wanted.empty()) return false;
  if (wanted == "/") return true;
  std::ifstream mounts("/proc/self/mounts");
  std::string device, mountPoint, rest;
  // getline swallows the rest of each line so the next read starts on the next entry; mount points
  // are compared exactly.
  while (mounts >> device >> mountPoint && std::getline(mounts, rest)) {
    if (mountPoint == wanted) return true;
  }
  return false;
}

std::string GetBrowseStart(std::string_view path) {
  if (path.empty()) return "/";
  if (IsLogicalDrive(path)) return AddBackslash(path);
  return RemoveBackslash(path);
}

// "/a/b.txt" keeps "/a/", which GetBrowseStart turns into "/a" unless it is a mount point; text
// with no separator is used whole.
std::string BrowseStartFor(std::string_view currentPath) {
  size_t last = currentPath.find_last_of("/\\");
  std::string_view upTo = last == std::string_view::npos ? currentPath : currentPath.substr(0, last + 1);
  return GetBrowseStart(upTo);
}

std::string BrowseResult(std::string_view chosen, std::string_view currentPath, bool emptyOnCancel) {
  if (chosen.empty() && emptyOnCancel) return {};
  std::string result(chosen.empty() ? currentPath : chosen);
  if (result.empty()) return {};
  // The added separator follows the text's style: "/" when it holds one, else "\"; a bare root
  // then gives "".
  if (!IsSeparator(result.back())) result += (result.find('/') != std::string::npos) ? "/" : "\\";
  if (result == "/" || result == "\\") return {};
  return result;
}

// Bounds are clamped to the vector and high is inclusive, so an inverted or out-of-range pair does
// nothing instead of failing.
void QuickSort(std::vector<std::string>& items, int64_t low, int64_t high) {
  if (low < 0) low = 0;
  if (high >= static_cast<int64_t>(items.size())) high = static_cast<int64_t>(items.size()) - 1;
  if (low >= high) return;
  std::sort(items.begin() + low, items.begin() + high + 1);
}

int32_t ShellAndWait(const platform::ProcessRequest& request, const std::function<bool()>& poll,
                     platform::ProcessResult* result) {
  platform::ProcessResult r = platform::RunAndWait(request, poll);
  if (result) *result = r;
  switch (r.outcome) {
    case platform::ProcessResult::Outcome::Exited:
      return r.exitCode;
    case platform::ProcessResult::Outcome::StartFailed:
      // Every start failure gives this same value, built from ENOENT, which is negative once cast
      // to int32_t.
      return static_cast<int32_t>(0x80040000u + static_cast<uint32_t>(ENOENT));
    default:
      return -1;
  }
}

}  // namespace zentrova
