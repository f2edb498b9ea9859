/*
 * Records, in two case-folded sets, each file path this extraction wrote and every folder prefix
 * leading to it. FileInTheWay tests each prefix of a wanted folder path against the files;
 * IsOwnFolder looks a path up among the folders.
 */
#include "zip/own_entries.h"

#include "zip/entry_name.h"

namespace zentrova::zip {

void OwnEntries::Clear() {
  files_.clear();
  folders_.clear();
}

void OwnEntries::FolderMade(const std::vector<std::string>& folders) {
  std::string prefix;
  for (const std::string& part : folders) {
    if (!prefix.empty()) prefix += '/';
    prefix += part;
    // Every prefix is recorded: {"a","b"} adds "a" and "a/b".
    folders_.insert(prefix);
  }
}

void OwnEntries::Written(const std::vector<std::string>& folders, std::string_view file) {
  FolderMade(folders);
  files_.insert(JoinPath(folders, file));
}

std::string OwnEntries::FileInTheWay(const std::vector<std::string>& folders) const {
  std::string prefix;
  for (const std::string& part : folders) {
    if (!prefix.empty()) prefix += '/';
    prefix += part;
    if (auto found = files_.find(prefix); found != files_.end()) return *found;
  }
  return {};
}

bool OwnEntries::IsOwnFolder(const std::vector<std::string>& folders, std::string_view file) const {
  return folders_.contains(JoinPath(folders, file));
}

}  // namespace zentrova::zip
