#pragma once
// Pages and files the user asked to see open with the desktop's opener
// (xdg-open). A refused target, a missing opener and an opener that ends with an
// error are told to the user, naming the page or file, in the interface
// language. Tests capture the requests instead of starting anything.
#include <string>
#include <string_view>
#include <vector>

namespace zentrova {

class UiText;

void ShellOpen(std::string_view target);

// The texts whose language ShellOpen's messages speak (the program's, which may
// change language while it runs); without any, English.
void SetShellOpenTexts(const UiText* texts);

// The program that opens pages and files; tests name a stand-in.
inline constexpr const char* kDesktopOpener = "xdg-open";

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
