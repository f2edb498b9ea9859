#include "filetasks/run_outputs.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/file_identity.h"
#include "platform/folder_spelling.h"
#include "platform/one_item.h"

namespace zentrova {

std::string RunOutputs::OneWith(const std::string& name) const {
  struct stat st {};
  if (::fstatat(folderFd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return {};  // nothing there to land on
  // Two names the destination lists side by side are two entries even on one
  // inode (hard links): writing one replaces that name alone.
  const auto listedApart = [&](const std::string& earlier) { return platform::ListsBoth(folderFd_, earlier, name); };
  if (const auto item = byItem_.find({st.st_dev, st.st_ino}); item != byItem_.end()) {
    // Only while the name it was written under still holds it: an inode number freed and given again is another item.
    const std::string& earlier = item->second;
    if (earlier == name || (platform::HoldsItemAt(folderFd_, earlier, st) && !listedApart(earlier))) return earlier;
  }
  const auto spellings = written_.find(name);
  if (spellings == written_.end()) return {};
  for (const std::string& earlier : spellings->second) {
    if (earlier == name) return earlier;
    if (platform::IsOneEntryAt(folderFd_, earlier, folderFd_, name) && !listedApart(earlier)) return earlier;
  }
  return {};
}

void RunOutputs::Add(const std::string& name) {
  struct stat st {};
  if (::fstatat(folderFd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) byItem_[{st.st_dev, st.st_ino}] = name;
  std::vector<std::string>& spellings = written_[name];
  for (const std::string& earlier : spellings) {
    if (earlier == name) return;
  }
  spellings.push_back(name);
}

}  // namespace zentrova
