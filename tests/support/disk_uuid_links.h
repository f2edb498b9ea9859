#pragma once
// A folder of UUID links as udev keeps one in /dev/disk/by-uuid: each link,
// named for a file system's UUID, leads to a block device node ("../nodes/N")
// whose device number is the one a disk's items carry (st_dev). Making the
// nodes takes root's mknod: Why() says when it was refused.
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace zentrova::testing {

class DiskUuidLinks {
 public:
  // Links in `folder`/by-uuid, nodes in `folder`/nodes.
  explicit DiskUuidLinks(const std::filesystem::path& folder) : links_(folder / "by-uuid"), nodes_(folder / "nodes") {
    std::filesystem::create_directories(links_);
    std::filesystem::create_directories(nodes_);
  }

  const std::filesystem::path& Folder() const { return links_; }
  const std::string& Why() const { return why_; }

  // The link `uuid` to a block device node of number `device`, in the place of
  // any link of that name; false (Why() says why) when it cannot be made.
  bool Link(const std::string& uuid, dev_t device) {
    const std::filesystem::path node =
        nodes_ / (std::to_string(::major(device)) + "-" + std::to_string(::minor(device)));
    if (::mknod(node.c_str(), S_IFBLK | 0600, device) != 0 && errno != EEXIST) {
      why_ = std::string("mknod refused: ") + std::strerror(errno);
      return false;
    }
    Unlink(uuid);
    std::error_code ec;
    std::filesystem::create_symlink("../nodes" / node.filename(), links_ / uuid, ec);
    if (ec) why_ = "cannot link " + uuid + ": " + ec.message();
    return !ec;
  }
  void Unlink(const std::string& uuid) {
    std::error_code ec;
    std::filesystem::remove(links_ / uuid, ec);
  }

 private:
  std::filesystem::path links_;
  std::filesystem::path nodes_;
  std::string why_;
};

}  // namespace zentrova::testing
