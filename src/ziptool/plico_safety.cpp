/*
 * Safety checks for a Plico request, each working from the request's path text with stat.
 * ArchivePathProblem refuses an archive path that is a folder or a link to one.
 * FirstUnlistableFolder opens the pattern's folder, and every folder below it when asked, and
 * returns the first one that cannot be opened. DropArchiveItself removes from a filled ZipWriter
 * the entries that are the target archive or a recorded temporary.
 */
#include "ziptool/plico_safety.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <utility>
#include <vector>

#include "platform/path_names.h"
#include "platform/run_record_sweep.h"
#include "zip/zip_writer.h"

namespace zentrova {

namespace fs = std::filesystem;

namespace {

fs::path TargetPath(std::string_view zipPath) { return fs::path(platform::ToForwardSlashes(zipPath)); }

using FolderId = std::pair<uint64_t, uint64_t>;

std::string FirstUnlistable(const fs::path& folder, bool recurse, std::set<FolderId>& visited) {
  struct stat st {};
  // A missing path or a non-folder is not reported as unlistable.
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
  // A folder already seen, by device and inode, is skipped, so link loops end.
  if (!visited.insert({static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)}).second) return {};
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return folder.string();
  std::vector<std::string> subfolders;
  // Names are gathered and the folder is closed before descending, so only one folder is open at a
  // time.
  while (dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat sub {};
    if (recurse && ::stat((folder / name).c_str(), &sub) == 0 && S_ISDIR(sub.st_mode)) subfolders.push_back(name);
  }
  ::closedir(dir);
  // Depth first; the first folder found that cannot be opened is returned.
  for (const std::string& name : subfolders) {
    std::string failed = FirstUnlistable(folder / name, true, visited);
    if (!failed.empty()) return failed;
  }
  return {};
}

}  // namespace

std::string ArchivePathProblem(std::string_view zipPath) {
  fs::path target = TargetPath(zipPath);
  struct stat st {};
  // stat follows links, and lstat then tells a link to a folder from the folder itself.
  if (::stat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    struct stat own {};
    bool link = ::lstat(target.c_str(), &own) == 0 && S_ISLNK(own.st_mode);
    return target.string() + (link ? " is a link to a folder" : " is a folder");
  }
  return {};
}

std::string FirstUnlistableFolder(std::string_view fileSpec, bool recurse) {
  std::string pattern = platform::ToForwardSlashes(fileSpec);
  if (pattern.empty()) return {};
  std::error_code ec;
  fs::path absolute = fs::absolute(fs::path(pattern), ec);
  if (ec) return {};
  // The same folder split as ZipWriter::FileAdd, so both walks start from the same folder.
  fs::path folder = pattern.back() == '/' ? absolute : absolute.parent_path();
  std::set<FolderId> visited;
  return FirstUnlistable(folder, recurse, visited);
}

int64_t DropArchiveItself(zip::ZipWriter& zip, std::string_view zipPath) {
  fs::path target = TargetPath(zipPath);
  std::string archiveName = target.filename().string();
  std::error_code ec;
  fs::path targetFolder = fs::weakly_canonical(fs::absolute(target, ec).parent_path(), ec);
  struct stat archive {};
  bool exists = ::stat(target.c_str(), &archive) == 0;
  const platform::RecordedTemporaries temporaries = platform::RecordedTemporaries::Read();
  int64_t dropped = 0;
  // From last to first, because FileDel shifts the entries after the one it removes.
  for (int64_t i = zip.FileCount(); i >= 1; --i) {
    const fs::path& source = zip.Entries()[static_cast<size_t>(i - 1)].source;
    struct stat st {};
    bool same =
        exists && ::stat(source.c_str(), &st) == 0 && st.st_dev == archive.st_dev && st.st_ino == archive.st_ino;
    // The archive itself under the name it will take.
    if (!same && source.filename() == archiveName) {
      // When the archive does not exist yet, the same file name in the same canonical folder
      // counts as the archive.
      same = fs::weakly_canonical(fs::absolute(source, ec).parent_path(), ec) == targetFolder;
    }
    if ((same || temporaries.Lists(source)) && zip.FileDel(i)) ++dropped;
  }
  return dropped;
}

}  // namespace zentrova
