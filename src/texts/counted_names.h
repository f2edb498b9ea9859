#pragma once
// A count message followed by the first few of the names it counts, as one
// line: "2 archives already in the destination were replaced; the old ones are
// in the trash: dkong.zip, galaga.zip". The words come from the text table
// (UiText::ForCount: the singular where the language takes it); the names stay as given.
#include <cstddef>
#include <string>
#include <vector>

#include "texts/text_id.h"

namespace zentrova {

class UiText;

// How many names a line shows before "..." stands for the rest.
inline constexpr size_t kNamesShown = 5;

// The first kNamesShown of `names`, comma-separated, "..." standing for the rest.
[[nodiscard]] std::string FirstNames(const std::vector<std::string>& names);

// The line for `names` under the count message `plural`; "" when there are none.
[[nodiscard]] std::string CountedNamesLine(const UiText& texts, TextId plural, const std::vector<std::string>& names);

}  // namespace zentrova
