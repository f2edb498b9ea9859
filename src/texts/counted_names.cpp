/*
 * Builds one line: the count, its message chosen by UiText::ForCount, and the first names.
 */
#include "texts/counted_names.h"

#include "texts/ui_text.h"

namespace zentrova {

std::string FirstNames(const std::vector<std::string>& names) {
  std::string listed;
  for (size_t i = 0; i < names.size() && i < kNamesShown; ++i) listed += (i ? ", " : "") + names[i];
  // Seven names give "a, b, c, d, e, ..."; exactly five give no "...".
  if (names.size() > kNamesShown) listed += ", ...";
  return listed;
}

std::string CountedNamesLine(const UiText& texts, TextId plural, const std::vector<std::string>& names) {
  if (names.empty()) return {};
  const auto count = static_cast<int64_t>(names.size());
  // No space is put between the number and the message; the space before the names is added here.
  return std::to_string(count) + texts.ForCount(count, plural) + " " + FirstNames(names);
}

}  // namespace zentrova
