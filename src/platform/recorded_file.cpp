#include "platform/recorded_file.h"

#include <fcntl.h>

#include <cerrno>

#include "platform/file_identity.h"

namespace zentrova::platform {

void (*test_seam::atTemporaryStep)(test_seam::TemporaryStep step, const std::string& name) = nullptr;

namespace {

constexpr int kNameAttempts = 100;

void Reach(test_seam::TemporaryStep step, const std::string& name) {
  if (test_seam::atTemporaryStep) test_seam::atTemporaryStep(step, name);
}

// Creates the new file `name` in `folderFd`: its descriptor, or -1 with errno set.
int CreateAt(int folderFd, const std::string& name, mode_t mode) {
  Reach(test_seam::TemporaryStep::kCreating, name);
  const int fd = ::openat(folderFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd >= 0) Reach(test_seam::TemporaryStep::kCreated, name);
  return fd;
}

}  // namespace

RecordedFile MakeRecordedFileAt(int folderFd, std::string_view targetName, TemporaryKind kind, mode_t mode) {
  RecordedFile file;
  file.err = EEXIST;
  for (int attempt = 0; attempt < kNameAttempts && file.err == EEXIST; ++attempt) {
    file.name = TemporaryName(targetName, kind);
    file.record = RecordMakingAt(folderFd, file.name);  // before the file exists: a kill never leaves it unnamed
    if (file.record.error() != 0) {
      file.err = file.record.error();
      file.notRecorded = true;
      file.record.Done();
      return file;
    }
    file.fd = OwnedFd(CreateAt(folderFd, file.name, mode));
    file.err = file.fd ? 0 : errno;
  }
  if (!file.fd) {
    file.record.Done();
    return file;
  }
  if (::fstat(file.fd.get(), &file.made) == 0 && file.record.Made(file.made)) return file;
  // Not known by the record, it goes before anything is written into it.
  file.err = file.record.error() != 0 ? file.record.error() : errno;
  file.notRecorded = true;
  file.fd = OwnedFd();
  (void)RemoveOwnFileAt(folderFd, file.name, file.made);
  file.record.Done();
  return file;
}

}  // namespace zentrova::platform
