#pragma once
// An image file as a block device (a loop device), for a FUSE driver that
// mounts only a block device. The device lets go of the image by itself once
// nothing holds it open (autoclear): after the mount that uses it goes, or when
// this goes unused, so a test leaves no device behind. Root alone can have one.
#include <fcntl.h>
#include <linux/loop.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace zentrova::testing {

class LoopDevice {
 public:
  // Attaches `image` to a free loop device; Path() is empty when that cannot be
  // done here, and Why() says why. `nodeFolder` takes the device's node where
  // /dev lacks it (a container's /dev holds a few).
  LoopDevice(const std::filesystem::path& image, const std::filesystem::path& nodeFolder) {
    const int control = ::open("/dev/loop-control", O_RDWR | O_CLOEXEC);
    if (control < 0) {
      why_ = std::string("/dev/loop-control cannot be opened: ") + std::strerror(errno);
      return;
    }
    const int file = ::open(image.c_str(), O_RDWR | O_CLOEXEC);
    if (file < 0) why_ = "cannot open " + image.string() + ": " + std::strerror(errno);
    // Another test may take the free device first: ask again.
    for (int attempt = 0; file >= 0 && why_.empty() && fd_ < 0 && attempt < 20; ++attempt)
      Attach(control, file, nodeFolder);
    if (fd_ < 0) {
      path_.clear();
      if (why_.empty()) why_ = "each free loop device was taken by another meanwhile";
    }
    if (file >= 0) ::close(file);
    ::close(control);
  }
  ~LoopDevice() {
    if (fd_ >= 0) ::close(fd_);
  }
  LoopDevice(const LoopDevice&) = delete;
  LoopDevice& operator=(const LoopDevice&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  const std::string& Why() const { return why_; }

 private:
  // Attaches the open image `file` to the device the loop control gives as
  // free; why_ is said when that fails for another reason than a race.
  void Attach(int control, int file, const std::filesystem::path& nodeFolder) {
    const int number = ::ioctl(control, LOOP_CTL_GET_FREE);
    if (number < 0) {
      why_ = std::string("no free loop device: ") + std::strerror(errno);
      return;
    }
    const int device = OpenNode(number, nodeFolder);
    if (device < 0) return;
    loop_config config{};
    config.fd = static_cast<__u32>(file);
    config.info.lo_flags = LO_FLAGS_AUTOCLEAR;
    if (::ioctl(device, LOOP_CONFIGURE, &config) == 0) {
      fd_ = device;
      return;
    }
    const int err = errno;
    ::close(device);
    if (err != EBUSY) why_ = std::string("the loop device does not take the image: ") + std::strerror(err);
  }
  // The device's node, open; -1 with why_ said when it cannot be had.
  int OpenNode(int number, const std::filesystem::path& nodeFolder) {
    path_ = "/dev/loop" + std::to_string(number);
    int device = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
    if (device < 0 && errno == ENOENT) {
      path_ = nodeFolder / ("loop" + std::to_string(number));
      if (::mknod(path_.c_str(), S_IFBLK | 0600, ::makedev(7, static_cast<unsigned>(number))) == 0 || errno == EEXIST) {
        device = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
      }
    }
    if (device < 0) {
      why_ = "cannot open " + path_.string() + ": " + std::strerror(errno);
      path_.clear();
    }
    return device;
  }

  std::filesystem::path path_;
  int fd_ = -1;
  std::string why_;
};

}  // namespace zentrova::testing
