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

constexpr platform::WriteOptions kPageOptions{.mode = 0666,
                                              .old = platform::OldFile::kReplace,
                                              .durability = platform::Durability::kLeftToSystem,
                                              .namelessWhenNew = true,
                                              .kind = platform::TemporaryKind::kTmp};

std::string Written(platform::AtomicFileWriter& writer, std::string_view text) {
  writer.Write(text);
  return writer.Commit().error;
}

}  // namespace

std::string WritePageFile(const fs::path& target, std::string_view text) {
  platform::AtomicFileWriter writer(target, kPageOptions);
  return Written(writer, text);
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
  platform::AtomicFileWriter writer(fd_, std::string(name), kPageOptions, shown);
  return Written(writer, text);
}

}  // namespace zentrova
