#include "export/page_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/atomic_file.h"
#include "platform/path_names.h"

namespace zentrova {

namespace fs = std::filesystem;

namespace {

enum class Linked { Done, Exists, Unsupported, Failed };

// Where a page goes: `name` looked up from `at` (a folder, or AT_FDCWD for a
// path), `folder` the page's folder looked up the same way, `shown` the page's
// path for messages.
struct PagePlace {
  int at;
  const char* folder;
  const char* name;
  const fs::path& shown;
};

// A new page written into a nameless file of its folder, which gets its name
// only once it is whole: one directory entry instead of a temporary name and a
// rename. A page that exists, a file system without nameless files or no /proc
// leave the work to the temporary file and rename.
Linked WriteNewPage(const PagePlace& place, std::string_view text, int& err) {
  int fd = ::openat(place.at, place.folder, O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0) return Linked::Unsupported;
  bool written = platform::WriteAll(fd, text.data(), text.size());
  err = errno;
  Linked result = Linked::Failed;
  if (written) {
    std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), place.at, place.name, AT_SYMLINK_FOLLOW) == 0)
      result = Linked::Done;
    else
      result = errno == EEXIST ? Linked::Exists : Linked::Unsupported;
  }
  if (::close(fd) != 0 && result == Linked::Done) {
    // A late write error: no page rather than a broken one.
    err = errno;
    ::unlinkat(place.at, place.name, 0);
    result = Linked::Failed;
  }
  return result;
}

std::string WritePage(const PagePlace& place, std::string_view text) {
  int err = 0;
  switch (WriteNewPage(place, text, err)) {
    case Linked::Done:
      return {};
    case Linked::Failed:
      return "cannot write " + place.shown.string() + ": " + std::strerror(err);
    case Linked::Exists:
    case Linked::Unsupported:
      break;
  }
  std::string temp = std::string(place.name) + ".tmp~";
  int fd = ::openat(place.at, temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return "cannot create " + place.shown.string() + ".tmp~: " + std::strerror(errno);
  bool written = platform::WriteAll(fd, text.data(), text.size());
  err = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    err = errno;
  }
  if (!written || ::renameat(place.at, temp.c_str(), place.at, place.name) != 0) {
    if (written) err = errno;
    ::unlinkat(place.at, temp.c_str(), 0);
    return "cannot write " + place.shown.string() + ": " + std::strerror(err);
  }
  return {};
}

}  // namespace

std::string WritePageFile(const fs::path& target, std::string_view text) {
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  return WritePage({AT_FDCWD, folder.c_str(), target.c_str(), target}, text);
}

PageFolder::PageFolder(fs::path folder) : path_(std::move(folder)) {
  fd_ = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) openError_ = errno;
}

PageFolder::~PageFolder() {
  if (fd_ >= 0) ::close(fd_);
}

std::string PageFolder::Write(std::string_view name, std::string_view text) {
  const fs::path shown = path_ / name;
  if (!platform::IsPlainFileName(name)) return "cannot write " + shown.string() + ": not a plain file name";
  if (fd_ < 0) return "cannot write " + shown.string() + ": " + std::strerror(openError_);
  const std::string plain(name);
  return WritePage({fd_, ".", plain.c_str(), shown}, text);
}

}  // namespace zentrova
