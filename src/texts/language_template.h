#pragma once
// The translation template "language.lng": ten comment lines, then one line per
// interface text: the English text with every "=" doubled and one "=" after it,
// so the reader takes what the translator writes behind it and the English text
// stays as the ignored key. Written in UTF-8 with CR LF line ends.
#include <filesystem>
#include <string>
#include <string_view>

namespace zentrova {

class UiText;

enum class TemplateEnd {
  AtFirstBlankEntry,  // the language window: stops before the first text that is only blanks
  AllEntries,         // the options window: all 480 lines, an empty text gives a line "="
};

// The whole file for the texts now in `texts`; `version` is the program version text ("2.20").
std::string LanguageTemplateText(const UiText& texts, std::string_view version, TemplateEnd end);

// Writes the template as "language.lng" in the program folder (found without regard
// to case). An older "language.lng" is first copied to "language.bak", so a
// translation in progress is never lost. Empty text when done, else why not; a
// failure leaves the old file as it was.
[[nodiscard]] std::string WriteLanguageTemplate(const std::filesystem::path& programFolder, const UiText& texts,
                                                std::string_view version, TemplateEnd end);

// The message shown once the template is written; lines separated by "\n".
inline constexpr std::string_view kLanguageTemplateMessage =
    "A Language.lng file was saved into your Zentrova folder.\n"
    "Edit this file into your notepad if you want to translate ZENTROVA into your language.\n"
    "Finally run again ZENTROVA and set your language.";

}  // namespace zentrova
