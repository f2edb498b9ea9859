/*
 * Lists the language choices and reads one back: an exact built-in name picks that language,
 * "Other..." picks English and asks for the template, and any other text names a language file.
 */
#include "texts/language_choice.h"

#include "platform/wildcard.h"
#include "texts/ui_text.h"

namespace zentrova {

std::vector<std::string> LanguageChoices(const std::filesystem::path& programFolder) {
  std::vector<std::string> choices{std::string(kChoiceEnglish), std::string(kChoiceFrench)};
  for (auto& name : platform::ListMatching(programFolder, "*.lng", platform::EntryKind::Files)) {
    // Dropping four characters removes the extension whatever its case: "German.LNG" gives
    // "German".
    choices.push_back(name.substr(0, name.size() - 4));
  }
  choices.emplace_back(kChoiceOther);
  return choices;
}

LanguageChoice ChooseLanguage(std::string_view text) {
  LanguageChoice choice;
  if (text == kChoiceFrench) {
    choice.uiLanguage = UiLanguage::French;
  } else if (text == kChoiceEnglish) {
    choice.uiLanguage = UiLanguage::English;
  } else if (text == kChoiceOther) {
    choice.uiLanguage = UiLanguage::English;
    choice.writeTemplate = true;
  } else {
    choice.uiLanguage = UiLanguage::LanguageFile;
    // ".lng" is added before the name is made plain: a typed "German" gives "German.lng".
    choice.lngFile = PlainLanguageFileName(std::string(text) + ".lng");
  }
  return choice;
}

}  // namespace zentrova
