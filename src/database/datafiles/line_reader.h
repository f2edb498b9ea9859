#pragma once
// Lines of a data file held whole in memory, with their real byte offsets. A line
// ends at LF, CR LF or a lone CR, each counted as the bytes it is; a final line
// without a break is a line too, and a final break adds no empty line. A UTF-8
// byte-order mark at the start is not part of the first line's text, but its three
// bytes count: the first line then begins at offset 3. No allocation.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/text_trim.h"

namespace zentrova {

struct TextLine {
  std::string_view text;  // without its line break
  uint64_t offset = 0;    // of the line's first byte of text
  uint64_t next = 0;      // just past the line break: the next line's offset
  uint64_t number = 0;    // 1-based
};

class LineReader {
 public:
  explicit LineReader(std::string_view bytes) : data_(bytes.data()), size_(bytes.size()) {
    if (size_ >= 3 && std::memcmp(data_, "\xEF\xBB\xBF", 3) == 0) pos_ = 3;
  }

  // The next line; false at the end of the bytes.
  bool Next(TextLine& line) {
    if (pos_ >= size_) return false;
    if (nextLf_ == kUnknown || nextLf_ < pos_) {
      const void* lf = std::memchr(data_ + pos_, '\n', size_ - pos_);
      nextLf_ = lf ? static_cast<size_t>(static_cast<const char*>(lf) - data_) : size_;
    }
    size_t textEnd = nextLf_;
    size_t next = nextLf_ < size_ ? nextLf_ + 1 : size_;
    if (const void* cr = std::memchr(data_ + pos_, '\r', nextLf_ - pos_)) {
      textEnd = static_cast<size_t>(static_cast<const char*>(cr) - data_);
      next = textEnd + 1 == nextLf_ && nextLf_ < size_ ? nextLf_ + 1 : textEnd + 1;
    }
    line.text = std::string_view(data_ + pos_, textEnd - pos_);
    line.offset = pos_;
    line.next = next;
    line.number = ++number_;
    pos_ = next;
    return true;
  }

  // Makes `line`, read before from this reader, the next line again.
  void Rewind(const TextLine& line) {
    pos_ = static_cast<size_t>(line.offset);
    number_ = line.number - 1;
    nextLf_ = kUnknown;
  }

  // Offset of the next line to be read (the size at the end).
  uint64_t Position() const { return pos_; }
  uint64_t Size() const { return size_; }

 private:
  const char* data_;
  size_t size_;
  size_t pos_ = 0;
  static constexpr size_t kUnknown = static_cast<size_t>(-1);
  size_t nextLf_ = kUnknown;  // the next LF at or after pos_; size_ for none
  uint64_t number_ = 0;

 public:
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;
};

// The data-file readers take blanks as the rest of the program does.
using platform::IsBlank;
using platform::TrimBlanks;

inline bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && std::memcmp(text.data(), prefix.data(), prefix.size()) == 0;
}

// Whether `text` holds `lowerNeedle` (lower-case ASCII) with ASCII letters of
// `text` compared without regard to case.
inline bool ContainsIgnoreCase(std::string_view text, std::string_view lowerNeedle) {
  if (lowerNeedle.empty()) return true;
  if (text.size() < lowerNeedle.size()) return false;
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  for (size_t i = 0; i + lowerNeedle.size() <= text.size(); ++i) {
    size_t k = 0;
    while (k < lowerNeedle.size() && lower(text[i + k]) == lowerNeedle[k]) ++k;
    if (k == lowerNeedle.size()) return true;
  }
  return false;
}

// Splits `text` at its first `separator`: the trimmed parts before and after.
// False (and nothing set) when `text` holds no separator.
inline bool SplitPair(std::string_view text, char separator, std::string_view& key, std::string_view& value) {
  size_t at = text.find(separator);
  if (at == std::string_view::npos) return false;
  key = TrimBlanks(text.substr(0, at));
  value = TrimBlanks(text.substr(at + 1));
  return true;
}

}  // namespace zentrova
