#pragma once
// The folder that entries are extracted into. Folders below it are walked and
// made one component at a time relative to an open folder, and a component that
// is a link is refused, so nothing lands outside the destination. Each entry is
// written to a temporary file in its folder and takes its name only once it
// checked out: a bad entry never destroys the file it would replace, and a file
// with other bytes that it does replace is kept in the trash first.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/atomic_file.h"

namespace zentrova::zip {

class Destination {
 public:
  Destination() = default;
  ~Destination();
  Destination(const Destination&) = delete;
  Destination& operator=(const Destination&) = delete;

  // Opens the destination, creating it and its missing parents (the caller's own
  // path, so links in it are followed). Returns the errno, 0 on success.
  int Open(const std::string& folder);

  // The folder `folders` below the destination, made when `create`; -1 with errno
  // set when a component is missing, is not a folder, or is a link. The returned
  // descriptor stays owned by the Destination.
  int Folder(const std::vector<std::string>& folders, bool create);

 private:
  void Forget();

  int root_ = -1;
  // The last folder opened, kept for the next entry of the same folder.
  std::vector<std::string> lastFolders_;
  int lastFd_ = -1;
};

// One entry's file while it is written: the layer's AtomicFileWriter inside
// the entry's open folder, left to the system's writeback as unzip leaves what
// it extracts (a file it replaces is in the trash).
class EntryFile {
 public:
  EntryFile() = default;
  EntryFile(const EntryFile&) = delete;
  EntryFile& operator=(const EntryFile&) = delete;

  // Creates a temporary file in `folderFd` for the entry `name`; the errno, 0 on
  // success. `folderFd` must stay open until Commit or Abandon.
  int Create(int folderFd, std::string_view name);
  // False once a write failed (failure() says why).
  bool Write(const char* data, size_t size);

  // KeptOld: done, and what stood at the name (a file with other bytes, or a
  // link) is in the trash. CannotReplace: something stood there and could not be
  // kept (failure() says why); it is left as it was.
  enum class [[nodiscard]] CommitResult{Done, KeptOld, CannotReplace, Failed};
  // Sets the modification time (when `mtime` is not -1) and gives the file its
  // name by the keep-in-trash rule (PutItemInPlaceAt), links not followed; an old
  // file with the same bytes is left as it is, and a replaced regular file
  // passes its permissions on.
  CommitResult Commit(std::time_t mtime);
  void Abandon();
  // Why the last Create, Write or Commit failed, when it can say; empty otherwise.
  const platform::PlatformFailure& failure() const { return failure_; }

 private:
  int folderFd_ = -1;
  std::string name_;
  std::optional<platform::AtomicFileWriter> writer_;
  platform::PlatformFailure failure_;
};

// True when `name` exists in `folderFd` (as anything, links not followed).
bool ExistsIn(int folderFd, std::string_view name);

}  // namespace zentrova::zip
