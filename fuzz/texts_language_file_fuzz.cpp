// A ".lng" language file of any bytes over the built-in texts, and language file
// names from the user: the table keeps its 473 entries and a name is plain.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "texts/ui_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  zentrova::UiText texts;
  size_t entries = texts.UiStrings().size();
  int read = texts.OverlayLanguageFile(input);
  if (read < 0 || texts.UiStrings().size() != entries) std::abort();
  if (!texts.Entry(0).empty() || !texts.Entry(474).empty()) std::abort();
  std::string name = zentrova::PlainLanguageFileName(input);
  if (!name.empty() &&
      (name.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos || name == "." || name == "..")) {
    std::abort();
  }
  return 0;
}
