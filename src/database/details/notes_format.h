#pragma once
// The user's notes file, as the menu panel writes it and the game details and
// the viewer read it: "NOTES.TXT" in the program folder (found without regard
// to case, also under "DataFiles"). A game's notes are the lines after the
// first line that holds its marker "[" rom "]" anywhere, up to the next line
// whose text, spaces before it aside, begins with "[" (or the file's end). The
// program writes comment lines that begin with ";", then each game as its entry
// line "[" rom "] " title followed by an empty line for the notes, every line
// ended by CR LF; a reader takes CR LF, LF and CR alike.
#include <string>
#include <string_view>

namespace zentrova::notes_format {

inline constexpr std::string_view kFileName = "NOTES.TXT";
// Where a reader looks when the program folder has none.
inline constexpr std::string_view kInDataFiles = "DataFiles/NOTES.TXT";
inline constexpr char kMarkerOpen = '[';
inline constexpr char kMarkerClose = ']';
inline constexpr std::string_view kLineEnd = "\r\n";

// "[" rom "]".
inline std::string Marker(std::string_view romName) {
  std::string marker;
  marker.reserve(romName.size() + 2);
  marker += kMarkerOpen;
  marker += romName;
  marker += kMarkerClose;
  return marker;
}

// "[" rom "] " title.
inline std::string EntryLine(std::string_view romName, std::string_view title) {
  std::string line = Marker(romName);
  line.reserve(line.size() + 1 + title.size());
  line += ' ';
  line += title;
  return line;
}

// A line (without its line end) that ends the notes before it.
inline bool BeginsBlock(std::string_view line) {
  const size_t first = line.find_first_not_of(' ');
  return first != std::string_view::npos && line[first] == kMarkerOpen;
}

}  // namespace zentrova::notes_format
