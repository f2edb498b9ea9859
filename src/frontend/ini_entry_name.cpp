/*
 * Decides whether a name fits on one INI entry line and words the note that counts and quotes the
 * names left out for not fitting.
 */
#include "frontend/ini_entry_name.h"

#include <algorithm>

#include "texts/count_text.h"
#include "texts/ui_text.h"

namespace zentrova {

namespace {

// A byte below 0x20 (CR and LF among them) or DEL.
bool IsControlByte(char c) {
  auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

bool HoldsControlByte(std::string_view text) { return std::any_of(text.begin(), text.end(), IsControlByte); }

}  // namespace

bool IsIniEntryName(std::string_view name) {
  // Refuses an empty name, any control byte and "=" anywhere; then neither end may be a space or
  // tab, and the first byte may not open a section or a comment. So "pac man" passes, while "
  // pac", "a=b" and ";x" do not.
  if (name.empty() || HoldsControlByte(name) || name.find('=') != std::string_view::npos) return false;
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  char first = name.front();
  return first != '[' && first != ';' && first != '#' && !blank(first) && !blank(name.back());
}

std::string IniLeftOutNote(UiLanguage language, const std::vector<std::string>& leftOut) {
  constexpr size_t kNamesShown = 5;
  if (leftOut.empty()) return {};
  // The note is the count, then the counted text chosen for that count, then at most five quoted
  // names: seven names end in ", ...", three end in ".".
  const auto count = static_cast<int64_t>(leftOut.size());
  std::string note = std::to_string(count);
  note += BuiltInText(language, CountTextId(language, count, TextId::NamesLeftOutIniMisread));
  for (size_t i = 0; i < leftOut.size() && i < kNamesShown; ++i) {
    std::string shown = leftOut[i];
    // Control bytes are replaced in a copy, so the note stays one line while leftOut keeps the
    // real names.
    std::replace_if(shown.begin(), shown.end(), IsControlByte, '?');
    note += (i == 0 ? " \"" : ", \"") + shown + "\"";
  }
  return note + (leftOut.size() > kNamesShown ? ", ..." : ".");
}

}  // namespace zentrova
