#pragma once
#include <string_view>

namespace zentrova {

inline constexpr int kUiTextCount = 479;

// The built-in text of entry `index` (1..479) in `language` (0 French, else
// English); empty outside the table.
std::string_view BuiltInUiText(int language, int index);

}  // namespace zentrova
