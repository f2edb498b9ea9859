#pragma once
// The interface texts of the main program, in French, in English, or in English
// with its first 473 entries overlaid by a user's ".lng" file from the program folder.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "texts/count_text.h"
#include "texts/text_id.h"
#include "texts/ui_text_table.h"

namespace zentrova {

class ErrorReporter;
class SettingsStore;

// The interface language. The numbers are the ones the setting kLanguage keeps.
enum class UiLanguage {
  French = 0,
  English = 1,
  LanguageFile = 2,  // English overlaid by the language file `UiText::LngFile`
};

// The setting's number of a language, and the language of a number. A number
// outside 0..2 is kept as it is (and written back so); the texts take it as English.
constexpr int LanguageNumber(UiLanguage language) { return static_cast<int>(language); }
constexpr UiLanguage LanguageFromNumber(int number) { return static_cast<UiLanguage>(number); }

class UiText {
 public:
  UiLanguage language = UiLanguage::English;
  // The language file's plain name ("German.lng") in the program folder; filled
  // from the setting kLanguageFile when empty.
  std::string LngFile;

  UiText();

  // The text of `id`; "|" stands for a line break.
  const std::string& operator()(TextId id) const;
  // The text that follows a count of `count` in the message `plural`: its
  // singular where the language takes it (CountTextId). A language file's own plural is kept over an
  // English singular, so its interface stays in one language.
  const std::string& ForCount(int64_t count, TextId plural) const;
  // The text with every "|" turned into a line break, for message boxes.
  std::string Multiline(TextId id) const;
  // Entry 1..473 by its place in the table and in ".lng" files ("" outside);
  // the program's own texts after them are reached by their ids only.
  const std::string& Entry(int index) const;

  // Rebuilds the table from the built-in set of `language` and, for a language
  // file, the file. A language numbered outside 0..2 falls back to English.
  void LoadLanguage(const std::filesystem::path& programFolder, const SettingsStore& settings, ErrorReporter* reporter);

  // Overlays entries from the bytes of a ".lng" file; returns how many were read.
  int OverlayLanguageFile(std::string_view bytes);

  const std::vector<std::string>& UiStrings() const { return strings_; }

 private:
  std::vector<std::string> strings_;
};

// The built-in English text of `id`: the activity log is written in English
// whatever the interface language.
inline std::string_view EnglishText(TextId id) {
  return BuiltInUiText(LanguageNumber(UiLanguage::English), static_cast<int>(id));
}

// The built-in English text that follows a count of `count` in the message
// `plural`, for the activity log.
inline std::string_view EnglishCountText(int64_t count, TextId plural) {
  return EnglishText(CountTextId(UiLanguage::English, count, plural));
}

// The built-in text of `id` in `language`: French for French, English for any
// other (a language file never reaches the program's own texts).
inline std::string_view BuiltInText(UiLanguage language, TextId id) {
  return BuiltInUiText(
      language == UiLanguage::French ? LanguageNumber(UiLanguage::French) : LanguageNumber(UiLanguage::English),
      static_cast<int>(id));
}

// Reduces a language file name taken from the user or the settings to a plain
// ".lng" file name; empty when nothing usable is left.
std::string PlainLanguageFileName(std::string_view name);

}  // namespace zentrova
