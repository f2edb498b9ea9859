/*
 * Finds a game's notes in the user's notes file. NotesInText scans any text for the first line
 * that holds the game's marker. UserNotesFile keeps the file's text, its line starts, and a map
 * from each bracketed name to the first line that holds it. It rebuilds these only when the path,
 * size or write time changes, so repeated lookups do not scan the file again. Notes uses the map,
 * and falls back to scanning the lines for rom names with brackets in them, which the map cannot
 * hold.
 */
#include "database/details/user_notes.h"

#include <optional>

#include "database/details/notes_format.h"
#include "platform/atomic_file.h"
#include "platform/regular_file.h"

namespace zentrova {

namespace fs = std::filesystem;

namespace {

constexpr char kOpen = notes_format::kMarkerOpen;
// The terminating NUL lets find_first_of take the array as a C string of the two brackets.
constexpr char kBrackets[] = {notes_format::kMarkerOpen, notes_format::kMarkerClose, '\0'};

// Start of every line and, last, the text's size.
std::vector<size_t> LineStarts(std::string_view text) {
  // A CR followed by LF is not a line end by itself. For example, "a\r\nb\n" gives {0, 3, 5}: two
  // lines and the size. An empty text gives {0, 0}, one empty line.
  std::vector<size_t> starts = {0};
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
      if (i + 1 < text.size()) starts.push_back(i + 1);
    }
  }
  starts.push_back(text.size());
  return starts;
}

// Line `n` without its line end.
std::string_view LineText(std::string_view text, const std::vector<size_t>& starts, size_t n) {
  std::string_view line = text.substr(starts[n], starts[n + 1] - starts[n]);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

std::string NotesAfter(std::string_view text, const std::vector<size_t>& starts, size_t markerLine) {
  size_t lineCount = starts.size() - 1;
  size_t from = markerLine + 1;
  size_t to = from;
  while (to < lineCount && !notes_format::BeginsBlock(LineText(text, starts, to))) ++to;
  if (to == from) return {};
  std::string_view notes = text.substr(starts[from], starts[to] - starts[from]);
  // The last line end belongs to no note.
  if (notes.ends_with("\r\n"))
    notes.remove_suffix(2);
  else if (notes.ends_with('\n') || notes.ends_with('\r'))
    notes.remove_suffix(1);
  return std::string(notes);
}

std::optional<size_t> ScanForMarker(std::string_view text, const std::vector<size_t>& starts,
                                    std::string_view romName) {
  const std::string marker = notes_format::Marker(romName);
  // The last start is the size sentinel, so it begins no line.
  for (size_t n = 0; n + 1 < starts.size(); ++n) {
    if (LineText(text, starts, n).find(marker) != std::string_view::npos) return n;
  }
  return std::nullopt;
}

}  // namespace

std::string NotesInText(std::string_view text, std::string_view romName) {
  auto starts = LineStarts(text);
  auto line = ScanForMarker(text, starts, romName);
  return line ? NotesAfter(text, starts, *line) : std::string();
}

bool UserNotesFile::Refresh(const fs::path& path, std::string& fault) {
  std::error_code ec;
  // A path that vanished or cannot be looked at gives no notes and sets no fault; only a failed
  // read sets one.
  uintmax_t size = fs::file_size(path, ec);
  if (ec) return false;
  fs::file_time_type time = fs::last_write_time(path, ec);
  if (ec) return false;
  if (loaded_ && path == path_ && size == size_ && time == time_) return true;

  // The flag is cleared before reading, so a failed read forces a full reload on the next call.
  loaded_ = false;
  platform::BoundedRead read = platform::ReadBoundedFile(path, platform::FileKind::kNotes);
  if (!read) {
    fault = read.error;
    return false;
  }
  text_ = std::move(*read.bytes);
  lineStarts_ = LineStarts(text_);
  markers_.clear();
  // Every marker with no bracket inside names a rom; the first line that holds
  // it wins.
  for (size_t n = 0; n + 1 < lineStarts_.size(); ++n) {
    std::string_view line = LineText(text_, lineStarts_, n);
    // An open bracket followed by another open bracket before any close is skipped, so "[[abc]"
    // records only "abc". This matches the substring search ScanForMarker does.
    for (size_t open = line.find(kOpen); open != std::string_view::npos; open = line.find(kOpen, open + 1)) {
      size_t next = line.find_first_of(kBrackets, open + 1);
      if (next == std::string_view::npos) break;
      if (line[next] == notes_format::kMarkerClose)
        markers_.try_emplace(std::string(line.substr(open + 1, next - open - 1)), n);
    }
  }
  path_ = path;
  size_ = size;
  time_ = time;
  loaded_ = true;
  return true;
}

std::string UserNotesFile::Notes(const fs::path& path, std::string_view romName, std::string& fault) {
  std::error_code ec;
  // A missing notes file gives empty notes and no fault.
  if (path.empty() || !fs::is_regular_file(path, ec)) return {};
  if (!Refresh(path, fault)) return {};
  if (romName.find_first_of(kBrackets) != std::string_view::npos) {
    auto line = ScanForMarker(text_, lineStarts_, romName);
    return line ? NotesAfter(text_, lineStarts_, *line) : std::string();
  }
  auto found = markers_.find(romName);
  return found == markers_.end() ? std::string() : NotesAfter(text_, lineStarts_, found->second);
}

}  // namespace zentrova
