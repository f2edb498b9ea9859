#pragma once
// The viewer's log "Zvette.Log.txt" in its folder: only ever appended to. The
// first message of a run comes after one line of the date, " - " and the time,
// in the system's formats; every message is one line (CR LF). A log that cannot
// be written loses the message: the viewer shows no message boxes, so it has no
// one else to tell (the message still goes to standard error).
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
