#include "texts/counted_names.h"

#include "texts/ui_text.h"

namespace zentrova {

std::string CountedNamesLine(const UiText& texts, TextId plural, const std::vector<std::string>& names) {
  if (names.empty()) return {};
  std::string line = std::to_string(names.size()) + texts.ForCount(static_cast<int64_t>(names.size()), plural);
  for (size_t i = 0; i < names.size() && i < kNamesShown; ++i) line += (i ? ", " : " ") + names[i];
  if (names.size() > kNamesShown) line += ", ...";
  return line;
}

}  // namespace zentrova
