#include "filetasks/run_outputs.h"

#include <fcntl.h>

#include <iterator>

#include "platform/file_identity.h"
#include "platform/folder_spelling.h"
#include "platform/one_item.h"

namespace zentrova {

std::string RunOutputs::OneWith(const std::string& name) {
  struct stat st {};
  if (::fstatat(folderFd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return {};  // nothing there to land on
  if (byName_.contains(name)) return name;
  std::optional<size_t> sameItem;
  // Only while the name it was written under still holds it: an inode number freed and given again is another item.
  if (const auto item = byItem_.find({st.st_dev, st.st_ino});
      item != byItem_.end() && platform::HoldsItemAt(folderFd_, outputs_[item->second], st)) {
    sameItem = item->second;
  }
  const auto found = spellings_.find(name);
  Spellings* spellings = found == spellings_.end() ? nullptr : &found->second;
  if (!sameItem && spellings == nullptr) return {};
  if (std::optional<std::string> told = OneWithAsListed(name, st, sameItem, spellings)) return *told;
  return OneWithByLookups(name, sameItem, spellings);
}

// Two names the destination lists side by side are two entries even on one
// inode (hard links): writing one replaces that name alone. A name it does not
// list reaches an entry listed under another spelling, or the item it is an
// alias of: the output that stands there.
std::optional<std::string> RunOutputs::OneWithAsListed(const std::string& name, const struct stat& st,
                                                       std::optional<size_t> sameItem, Spellings* spellings) {
  if (!listing_ && !ReadListing()) return std::nullopt;
  const uint64_t reading = readings_;
  const bool nameListed = listing_->contains(name);
  if (sameItem) {
    const std::optional<bool> listed = Listed(*sameItem);
    if (!listed) return std::nullopt;
    if (readings_ != reading) return OneWithAsListed(name, st, sameItem, spellings);  // read anew: told anew
    if (!nameListed || !*listed) return outputs_[*sameItem];
  }
  if (spellings == nullptr) return std::string();
  if (nameListed) {
    // An entry of its own: one only with an output the listing shows under no name of its own.
    if (!ResolveUnlisted(*spellings)) return std::nullopt;
    if (readings_ != reading) return OneWithAsListed(name, st, sameItem, spellings);
    for (size_t index : spellings->unlisted) {
      if (StandsOnDevice(outputs_[index], st.st_dev)) return outputs_[index];
    }
    return std::string();
  }
  for (size_t index : spellings->outputs) {
    if (StandsOnDevice(outputs_[index], st.st_dev)) return outputs_[index];
  }
  return std::string();
}

std::string RunOutputs::OneWithByLookups(const std::string& name, std::optional<size_t> sameItem,
                                         const Spellings* spellings) const {
  const auto listedApart = [&](const std::string& earlier) { return platform::ListsBoth(folderFd_, earlier, name); };
  if (sameItem && !listedApart(outputs_[*sameItem])) return outputs_[*sameItem];
  if (spellings == nullptr) return {};
  for (size_t index : spellings->outputs) {
    const std::string& earlier = outputs_[index];
    if (platform::IsOneEntryAt(folderFd_, earlier, folderFd_, name) && !listedApart(earlier)) return earlier;
  }
  return {};
}

bool RunOutputs::ReadListing() {
  std::optional<std::vector<std::string>> names = platform::ListedNames(folderFd_);
  if (!names) {
    listing_.reset();
    return false;
  }
  listing_.emplace(std::make_move_iterator(names->begin()), std::make_move_iterator(names->end()));
  listingAt_ = outputs_.size();
  ++readings_;
  return true;
}

std::optional<bool> RunOutputs::Listed(size_t output) {
  if (listing_->contains(outputs_[output])) return true;
  if (output < listingAt_) return false;  // the reading came after it was written
  if (!ReadListing()) return std::nullopt;
  return listing_->contains(outputs_[output]);
}

bool RunOutputs::ResolveUnlisted(Spellings& spellings) {
  if (spellings.resolvedFor != readings_) {
    spellings.unlisted.clear();
    spellings.resolved = 0;
    spellings.resolvedFor = readings_;
  }
  for (; spellings.resolved < spellings.outputs.size(); ++spellings.resolved) {
    const size_t index = spellings.outputs[spellings.resolved];
    if (listing_->contains(outputs_[index])) continue;
    if (index >= listingAt_) {
      // Written since the reading: only a new one tells. After it every output is older, so this happens once.
      return ReadListing() && ResolveUnlisted(spellings);
    }
    spellings.unlisted.push_back(index);
  }
  return true;
}

bool RunOutputs::StandsOnDevice(const std::string& output, dev_t device) const {
  struct stat st {};
  return ::fstatat(folderFd_, output.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && st.st_dev == device;
}

void RunOutputs::Add(const std::string& name) {
  const auto [at, added] = byName_.try_emplace(name, outputs_.size());
  if (added) {
    outputs_.push_back(name);
    spellings_[name].outputs.push_back(at->second);
  }
  struct stat st {};
  if (::fstatat(folderFd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) byItem_[{st.st_dev, st.st_ino}] = at->second;
}

}  // namespace zentrova
