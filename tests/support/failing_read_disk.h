#pragma once
// A file its disk will not give back: written on an NTFS stick (ntfs_mount.h),
// whose image is then cut short under the driver once the stick is mounted
// again, so nothing of the file is cached. A read of what lay past the cut
// fails with an I/O error, as a failing disk answers; the file still opens, and
// its folder still takes changes. Inside WithOwnMounts.
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "support/ntfs_mount.h"

namespace zentrova::testing {

// The stick made as `image` mounted again at `where`, its image then cut to
// `kept` bytes. Null, with `why` set, where this cannot be done here.
inline std::unique_ptr<FuseStick> MountCutShort(const std::filesystem::path& image, const std::filesystem::path& where,
                                                off_t kept, std::string& why) {
  auto again = std::make_unique<FuseStick>(where, std::vector<std::pair<std::string, std::string>>{},
                                           std::vector<StickStep>{{"lowntfs-3g", {image.string(), where.string()}}});
  if (!again->Mounted()) {
    why = again->Why();
    return nullptr;
  }
  if (::truncate(image.c_str(), kept) != 0) {
    why = "cannot cut " + image.string();
    return nullptr;
  }
  return again;
}

// Writes `bytes` as `name` on a stick made as `image` and mounted at `where`,
// then leaves the stick mounted with its image cut to `kept` bytes: `bytes` must
// reach well past that. Null, with `why` set, where this cannot be done here.
inline std::unique_ptr<FuseStick> WriteOnAFailingDisk(const std::filesystem::path& image,
                                                      const std::filesystem::path& where, const std::string& name,
                                                      const std::string& bytes, off_t kept, std::string& why) {
  {
    NtfsMount first(image, where);
    if (!first.Mounted()) {
      why = first.Why();
      return nullptr;
    }
    std::ofstream out(where / name, std::ios::binary);
    out << bytes;
    out.close();
    if (out.fail()) {
      why = "cannot write " + (where / name).string();
      return nullptr;
    }
  }
  return MountCutShort(image, where, kept, why);
}

// The same for a file whose part from byte `from` to byte `to` (both multiples
// of 4096, with 4096 bytes or more of `bytes` after `to`, no block of them alike
// elsewhere) is written last, so that it lies last on the stick: the image is
// cut where that part begins, and the file reads but for that part.
inline std::unique_ptr<FuseStick> WriteOnADiskFailingInside(const std::filesystem::path& image,
                                                            const std::filesystem::path& where, const std::string& name,
                                                            const std::string& bytes, size_t from, size_t to,
                                                            std::string& why) {
  {
    NtfsMount first(image, where);
    if (!first.Mounted()) {
      why = first.Why();
      return nullptr;
    }
    // Each part synced before the next, so the stick lays them out in this order.
    const auto put = [&where](const std::string& file, const std::string& source, size_t begin, size_t end) {
      const int fd = ::open((where / file).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
      bool done = fd >= 0;
      for (size_t at = begin; done && at < end;) {
        const ssize_t n = ::pwrite(fd, source.data() + at, end - at, static_cast<off_t>(at));
        done = n > 0;
        at += done ? static_cast<size_t>(n) : 0;
      }
      done = done && ::fsync(fd) == 0;
      if (fd >= 0) ::close(fd);
      return done;
    };
    // The stick puts its first data at the start of its data zone, then fills
    // from below, each part of a file beside the part before it where that is
    // free. Other files take the data zone's start and the place beside the
    // file's first part, so that its middle part, written last, lies last.
    const std::string spacer(2 * (to - from), 's');
    const bool written = put("spacer1", spacer, 0, spacer.size()) && put(name, bytes, 0, from) &&
                         put("spacer2", spacer, 0, to - from) && put(name, bytes, to, bytes.size()) &&
                         put(name, bytes, from, to);
    if (!written) {
      why = "cannot write " + (where / name).string();
      return nullptr;
    }
  }
  std::ifstream in(image, std::ios::binary);
  const std::string disk{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const size_t cut = disk.find(bytes.substr(from, 4096));
  const size_t before = disk.find(bytes.substr(0, 4096));
  const size_t after = disk.find(bytes.substr(to, 4096));
  if (cut == std::string::npos || before > cut || after > cut) {
    why = "the stick did not lay " + name + " out in the order it was written";
    return nullptr;
  }
  return MountCutShort(image, where, static_cast<off_t>(cut), why);
}

}  // namespace zentrova::testing
