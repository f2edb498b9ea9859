#pragma once
// Where a layout run reports: the running log in its window (texts of the
// chosen language), the activity log (fixed English lines) and the progress
// window's line that says what is being done. Any of them may be empty.
#include <functional>
#include <string>

namespace zentrova {

struct LayoutRunOutput {
  std::function<void(const std::string& line)> show;
  std::function<void(const std::string& line)> log;
  std::function<void(const std::string& text)> status;

  void Show(const std::string& line) const {
    if (show) show(line);
  }
  void Log(const std::string& line) const {
    if (log) log(line);
  }
  void Status(const std::string& text) const {
    if (status) status(text);
  }
};

}  // namespace zentrova
