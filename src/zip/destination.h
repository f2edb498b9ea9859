#pragma once
// The folder that entries are extracted into. Folders below it are walked and
// made one component at a time relative to an open folder, and a component that
// is a link is refused, so nothing lands outside the destination. Each entry is
// written to a temporary file in its folder and takes its name only once it
// checked out: a bad entry never destroys the file it would replace, and a file
// with other bytes that it does replace is kept in the trash first.
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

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

// One entry's file while it is written.
class EntryFile {
 public:
  EntryFile() = default;
  ~EntryFile() { Abandon(); }
  EntryFile(const EntryFile&) = delete;
  EntryFile& operator=(const EntryFile&) = delete;

  // Creates a temporary file in `folderFd`; the errno, 0 on success.
  int Create(int folderFd);
  bool Write(const char* data, size_t size);

  // KeptOld: done, and what stood at the name (a file with other bytes, or a
  // link) is in the trash. CannotReplace: something stood there and could not be
  // kept (error() says why); it is left as it was.
  enum class [[nodiscard]] CommitResult { Done, KeptOld, CannotReplace, Failed };
  // Sets the modification time (when `mtime` is not -1) and gives the file the
  // name `name` by the keep-in-trash rule (PutInPlaceAt), links not followed; an
  // old file with the same bytes is left as it is. Replacing an existing file is
  // flushed to disk first; a replaced regular file passes its permissions on.
  CommitResult Commit(std::string_view name, std::time_t mtime);
  void Abandon();
  // Why the last Commit failed, when it can say; empty otherwise.
  const std::string& error() const { return error_; }

 private:
  bool Flush();

  int folderFd_ = -1;
  int fd_ = -1;
  std::string tempName_;
  std::string buffer_;
  std::string error_;
  bool failed_ = false;
};

// True when `name` exists in `folderFd` (as anything, links not followed).
bool ExistsIn(int folderFd, std::string_view name);

}  // namespace zentrova::zip
