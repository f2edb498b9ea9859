#pragma once
// A file its disk will not give back: written on an NTFS stick (ntfs_mount.h),
// whose image is then cut short under the driver once the stick is mounted
// again, so nothing of the file is cached. A read of what lay past the cut
// fails with an I/O error, as a failing disk answers; the file still opens, and
// its folder still takes changes. Inside WithOwnMounts.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "support/ntfs_mount.h"

namespace zentrova::testing {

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

}  // namespace zentrova::testing
