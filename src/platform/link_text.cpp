/*
 * Reads a link's text into a buffer that starts at 256 bytes and doubles until readlinkat fills
 * less than all of it, since a full buffer may mean the text was cut short.
 */
#include "platform/link_text.h"

#include <unistd.h>

namespace zentrova::platform {

std::optional<std::string> LinkTextAt(int folderFd, const std::string& name) {
  std::string text(256, '\0');
  for (;;) {
    ssize_t n = ::readlinkat(folderFd, name.c_str(), text.data(), text.size());
    if (n < 0) return std::nullopt;
    if (static_cast<size_t>(n) < text.size()) {
      text.resize(static_cast<size_t>(n));
      return text;
    }
    text.resize(text.size() * 2);
  }
}

}  // namespace zentrova::platform
