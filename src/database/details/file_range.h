#pragma once
// A file opened for reading stretches of bytes at offsets that an index stored:
// the list file, the history, command and mameinfo files. An offset is checked
// against the file's size before anything is read.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace zentrova {

class RangeFile {
 public:
  // Opens `path` for reading. No file there (or a folder) is no fault: exists()
  // is false. A file that is there but cannot be opened sets fault().
  explicit RangeFile(const std::filesystem::path& path);
  RangeFile(const RangeFile&) = delete;
  RangeFile& operator=(const RangeFile&) = delete;

  bool exists() const { return exists_; }
  bool ok() const { return open_; }
  uint64_t size() const { return size_; }
  // Why the file could not be opened or read; empty while all is well.
  const std::string& fault() const { return fault_; }

  // Appends to `out` the bytes from `offset` on, at most `length` of them: fewer
  // at the end of the file, none from an offset at or past its end. False (and
  // fault() set) when reading fails.
  bool Read(uint64_t offset, uint64_t length, std::string& out);

 private:
  std::ifstream file_;
  bool open_ = false;
  bool exists_ = false;
  uint64_t size_ = 0;
  std::string fault_;
  std::string name_;
};

// The first path of `candidates` that names an existing regular file; empty when none does.
std::filesystem::path FirstExistingFile(const std::vector<std::filesystem::path>& candidates);

}  // namespace zentrova
