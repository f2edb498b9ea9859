#pragma once
// An exFAT stick of the test's own, mounted through FUSE (exfat-fuse, as a
// system without the kernel's exFAT driver mounts one) inside the namespaces of
// WithOwnMounts (own_mounts.h), or by WithExfatStick there. Its up-case table
// folds case beyond ASCII ("É.zip" and "é.zip" are one entry), yet each
// spelling of a name shows an inode number of its own, and it has neither
// links nor permissions: the stick of a user whose desktop mounts it this way.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "support/fuse_stick.h"
#include "support/loop_device.h"

namespace zentrova::testing {

class ExfatMount : public FuseStick {
 public:
  // Makes a 16 MB exFAT image `image` and mounts it read-write at `where`. When
  // that cannot be done here, Mounted() is false and Why() says why.
  ExfatMount(const std::filesystem::path& image, const std::filesystem::path& where) : FuseStick(where) {
    if (!CanRun({{"truncate", "coreutils"}, {"mkfs.exfat", "exfatprogs"}, {"mount.exfat-fuse", "exfat-fuse"}}) ||
        !Run({"truncate", {"-s", "16M", image.string()}}) || !Run({"mkfs.exfat", {image.string()}})) {
      return;
    }
    std::filesystem::path device = image;
    // Run by root, exfat-fuse mounts a block device alone (it asks FUSE for one).
    if (::geteuid() == 0) {
      loop_.emplace(image, image.parent_path());
      if (loop_->Path().empty()) {
        CannotMount("no loop device for the image: " + loop_->Why());
        return;
      }
      device = loop_->Path();
    }
    MountBy({{"mount.exfat-fuse", {device.string(), where.string()}}});
  }

 private:
  std::optional<LoopDevice> loop_;
};

// Runs `body` inside WithOwnMounts with an exFAT stick made as `image` and
// mounted at `where`; skips the test where no stick can be mounted.
inline void WithExfatStick(const std::filesystem::path& image, const std::filesystem::path& where,
                           const std::function<void(const ExfatMount&)>& body) {
  WithStickOf<ExfatMount>("exFAT", image, where, body);
}

}  // namespace zentrova::testing
