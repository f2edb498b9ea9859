#pragma once
// The interface texts of a language as the program has them built in, with no
// language file: what the wording tests compare against.
#include "settings/settings_store.h"
#include "texts/ui_text.h"

namespace zentrova::testing {

inline UiText BuiltInTexts(UiLanguage language) {
  UiText texts;
  texts.language = language;
  texts.LoadLanguage({}, SettingsStore("none.inf", nullptr), nullptr);
  return texts;
}

}  // namespace zentrova::testing
