#include "filetasks/task_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/file_operations.h"
#include "platform/path_names.h"

namespace zentrova {

namespace fs = std::filesystem;

bool IsHiddenName(std::string_view name) { return !name.empty() && name.front() == '.'; }

std::vector<std::string> ListVisible(const fs::path& folder, std::string_view pattern, platform::EntryKind kind) {
  std::vector<std::string> names = platform::ListMatching(folder, pattern, kind);
  std::erase_if(names, [](const std::string& name) { return IsHiddenName(name); });
  return names;
}

FolderFiles::FolderFiles(const fs::path& folder) {
  for (std::string& name : platform::ListMatching(folder, "*", platform::EntryKind::Files)) {
    folded_.emplace(platform::AsciiLower(name), name);
    exact_.emplace(name, name);
  }
}

std::string FolderFiles::Find(std::string_view name) const {
  if (auto it = exact_.find(std::string(name)); it != exact_.end()) return it->second;
  if (auto it = folded_.find(platform::AsciiLower(name)); it != folded_.end()) return it->second;
  return {};
}

void FolderFiles::Forget(const std::string& name) {
  exact_.erase(name);
  if (auto it = folded_.find(platform::AsciiLower(name)); it != folded_.end() && it->second == name) folded_.erase(it);
}

std::string FolderOverlap(const fs::path& source, const fs::path& destination) {
  std::error_code ec;
  fs::path from = fs::weakly_canonical(fs::absolute(source, ec), ec);
  fs::path to = fs::weakly_canonical(fs::absolute(destination, ec), ec);
  if (ec) return "cannot resolve " + destination.string();
  if (from == to) return "the source and the destination are the same folder";
  auto rel = to.lexically_relative(from);
  if (!rel.empty() && *rel.begin() != "..") return "the destination lies inside the source folder";
  return {};
}

std::string FolderPairRefusal(const fs::path& source, const fs::path& destination) {
  std::error_code ec;
  if (!fs::is_directory(source, ec)) return "the source folder " + source.string() + " does not exist";
  if (!fs::is_directory(destination, ec)) return "the destination folder " + destination.string() + " does not exist";
  return FolderOverlap(source, destination);
}

bool TrashEach(const fs::path& source, const std::vector<std::string>& names, Progress& progress,
               const StepLabel& label, std::vector<std::string>& trashed, std::vector<std::string>& failures) {
  progress.Begin(static_cast<int64_t>(names.size()));
  for (const std::string& name : names) {
    ++progress.ProgressValue;
    if (label) label(name);
    progress.YieldNow();
    if (progress.CancelRequested) return false;
    if (std::string error = platform::MoveToTrash(source / name).error; error.empty()) {
      trashed.push_back(name);
    } else {
      failures.push_back(name + ": " + error);
    }
  }
  return true;
}

std::string CopyFileChecked(const fs::path& source, const fs::path& target) {
  std::error_code ec;
  if (fs::exists(target, ec) && fs::equivalent(source, target, ec)) return "the copy would be the file itself";
  if (std::string error = platform::CopyItem(source, target).error; !error.empty()) return error;
  if (!platform::SameFileBytes(source, target)) {
    std::remove(target.c_str());
    return "the copy differs from " + source.string();
  }
  return {};
}

std::string MoveFileChecked(const fs::path& source, const fs::path& target) {
  std::error_code ec;
  if (fs::exists(target, ec) && fs::equivalent(source, target, ec)) return "the file would be moved onto itself";
  struct stat from {};
  struct stat toFolder {};
  if (::lstat(source.c_str(), &from) != 0) return "cannot read " + source.string() + ": " + std::strerror(errno);
  fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  if (::stat(folder.c_str(), &toFolder) == 0 && toFolder.st_dev == from.st_dev && S_ISREG(from.st_mode)) {
    if (::rename(source.c_str(), target.c_str()) == 0) return {};
    return "cannot move " + source.string() + ": " + std::strerror(errno);
  }
  if (std::string error = CopyFileChecked(source, target); !error.empty()) return error;
  return platform::MoveToTrash(source).error;
}

fs::path UserFolder(std::string_view text) {
  std::string path = platform::ToForwardSlashes(text);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return fs::path(path);
}

}  // namespace zentrova
