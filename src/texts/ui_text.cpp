/*
 * Keeps the interface texts in a 1-based table. LoadLanguage fills every built-in entry for French
 * or English, then, for a language file, finds the file by its plain name in the program folder
 * and overlays the file's lines in order. Lookups give an empty string outside the table. ForCount
 * chooses singular or plural, keeping a language file's own plural.
 */
#include "texts/ui_text.h"

#include <cerrno>

#include "common/error_reporter.h"
#include "common/fast_text.h"
#include "common/file_utilities.h"
#include "platform/atomic_file.h"
#include "platform/path_names.h"
#include "platform/regular_file.h"
#include "platform/text_trim.h"
#include "settings/settings_keys.h"
#include "settings/settings_store.h"
#include "texts/count_text.h"
#include "texts/texts_traces.h"

namespace zentrova {

namespace {

// "==" is swapped for this mark before the split, so a doubled '=' is a literal '='. "Name=x==y"
// gives "x=y", while "a==b=c" gives "c".
constexpr char kPairMark = '\x1f';

}  // namespace

// Slot 0 is never used: ids and entries start at 1.
UiText::UiText() : strings_(kBuiltInTextCount + 1) {}

const std::string& UiText::Entry(int index) const {
  static const std::string empty;
  // Only the entries that language files address are reachable by place.
  if (index < 1 || index > kUiTextCount) return empty;
  return strings_[index];
}

const std::string& UiText::operator()(TextId id) const {
  static const std::string empty;
  const int index = static_cast<int>(id);
  if (index < 1 || index > kBuiltInTextCount) return empty;
  return strings_[static_cast<size_t>(index)];
}

const std::string& UiText::ForCount(int64_t count, TextId plural) const {
  const TextId chosen = CountTextId(language, count, plural);
  // When the count wants a singular but the file has changed the plural from the English one, the
  // file's plural is kept. The English singular would mix languages.
  if (chosen != plural && language == UiLanguage::LanguageFile && (*this)(plural) != EnglishText(plural)) {
    return (*this)(plural);
  }
  return (*this)(chosen);
}

std::string UiText::Multiline(TextId id) const { return FastReplace((*this)(id), "|", "\n"); }

int UiText::OverlayLanguageFile(std::string_view bytes) {
  int n = 0;
  for (auto& line : SplitLines(bytes)) {
    // Spaces only: a line led by a tab is text, not a comment.
    std::string_view trimmed = platform::TrimChars(line, " ");
    if (!trimmed.empty() && trimmed.front() == ';') continue;
    std::string marked = FastReplace(line, "==", std::string(1, kPairMark));
    size_t eq = marked.find('=');
    if (eq == std::string::npos) continue;
    std::string text = marked.substr(eq + 1);
    for (char& c : text) {
      if (c == kPairMark) c = '=';
    }
    // Entries go by line order, not by key: the nth line with an '=' fills entry n, whatever
    // stands before the '='. Reading stops once all kUiTextCount entries are filled.
    strings_[++n] = std::move(text);
    if (n == kUiTextCount) break;
  }
  return n;
}

void UiText::LoadLanguage(const std::filesystem::path& programFolder, const SettingsStore& settings,
                          ErrorReporter* reporter) {
  if (reporter) reporter->ProcTraceNumber = kTraceLoadLanguage;
  const int number = LanguageNumber(language);
  // A number outside 0..2 loads English.
  const UiLanguage inForce = number >= 0 && number <= 2 ? language : UiLanguage::English;
  const int builtIn = LanguageNumber(inForce == UiLanguage::French ? UiLanguage::French : UiLanguage::English);
  // The built-in texts are reloaded first, so entries a short file leaves out stay English. A
  // language file starts from English.
  for (int i = 1; i <= kBuiltInTextCount; ++i) strings_[i] = std::string(BuiltInUiText(builtIn, i));
  if (inForce != UiLanguage::LanguageFile) return;
  if (LngFile.empty()) {
    std::string stored = settings.ReadSetting(settings_keys::kLanguageFile);
    // "-1" or no setting means no file. The texts stay English, and LngFile stays empty.
    if (stored == "-1" || stored.empty()) return;
    LngFile = stored;
  }
  std::string plain = PlainLanguageFileName(LngFile);
  if (plain.empty()) return;
  // The file is matched in the program folder without regard to case.
  auto path = platform::ResolveCaseInsensitive(programFolder, plain);
  if (!FileExists(path.string())) return;
  platform::BoundedRead read = platform::ReadBoundedFile(path, platform::FileKind::kLanguage);
  if (!read) {
    // If the read fails, it is logged and the built-in English texts stay.
    if (reporter) reporter->LogError({EACCES, read.error});
    return;
  }
  OverlayLanguageFile(*read.bytes);
}

std::string PlainLanguageFileName(std::string_view name) {
  std::string text = platform::ToForwardSlashes(name);
  size_t slash = text.rfind('/');
  if (slash != std::string::npos) text = text.substr(slash + 1);
  // Anything that is not a plain file name once its folders are gone yields empty, which
  // LoadLanguage takes as no file.
  if (!platform::IsPlainFileName(text)) return {};
  return text;
}

}  // namespace zentrova
