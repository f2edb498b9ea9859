/*
 * RangeFile opens a file once, learns its size by seeking to the end, and then serves reads
 * clamped to that size. FirstExistingFile picks the first candidate path that is a regular file.
 */
#include "database/details/file_range.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/platform_result.h"

namespace zentrova {

namespace fs = std::filesystem;

RangeFile::RangeFile(const fs::path& path) : name_(path.string()) {
  std::error_code ec;
  if (path.empty() || !fs::is_regular_file(path, ec)) return;
  exists_ = true;
  // errno is cleared so a value left by earlier calls is not reported. When opening fails without
  // setting errno, EACCES is reported instead.
  errno = 0;
  file_.open(path, std::ios::binary);
  if (!file_.is_open()) {
    fault_ = "cannot open " + name_ + ": " + platform::EnglishErrorWords(errno != 0 ? errno : EACCES);
    return;
  }
  file_.seekg(0, std::ios::end);
  std::streamoff end = file_.tellg();
  if (!file_ || end < 0) {
    fault_ = "cannot read " + name_;
    return;
  }
  size_ = static_cast<uint64_t>(end);
  open_ = true;
}

bool RangeFile::Read(uint64_t offset, uint64_t length, std::string& out) {
  if (!open_) return false;
  if (offset >= size_ || length == 0) return true;
  // Reads are clamped to the size found at open: offset 90 with length 20 on a 100-byte file reads
  // 10 bytes.
  uint64_t count = std::min(length, size_ - offset);
  // clear() resets the end-of-file and fail bits a previous read left set; otherwise the seek and
  // read would not run.
  file_.clear();
  file_.seekg(static_cast<std::streamoff>(offset));
  size_t before = out.size();
  out.resize(before + count);
  file_.read(out.data() + before, static_cast<std::streamsize>(count));
  // out is cut back to the bytes actually read, so a short read leaves no zero padding.
  auto got = static_cast<size_t>(std::max<std::streamsize>(file_.gcount(), 0));
  out.resize(before + got);
  if (file_.bad()) {
    fault_ = "cannot read " + name_;
    return false;
  }
  // A short read means the file shrank since it was opened: what is there is kept.
  return true;
}

fs::path FirstExistingFile(const std::vector<fs::path>& candidates) {
  std::error_code ec;
  for (const auto& path : candidates) {
    if (!path.empty() && fs::is_regular_file(path, ec)) return path;
  }
  return {};
}

}  // namespace zentrova
