#include "platform/recorded_folder.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "platform/owned_fd.h"
#include "platform/put_in_place_at.h"
#include "platform/temporary_name.h"

namespace zentrova::platform {

namespace fs = std::filesystem;

namespace {

constexpr int kNameAttempts = 100;
constexpr char kTagLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t kTagLength = 6;  // as mkdtemp's "XXXXXX"

// Six letters or digits no one can foresee: a name no other program takes first on purpose.
std::string RandomTag() {
  unsigned char bytes[kTagLength] = {};
  if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) return {};
  std::string tag;
  for (unsigned char byte : bytes) tag += kTagLetters[byte % (sizeof kTagLetters - 1)];
  return tag;
}

// Gives up the folder `record` could not take (errno set to why), or that could not be made.
bool Refused(RecordedItem& record, int err) {
  record.Done();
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
  if (::lstat(folder.c_str(), &st) != 0) return Refused(record, errno);  // it stays named by its making
  if (record.Made(st)) return true;
  const int err = record.error();
  const fs::path parentPath = folder.has_parent_path() ? folder.parent_path() : fs::path(".");
  if (OwnedFd parent(::open(parentPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); parent) {
    (void)RemoveOwnEmptyFolderAt(parent.get(), folder.filename().string(), st);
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
    const std::string tag = RandomTag();
    if (tag.empty()) return {};
    const fs::path folder = parent / (kPrivateFolderPrefix + tag);
    if (MakeRecordedFolder(folder, 0700, record)) {
      (void)::chmod(folder.c_str(), 0700);  // whatever the umask let through
      return folder;
    }
    if (errno != EEXIST) return {};
  }
  return {};
}

}  // namespace zentrova::platform
