/*
 * Builds and writes the translation template: the header lines in English and French naming the
 * version, then one line for each table entry read through UiText::Entry, stopping at the first
 * blank entry when asked. An existing language.lng is first backed up to language.bak, both files
 * written atomically, and any failure comes back as text.
 */
#include "texts/language_template.h"

#include "common/fast_text.h"
#include "platform/atomic_file.h"
#include "platform/path_names.h"
#include "platform/regular_file.h"
#include "texts/ui_text.h"

namespace zentrova {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// An empty text counts as only blanks, so the language window's template also stops at an empty
// entry.
bool OnlyBlanks(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

std::string LanguageTemplateText(const UiText& texts, std::string_view version, TemplateEnd end) {
  const std::string v(version);
  const std::string header[] = {
      "; Language file for ZENTROVA " + v,
      "; You have to write the translation of each string into your language",
      "; and then to rename the file with the name of your language.",
      "; Example : German.lng",
      ";",
      "; Fichier langue pour ZENTROVA " + v,
      "; Vous devez traduire chaque chaîne de texte dans votre langue",
      "; et ensuite renommer le fichier du nom de votre langue.",
      "; Exemple : Allemand.lng",
      ";",
  };
  std::string out;
  out.reserve(32 * 1024);
  for (const auto& line : header) {
    out += line;
    out += kLineEnd;
  }
  for (int i = 1; i <= kUiTextCount; ++i) {
    const std::string& text = texts.Entry(i);
    if (end == TemplateEnd::AtFirstBlankEntry && OnlyBlanks(text)) break;
    // "a=b" becomes "a==b=", so only the last single "=" separates the key from the translation.
    out += FastReplace(text, "=", "==");
    out += '=';
    out += kLineEnd;
  }
  return out;
}

std::string WriteLanguageTemplate(const std::filesystem::path& programFolder, const UiText& texts,
                                  std::string_view version, TemplateEnd end) {
  auto target = platform::ResolveCaseInsensitive(programFolder, "language.lng");
  std::error_code ec;
  if (std::filesystem::is_regular_file(target, ec)) {
    platform::BoundedRead read = platform::ReadBoundedFile(target, platform::FileKind::kLanguage);
    // A failed read returns its error before anything is written.
    if (!read) return read.error;
    const std::optional<std::string>& old = read.bytes;
    auto backup = platform::ResolveCaseInsensitive(programFolder, "language.bak");
    std::string error = platform::WriteFileAtomically(backup, *old).error;
    // A failed backup returns before the template is written, so the old file is never overwritten
    // without its copy.
    if (!error.empty()) return error;
  }
  return platform::WriteFileAtomically(target, LanguageTemplateText(texts, version, end)).error;
}

}  // namespace zentrova
