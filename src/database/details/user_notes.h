#pragma once
// Reads the user's notes file (its format: notes_format.h). A rom's notes keep
// their bytes and their own line ends, except that the last line end of the
// notes is dropped.
//
// UserNotesFile reads a notes file once and indexes its markers, so a lookup
// reads only the rom's own lines; it reads the file again only when its size or
// modification time changed, or another file is asked for.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zentrova {

// The notes of `romName` in the text of a notes file (a plain front-to-back scan).
std::string NotesInText(std::string_view text, std::string_view romName);

class UserNotesFile {
 public:
  // The notes of `romName` in the file at `path`: empty when the file or the
  // marker is missing. When the file is there but cannot be read, `fault`
  // receives why and the result is empty.
  std::string Notes(const std::filesystem::path& path, std::string_view romName, std::string& fault);

 private:
  bool Refresh(const std::filesystem::path& path, std::string& fault);

  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };

  std::filesystem::path path_;
  bool loaded_ = false;
  uintmax_t size_ = 0;
  std::filesystem::file_time_type time_{};
  std::string text_;
  std::vector<size_t> lineStarts_;  // and the text's size at the end
  // Bracket-free names to the first line that holds their marker.
  std::unordered_map<std::string, uint32_t, StringHash, std::equal_to<>> markers_;
};

}  // namespace zentrova
