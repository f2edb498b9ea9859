#pragma once
// A stick of the test's own mounted read-only by its FUSE driver's own option,
// as a user mounts a stick that must stay as it is: filled first through a
// read-write mount of the same image (exfat_mount.h, ntfs_mount.h), which then
// goes, inside the namespaces of WithOwnMounts (own_mounts.h).
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "support/exfat_mount.h"
#include "support/fuse_stick.h"
#include "support/loop_device.h"
#include "support/ntfs_mount.h"

namespace zentrova::testing {

enum class ReadOnlyStickKind { Ntfs, Exfat };

// The image `image`, which a read-write mount made, mounted read-only at `where`.
class ReadOnlyStick : public FuseStick {
 public:
  ReadOnlyStick(ReadOnlyStickKind kind, const std::filesystem::path& image, const std::filesystem::path& where)
      : FuseStick(where) {
    if (kind == ReadOnlyStickKind::Ntfs) {
      if (CanRun({{"lowntfs-3g", "ntfs-3g"}})) {
        MountBy({{"lowntfs-3g", {"-o", "ro,ignore_case", image.string(), where.string()}}});
      }
      return;
    }
    if (!CanRun({{"mount.exfat-fuse", "exfat-fuse"}})) return;
    std::filesystem::path device = image;
    if (::geteuid() == 0) {  // run by root, exfat-fuse mounts a block device alone
      loop_.emplace(image, image.parent_path());
      if (loop_->Path().empty()) {
        CannotMount("no loop device for the image: " + loop_->Why());
        return;
      }
      device = loop_->Path();
    }
    MountBy({{"mount.exfat-fuse", {"-o", "ro", device.string(), where.string()}}});
  }

 private:
  std::optional<LoopDevice> loop_;
};

// Runs `body` inside WithOwnMounts with a stick of `kind` at `where`, made as
// `image`, that `fill` wrote into while it was mounted read-write and that is
// now mounted read-only; skips the test where no such stick can be mounted.
inline void WithReadOnlyStick(ReadOnlyStickKind kind, const std::filesystem::path& image,
                              const std::filesystem::path& where, const std::function<void()>& fill,
                              const std::function<void(const FuseStick&)>& body) {
  const char* name = kind == ReadOnlyStickKind::Ntfs ? "NTFS" : "exFAT";
  WithOwnMounts([&](OwnMounts&) {
    {
      std::optional<NtfsMount> ntfs;
      std::optional<ExfatMount> exfat;
      const FuseStick& writable = kind == ReadOnlyStickKind::Ntfs
                                      ? static_cast<const FuseStick&>(ntfs.emplace(image, where))
                                      : exfat.emplace(image, where);
      if (!writable.Mounted()) GTEST_SKIP() << "no " << name << " stick through FUSE here: " << writable.Why();
      fill();
    }
    ReadOnlyStick stick(kind, image, where);
    if (!stick.Mounted()) GTEST_SKIP() << "no read-only " << name << " stick through FUSE here: " << stick.Why();
    body(stick);
  });
}

}  // namespace zentrova::testing
