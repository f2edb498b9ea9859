#pragma once
// A FAT stick of the test's own, mounted through FUSE (fusefat) inside the
// namespaces of WithOwnMounts (own_mounts.h), or by WithFatStick there. Such a file system ignores case
// yet gives each spelling of a name an inode number of its own, and has neither
// O_TMPFILE, links nor RENAME_NOREPLACE: the file system of a user's stick on a
// desktop that mounts it this way.
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/process_runner.h"
#include "support/own_mounts.h"

namespace zentrova::testing {

class FatMount {
 public:
  // Makes an 8 MB FAT image `image` and mounts it read-write at `where`, with
  // fusefat's `options` ("-o"). When that cannot be done here, Mounted() is
  // false and Why() says why.
  FatMount(const std::filesystem::path& image, const std::filesystem::path& where,
           const std::string& options = "rw+")
      : where_(where) {
    if (int fuse = ::open("/dev/fuse", O_RDWR | O_CLOEXEC); fuse < 0) {
      why_ = "/dev/fuse cannot be opened here";
      return;
    } else {
      ::close(fuse);
    }
    for (const auto& [tool, package] : {std::pair{"mkfs.vfat", "dosfstools"}, std::pair{"fusefat", "fusefat"}}) {
      if (platform::FindExecutable(tool).empty()) {
        why_ = std::string(tool) + " is not installed (the package " + package + ")";
        return;
      }
    }
    std::filesystem::create_directories(where);
    if (!Run("mkfs.vfat", {"-C", image.string(), "8192"})) return;
    struct stat before {};
    ::stat(where.c_str(), &before);
    if (!Run("fusefat", {"-o", options, image.string(), where.string()})) return;
    struct stat after {};
    if (::stat(where.c_str(), &after) != 0 || after.st_dev == before.st_dev) {
      why_ = "fusefat did not mount " + image.string();
      return;
    }
    mounted_ = true;
  }
  ~FatMount() {
    if (mounted_) ::umount2(where_.c_str(), MNT_DETACH);
  }
  FatMount(const FatMount&) = delete;
  FatMount& operator=(const FatMount&) = delete;

  bool Mounted() const { return mounted_; }
  // This user's trash at the top of the stick, where items of the stick go.
  std::filesystem::path UsersTrash() const { return where_ / (".Trash-" + std::to_string(::getuid())); }
  const std::string& Why() const { return why_; }

 private:
  bool Run(const std::string& program, std::vector<std::string> arguments) {
    platform::ProcessResult run = platform::RunAndWait({program, std::move(arguments), {}, {}, true});
    if (!run.Succeeded()) why_ = program + " failed: " + run.error + " " + run.errorOutput;
    return run.Succeeded();
  }

  std::filesystem::path where_;
  bool mounted_ = false;
  std::string why_;
};

// Mount options of a stick whose folders and files all have mode 0111, that
// other users reach: root reads and writes it, any other user looks names up in
// a folder but cannot list it.
inline constexpr const char* kFatLookUpOnly = "rw+,allow_other,default_permissions,umask=0666";

// Runs `body` inside WithOwnMounts with a FAT stick made as `image` and mounted
// at `where`; skips the test where no stick can be mounted.
inline void WithFatStick(const std::filesystem::path& image, const std::filesystem::path& where,
                         const std::function<void()>& body) {
  WithOwnMounts([&](OwnMounts&) {
    FatMount fat(image, where);
    if (!fat.Mounted()) GTEST_SKIP() << "no FAT stick through FUSE here: " << fat.Why();
    body();
  });
}

// This user's trash folder at the top of the stick mounted at `where`.
inline std::filesystem::path StickTrash(const std::filesystem::path& where) {
  return where / (".Trash-" + std::to_string(::getuid()));
}

}  // namespace zentrova::testing
