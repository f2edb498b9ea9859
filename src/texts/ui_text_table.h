#pragma once
#include <string_view>

namespace zentrova {

// The entries that ".lng" files address, by their order in the file.
inline constexpr int kUiTextCount = 473;
// Every built-in entry: the table above, then the program's own texts, which a
// language file never reaches (they stay English under one).
inline constexpr int kBuiltInTextCount = 758;

// The built-in text of entry `index` (1..kBuiltInTextCount) in `language` (0
// French, else English); empty outside.
std::string_view BuiltInUiText(int language, int index);

}  // namespace zentrova
