#pragma once
// A FAT stick of the test's own, mounted through FUSE (fusefat) inside the
// namespaces of WithOwnMounts (own_mounts.h), or by WithFatStick there. Such a file system ignores case
// yet gives each spelling of a name an inode number of its own, and has neither
// O_TMPFILE, links nor RENAME_NOREPLACE: the file system of a user's stick on a
// desktop that mounts it this way.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "support/fuse_stick.h"
#include "support/own_mounts.h"

namespace zentrova::testing {

// fusefat mounting the FAT image `image` at `where` with its `options` ("-o").
// One thread ("-s"), as lowntfs-3g and exfat-fuse always run: requests are
// then handled in the order the kernel sends them, so a file closed before
// it is removed has its release handled first. With several threads a
// release could come after the removal, and the file stayed as a hidden
// ".fuse_hidden…" stand-in that holds its folder until then. (hard_remove
// would drop a file still held open as well, hiding the stand-in that a
// removal leaves on a user's stick while the program still holds the file.)
inline StickStep FatMountStep(const std::filesystem::path& image, const std::filesystem::path& where,
                              const std::string& options = "rw+") {
  return {"fusefat", {"-s", "-o", options, image.string(), where.string()}};
}

class FatMount : public FuseStick {
 public:
  // Makes an 8 MB FAT image `image` and mounts it read-write at `where`, with
  // fusefat's `options` ("-o"). When that cannot be done here, Mounted() is
  // false and Why() says why.
  FatMount(const std::filesystem::path& image, const std::filesystem::path& where, const std::string& options = "rw+")
      : FuseStick(where, {{"mkfs.vfat", "dosfstools"}, {"fusefat", "fusefat"}},
                  {{"mkfs.vfat", {"-C", image.string(), "8192"}}, FatMountStep(image, where, options)}) {}
};

// Mount options of a stick whose folders and files all have mode 0111, that
// other users reach: root reads and writes it, any other user looks names up in
// a folder but cannot list it.
inline constexpr const char* kFatLookUpOnly = "rw+,allow_other,default_permissions,umask=0666";

// Runs `body` inside WithOwnMounts with a FAT stick made as `image` and mounted
// at `where`; skips the test where no stick can be mounted.
inline void WithFatStick(const std::filesystem::path& image, const std::filesystem::path& where,
                         const std::function<void()>& body) {
  WithStickOf<FatMount>("FAT", image, where, [&](const FatMount&) { body(); });
}

// This user's trash folder at the top of the stick mounted at `where`.
inline std::filesystem::path StickTrash(const std::filesystem::path& where) {
  return where / (".Trash-" + std::to_string(::getuid()));
}

}  // namespace zentrova::testing
