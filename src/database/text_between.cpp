/*
 * Extracts the text between two marks, and empties the input when they frame nothing.
 */
#include "database/text_between.h"

namespace zentrova {

std::string TextBetween(std::string& text, std::string_view openMark, std::string_view closeMark) {
  size_t open = text.find(openMark);
  size_t close = text.rfind(closeMark);
  if (open != std::string::npos) {
    size_t start = open + openMark.size();
    // A closeMark met only before the end of openMark, as ">" in "<a>", empties the text.
    if (close != std::string::npos && close >= start) return text.substr(start, close - start);
  }
  text.clear();
  return {};
}

}  // namespace zentrova
