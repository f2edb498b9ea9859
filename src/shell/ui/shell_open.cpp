#include "shell/ui/shell_open.h"

#include "platform/desktop.h"

namespace zentrova {

namespace {
ShellOpenCapture* g_capture = nullptr;
}

ShellOpenCapture::ShellOpenCapture() : previous_(g_capture) { g_capture = this; }
ShellOpenCapture::~ShellOpenCapture() { g_capture = previous_; }

void ShellOpen(std::string_view target) {
  if (g_capture) {
    g_capture->opened_.emplace_back(target);
    return;
  }
  (void)platform::OpenWithDesktop(target);  // a page that does not open tells the user itself
}

}  // namespace zentrova
