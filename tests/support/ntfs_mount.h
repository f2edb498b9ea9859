#pragma once
// An NTFS stick of the test's own, mounted through FUSE (lowntfs-3g) to ignore
// case, inside the namespaces of WithOwnMounts (own_mounts.h), or by
// WithNtfsStick there. It folds case beyond ASCII ("É.zip" and "é.zip" are one
// file) and every spelling of a name shows that one file's inode number: the
// stick of a user whose desktop mounts NTFS this way.
#include <filesystem>
#include <functional>

#include "support/fuse_stick.h"

namespace zentrova::testing {

class NtfsMount : public FuseStick {
 public:
  // Makes a 16 MB NTFS image `image` and mounts it read-write at `where`,
  // ignoring case. When that cannot be done here, Mounted() is false and Why()
  // says why.
  NtfsMount(const std::filesystem::path& image, const std::filesystem::path& where)
      : FuseStick(where, {{"truncate", "coreutils"}, {"mkntfs", "ntfs-3g"}, {"lowntfs-3g", "ntfs-3g"}},
                  {{"truncate", {"-s", "16M", image.string()}},
                   {"mkntfs", {"-F", "-q", "-f", image.string()}},
                   {"lowntfs-3g", {"-o", "ignore_case", image.string(), where.string()}}}) {}
};

// Runs `body` inside WithOwnMounts with an NTFS stick that ignores case, made as
// `image` and mounted at `where`; skips the test where no stick can be mounted.
inline void WithNtfsStick(const std::filesystem::path& image, const std::filesystem::path& where,
                          const std::function<void(const NtfsMount&)>& body) {
  WithStickOf<NtfsMount>("NTFS", image, where, body);
}

}  // namespace zentrova::testing
