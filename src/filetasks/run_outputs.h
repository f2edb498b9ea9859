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
// two names, even of one file (hard links a user made).
//
// The cost is near-linear in the outputs, whatever their names: the folder is
// read only for a name that leads somewhere and is, by its inode or its
// spelling, one this run wrote; its listing is kept and read again only when an
// output written since is looked for in it and not found. A folder that cannot
// be read is asked name by name, as platform/one_item.h does.
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/case_folding.h"

namespace zentrova {

class RunOutputs {
 public:
  // `folderFd`: the destination, open; kept by the caller while this lives.
  explicit RunOutputs(int folderFd) : folderFd_(folderFd) {}

  // The same folder, opened anew: for a caller that does not keep it open
  // between calls. Nothing of what was written is forgotten.
  void Reopened(int folderFd) { folderFd_ = folderFd; }

  // The name of an output this run wrote that `name` would be one item with,
  // as the destination shows it; empty when none.
  [[nodiscard]] std::string OneWith(const std::string& name);

  // `name` now holds an output of this run.
  void Add(const std::string& name);

 private:
  using Item = std::pair<dev_t, ino_t>;
  struct ItemHash {
    size_t operator()(const Item& item) const {
      return std::hash<ino_t>()(item.second) ^ (std::hash<dev_t>()(item.first) << 1);
    }
  };
  // The outputs of one name case aside, in the order written, and which of
  // them the listing of `resolvedFor` does not list (the first `resolved` looked at).
  struct Spellings {
    std::vector<size_t> outputs;
    std::vector<size_t> unlisted;
    size_t resolved = 0;
    uint64_t resolvedFor = 0;
  };

  // OneWith told from the listing; nullopt when the folder cannot be read.
  std::optional<std::string> OneWithAsListed(const std::string& name, const struct stat& st,
                                             std::optional<size_t> sameItem, Spellings* spellings);
  // OneWith told name by name, for a folder that cannot be read.
  std::string OneWithByLookups(const std::string& name, std::optional<size_t> sameItem,
                               const Spellings* spellings) const;
  // False when the folder cannot be read.
  bool ReadListing();
  // Whether the listing lists `output`, read again when it was written since.
  std::optional<bool> Listed(size_t output);
  // Brings `spellings.unlisted` up to the listing; false when the folder cannot be read.
  bool ResolveUnlisted(Spellings& spellings);
  bool StandsOnDevice(const std::string& output, dev_t device) const;

  int folderFd_;
  std::vector<std::string> outputs_;  // the names written, each once, in the order written
  std::unordered_map<std::string, size_t> byName_;
  std::unordered_map<std::string, Spellings, platform::UnicodeCaseFoldedHash, platform::UnicodeCaseFoldedEqual>
      spellings_;
  // The output each item written took, by its device and inode when written.
  std::unordered_map<Item, size_t, ItemHash> byItem_;
  // The destination's names as last read, when it was read (the count of
  // outputs then), and how many readings there were.
  std::optional<std::unordered_set<std::string>> listing_;
  uint64_t listingAt_ = 0;
  uint64_t readings_ = 0;
};

}  // namespace zentrova
