#include "filetasks/run_outputs.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/one_item.h"

namespace zentrova {

std::string RunOutputs::OneWith(const std::string& name) const {
  const auto spellings = written_.find(name);
  if (spellings == written_.end()) return {};
  struct stat st {};
  if (::fstatat(folderFd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return {};  // nothing there to land on
  for (const std::string& earlier : spellings->second) {
    if (earlier == name || platform::IsOneEntryAt(folderFd_, earlier, folderFd_, name)) return earlier;
  }
  return {};
}

void RunOutputs::Add(const std::string& name) {
  std::vector<std::string>& spellings = written_[name];
  for (const std::string& earlier : spellings) {
    if (earlier == name) return;
  }
  spellings.push_back(name);
}

}  // namespace zentrova
