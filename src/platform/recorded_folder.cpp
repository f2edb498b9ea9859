#include "platform/recorded_folder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "platform/file_identity.h"
#include "platform/owned_fd.h"
#include "platform/random_hex.h"
#include "platform/temporary_name.h"

namespace zentrova::platform {

namespace fs = std::filesystem;

namespace {

constexpr int kNameAttempts = 100;
constexpr size_t kTagLength = 6;  // as mkdtemp's "XXXXXX"

// Gives up the folder `record` could not take (errno set to why), or that could not be made.
bool Refused(RecordedItem& record, int err) {
  record.Done();
  errno = err;
  return false;
}

// Gives up a folder that was made but can be neither identified nor removed:
// its making line stays for a later start to prove it by (errno set to why).
bool LeftForALaterStart(RecordedItem& record, int err) {
  record.LeaveForALaterStart();
  errno = err;
  return false;
}

// Makes `folder`, entered by `enter` before it exists and known by its device
// and inode before anything goes into it.
bool MakeFolderEntered(const fs::path& folder, mode_t mode, RecordedItem& record,
                       RecordedItem (*enter)(const fs::path&)) {
  record = enter(folder);
  if (record.error() != 0) return Refused(record, record.error());
  if (::mkdir(folder.c_str(), mode) != 0) return Refused(record, errno);
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0) return LeftForALaterStart(record, errno);
  if (record.Made(st)) return true;
  const int err = record.error();
  const fs::path parentPath = folder.has_parent_path() ? folder.parent_path() : fs::path(".");
  OwnedFd parent(::open(parentPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (parent && !RemoveOwnEmptyFolderAt(parent.get(), folder.filename().string(), st) &&
      HoldsItemAt(parent.get(), folder.filename().string(), st)) {
    return LeftForALaterStart(record, err);  // something went into it meanwhile
  }
  return Refused(record, err);
}

}  // namespace

bool MakeRecordedFolder(const fs::path& folder, mode_t mode, RecordedItem& record) {
  return MakeFolderEntered(folder, mode, record, RecordMaking);
}

bool MakeRecordedHolder(const fs::path& folder, RecordedItem& record) {
  return MakeFolderEntered(folder, 0777, record, RecordHolderMaking);
}

fs::path MakeRecordedWorkFolder(const fs::path& parent, RecordedItem& record) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    // Drawn anew for each folder, in a forked child too: a name no other program takes first on purpose.
    const fs::path folder = parent / (kPrivateFolderPrefix + HexDigits(RandomBits(), kTagLength));
    if (MakeRecordedFolder(folder, 0700, record)) {
      (void)::chmod(folder.c_str(), 0700);  // whatever the umask let through
      return folder;
    }
    if (errno != EEXIST) return {};
  }
  return {};
}

}  // namespace zentrova::platform
