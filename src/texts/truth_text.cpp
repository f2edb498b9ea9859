/*
 * Picks the built-in word for a truth value: French for setting 0, English for any other.
 */
#include "texts/truth_text.h"

#include "texts/text_id.h"
#include "texts/ui_text_table.h"

namespace zentrova {

std::string_view TruthText(bool value, int language) {
  return BuiltInUiText(language == 0 ? 0 : 1, static_cast<int>(value ? TextId::TruthTrue : TextId::TruthFalse));
}

}  // namespace zentrova
