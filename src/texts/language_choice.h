#pragma once
// The choices of the language list: the two built-in languages, the language
// files of the program folder, and "Other...", which writes the template.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "texts/ui_text.h"

namespace zentrova {

inline constexpr std::string_view kChoiceEnglish = "English";
inline constexpr std::string_view kChoiceFrench = "Français";
inline constexpr std::string_view kChoiceOther = "Other...";

// "English", "Français", then the name of each "*.lng" file of the folder (any
// case, sorted by name) without its last four characters, then "Other...".
// The file names keep their bytes; a missing folder lists no files.
std::vector<std::string> LanguageChoices(const std::filesystem::path& programFolder);

struct LanguageChoice {
  UiLanguage uiLanguage = UiLanguage::English;
  std::string lngFile;         // for a language file: a plain file name ending in ".lng"
  bool writeTemplate = false;  // "Other...": English, and the template is written
};

// What a text of the list, or one the user typed, chooses. The comparison is
// exact: "english" names the file "english.lng". A typed path is reduced to its
// plain file name in the program folder.
LanguageChoice ChooseLanguage(std::string_view text);

}  // namespace zentrova
