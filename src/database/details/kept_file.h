#pragma once
// A file the details reader keeps open from one game to the next: the list file
// and the history, command and mameinfo files. Before each use the path is
// looked at again, and the file is opened anew when the path names another file
// or the file's size or modification time changed, so a data file replaced
// between two games is read as it is now. Stretches are read with pread, an
// offset checked against the size first.
#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace zentrova {

class KeptFile {
 public:
  KeptFile() = default;
  ~KeptFile();
  KeptFile(const KeptFile&) = delete;
  KeptFile& operator=(const KeptFile&) = delete;

  // Makes the file at `path` ready to read. No file there (or a folder) is no
  // fault: exists() is false. A file that is there but cannot be opened sets
  // fault().
  void Use(const std::filesystem::path& path);
  // The same for the first path of `candidates` that names a regular file;
  // returns that path, empty when none does.
  std::filesystem::path UseFirst(const std::vector<std::filesystem::path>& candidates);

  bool exists() const { return exists_; }
  bool ok() const { return fd_ >= 0; }
  uint64_t size() const { return size_; }
  // Why the file could not be opened or read; empty while all is well.
  const std::string& fault() const { return fault_; }

  // Appends to `out` the bytes from `offset` on, at most `length` of them: fewer
  // at the end of the file, none from an offset at or past its end. False (and
  // fault() set) when reading fails.
  [[nodiscard]] bool Read(uint64_t offset, uint64_t length, std::string& out);

 private:
  struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    uint64_t size = 0;
    timespec modified{};
  };
  void UseExisting(const std::filesystem::path& path, const Identity& seen);
  void Close();

  std::filesystem::path path_;
  int fd_ = -1;
  Identity identity_;
  bool exists_ = false;
  uint64_t size_ = 0;
  std::string fault_;
};

}  // namespace zentrova
