#pragma once
// Count messages ("3 roms were found ...") read in the singular where the
// language takes it: a message is named by its plural id, and its singular is a
// text of its own.
#include <cstdint>

#include "texts/text_id.h"

namespace zentrova {

enum class UiLanguage;

// Whether `count` takes the singular in `language`: in English one alone, in
// French zero and one ("0 page a été écrite", gettext's plural=(n > 1)). A
// language file follows the English rule.
[[nodiscard]] bool TakesSingular(UiLanguage language, int64_t count);

// The singular id of `plural` when `count` takes the singular in `language`,
// else `plural`. An id without a singular serves every count.
[[nodiscard]] TextId CountTextId(UiLanguage language, int64_t count, TextId plural);

}  // namespace zentrova
