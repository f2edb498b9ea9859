/*
 * Keeps one folder's file names grouped by their case-folded form. The groups are filled once from
 * a listing in the constructor and then kept current by the caller's Add and Forget. Find prefers
 * the exact spelling and LookAlikes returns the rest of the group.
 */
#include "common/case_aside_listing.h"

#include <fcntl.h>

#include <algorithm>

#include "platform/path_names.h"
#include "platform/wildcard.h"

namespace zentrova {

namespace fs = std::filesystem;

CaseAsideListing::CaseAsideListing(fs::path folder)
    : folder_(std::move(folder)), open_(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  for (std::string& name : platform::ListMatching(folder_, "*", platform::EntryKind::Files)) Add(name);
}

std::string CaseAsideListing::Find(std::string_view name) const {
  auto it = byFolded_.find(name);
  if (it == byFolded_.end()) return {};
  const std::vector<std::string>& spellings = it->second;
  if (std::find(spellings.begin(), spellings.end(), name) != spellings.end()) return std::string(name);
  // No exact spelling stands: the first spelling added, which is listing order for names found at
  // construction.
  return spellings.front();
}

std::vector<std::string> CaseAsideListing::LookAlikes(std::string_view name) const {
  std::vector<std::string> others;
  if (auto it = byFolded_.find(name); it != byFolded_.end()) {
    std::copy_if(it->second.begin(), it->second.end(), std::back_inserter(others),
                 [name](const std::string& spelling) { return spelling != name; });
  }
  return others;
}

void CaseAsideListing::Add(const std::string& name) {
  std::vector<std::string>& spellings = byFolded_[name];
  // A spelling already in its group is not added again.
  if (std::find(spellings.begin(), spellings.end(), name) == spellings.end()) spellings.push_back(name);
}

void CaseAsideListing::Forget(const std::string& name) {
  auto it = byFolded_.find(name);
  if (it == byFolded_.end()) return;
  std::erase(it->second, name);
  // An empty group is dropped, so Find gives empty for that name afterwards.
  if (it->second.empty()) byFolded_.erase(it);
}

}  // namespace zentrova
