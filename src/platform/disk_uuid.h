#pragma once
// Which file system a device number stands for now, told by its UUID. A device
// number names a slot, not a disk: the kernel gives a block device's number to
// whichever stick is in it, and FUSE hands a freed number to the next mount.
// udev lists each file system it knows in a folder of links named for their
// UUIDs (/dev/disk/by-uuid), each leading to the file system's block device;
// any user may read it, as the desktop's disk tools do.
//
// DiskUuids reads that folder once and again only when it changed (a stat per
// question, no listing), so a run may ask for each item it records. Entries
// that are not what udev makes (not a link, a link to nothing or to anything
// but a block device, a name the record lines should not carry, two names for
// one device) are passed over. Not safe to share between threads.
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace zentrova::platform {

// The system's folder of UUID links.
inline constexpr char kDiskUuidLinks[] = "/dev/disk/by-uuid";

// True when `name` may be a file system's UUID as the links name them: 1 to 128
// ASCII letters, digits and "-_.:", nothing a record line would have to escape.
[[nodiscard]] bool IsDiskUuidName(std::string_view name);

class DiskUuids {
 public:
  explicit DiskUuids(std::filesystem::path links = kDiskUuidLinks) : links_(std::move(links)) {}

  const std::filesystem::path& links() const { return links_; }

  // The UUID the folder lists for the disk whose device number (st_dev) is
  // `device`; empty when it lists none for it, or cannot be read.
  [[nodiscard]] std::string Of(uint64_t device);
  // True when the folder lists any UUID at all: a system without udev (or a
  // folder that cannot be read) lists none, and tells no disk by one.
  [[nodiscard]] bool AnyListed();

 private:
  void Refresh();
  void Read(const struct stat& folder);

  std::filesystem::path links_;
  bool known_ = false;  // byDevice_ holds what the folder listed as `seen_` says
  bool folderStood_ = false;
  struct stat seen_ {};
  std::unordered_map<uint64_t, std::string> byDevice_;
};

}  // namespace zentrova::platform
