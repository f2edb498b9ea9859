#pragma once
// The outputs one run of Zip all or Unzip all wrote into its destination, by the
// names it wrote them under, so that a later output is not written onto one of
// them: on a disk that ignores case (a FAT stick) "dkong.zip" is the file
// "DKONG.zip" this run wrote moments before. Told as the destination lists it
// (platform/one_item.h), never by inode numbers alone; the folder is read only
// for a name that already leads somewhere and has a spelling this run wrote.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/path_names.h"

namespace zentrova {

class RunOutputs {
 public:
  // `folderFd`: the destination, open; kept by the caller while this lives.
  explicit RunOutputs(int folderFd) : folderFd_(folderFd) {}

  // The name of an output this run wrote that `name` would be one item with,
  // as the destination lists it; empty when none.
  [[nodiscard]] std::string OneWith(const std::string& name) const;

  // `name` now holds an output of this run.
  void Add(const std::string& name);

 private:
  int folderFd_;
  // The names written, by their spelling case aside.
  std::unordered_map<std::string, std::vector<std::string>, platform::CaseFoldedHash, platform::CaseFoldedEqual>
      written_;
};

}  // namespace zentrova
