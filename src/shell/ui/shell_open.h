#pragma once
// Pages and files the user asked to see open with the desktop's opener. The
// opener's own failures (no browser, a missing file) are not the program's to
// report. Tests capture the requests instead of starting anything.
#include <string>
#include <string_view>
#include <vector>

namespace zentrova {

void ShellOpen(std::string_view target);

// While alive, ShellOpen only records its targets.
class ShellOpenCapture {
 public:
  ShellOpenCapture();
  ~ShellOpenCapture();
  ShellOpenCapture(const ShellOpenCapture&) = delete;
  ShellOpenCapture& operator=(const ShellOpenCapture&) = delete;
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  friend void ShellOpen(std::string_view target);
  std::vector<std::string> opened_;
  ShellOpenCapture* previous_;
};

}  // namespace zentrova
