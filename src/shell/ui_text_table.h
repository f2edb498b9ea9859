#pragma once
#include <string_view>

namespace zentrova {

inline constexpr int kUiTextCount = 480;

// The built-in text of entry `index` (1..480) in `language` (0 French, else
// English); empty outside the table.
std::string_view BuiltInUiText(int language, int index);

}  // namespace zentrova
