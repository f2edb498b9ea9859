/*
 * Writes generated pages through AtomicFileWriter with one shared set of options. Those options
 * give mode 0666, replace an existing file, leave flushing to the system, and use a nameless file
 * for new pages. WritePageFile takes a full path. PageFolder opens its folder once and writes each
 * page by name against that descriptor.
 */
#include "export/page_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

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

platform::PlatformResult Written(platform::AtomicFileWriter& writer, std::string_view text) {
  writer.Write(text);
  return writer.Commit();
}

}  // namespace

platform::PlatformResult WritePageFile(const fs::path& target, std::string_view text) {
  platform::AtomicFileWriter writer(target, kPageOptions);
  return Written(writer, text);
}

PageFolder::PageFolder(fs::path folder) : path_(std::move(folder)) {
  // A failed open is not fatal here. errno is kept so each later Write reports it against that
  // page's path.
  fd_ = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) openError_ = errno;
}

PageFolder::~PageFolder() {
  if (fd_ >= 0) ::close(fd_);
}

platform::PlatformResult PageFolder::Write(std::string_view name, std::string_view text) {
  const fs::path shown = path_ / name;
  // A name IsPlainFileName rejects is refused before the folder descriptor is touched.
  if (!platform::IsPlainFileName(name)) return platform::KindFailure(platform::FailureKind::WriteNotPlainName, shown);
  if (fd_ < 0) return platform::ErrnoFailure(platform::FailureKind::Write, shown, openError_);
  // The descriptor and the bare name do the writing. The joined path goes along as well, the same
  // one the refusals above report.
  platform::AtomicFileWriter writer(fd_, std::string(name), kPageOptions, shown);
  return Written(writer, text);
}

}  // namespace zentrova
