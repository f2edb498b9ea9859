#pragma once
// The viewer's log "Zvette.Log.txt" in its folder: only ever appended to. The
// first message of a run comes after one line of the date, " - " and the time,
// in the system's formats; every message is one line (CR LF). The viewer shows
// no message boxes, so each message also goes to standard error, where one who
// started it from a terminal sees it (and where it survives a log that cannot be
// written).
#include <filesystem>
#include <string>
#include <string_view>

namespace zentrova::viewer {

class ViewerLog {
 public:
  explicit ViewerLog(std::filesystem::path file) : file_(std::move(file)) {}

  // Appends `text` as one line; false when the log could not be written.
  bool Write(std::string_view text);
  // "ERROR " + letter + " - " + number, with what went wrong after it.
  bool WriteError(char letter, int number, std::string_view what = {});

  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  bool dated_ = false;
};

}  // namespace zentrova::viewer
