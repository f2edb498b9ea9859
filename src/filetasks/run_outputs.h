#pragma once
// The outputs one run of Zip all, Unzip all or Copy tasks wrote into its
// destination, by the names it wrote them under, so that a later output is not
// written onto one of them. A disk that ignores case is one item under another
// name: "é.zip" on an NTFS stick mounted to ignore case, or "LONGNA~1.ZIP" on
// the kernel's FAT, is the very file (device and inode) "É.zip" or
// "longname.zip" this run wrote. A FAT stick through FUSE instead shows each
// spelling an inode number of its own: there "dkong.zip" is "DKONG.zip" when
// the destination lists one entry for both (platform/one_item.h), and so is
// "é.zip" beside "É.zip" on an exFAT stick, which folds case beyond ASCII
// (platform/case_folding.h). Two names the destination lists side by side are
// two names, even of one file (hard links a user made). The folder is read
// only for a name that leads somewhere and is, by its inode or its spelling,
// one this run wrote.
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/case_folding.h"

namespace zentrova {

class RunOutputs {
 public:
  // `folderFd`: the destination, open; kept by the caller while this lives.
  explicit RunOutputs(int folderFd) : folderFd_(folderFd) {}

  // The name of an output this run wrote that `name` would be one item with,
  // as the destination shows it; empty when none. One look at `name`, and a
  // look-up of what it holds.
  [[nodiscard]] std::string OneWith(const std::string& name) const;

  // `name` now holds an output of this run.
  void Add(const std::string& name);

 private:
  using Item = std::pair<dev_t, ino_t>;
  struct ItemHash {
    size_t operator()(const Item& item) const {
      return std::hash<ino_t>()(item.second) ^ (std::hash<dev_t>()(item.first) << 1);
    }
  };

  int folderFd_;
  // The names written, by their spelling case aside.
  std::unordered_map<std::string, std::vector<std::string>, platform::UnicodeCaseFoldedHash,
                     platform::UnicodeCaseFoldedEqual>
      written_;
  // The name each item written took, by its device and inode when written.
  std::unordered_map<Item, std::string, ItemHash> byItem_;
};

}  // namespace zentrova
