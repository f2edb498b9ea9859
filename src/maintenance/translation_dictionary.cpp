/*
 * Finds a section in a dictionary's text by an exact line match and collects its "word =
 * translation" lines up to the next bracketed header. Each kept entry carries the length of its
 * trimmed line and is stable-sorted longest first, giving the order the header describes.
 * LoadDictionarySection reads the file with a size bound and passes its bytes here.
 */
#include "maintenance/translation_dictionary.h"

#include <algorithm>

#include "platform/atomic_file.h"
#include "platform/regular_file.h"
#include "platform/text_trim.h"
#include "settings/settings_store.h"

namespace zentrova {

DictionarySection ParseDictionarySection(std::string_view dictionary, std::string_view section) {
  DictionarySection result;
  if (dictionary.starts_with("\xEF\xBB\xBF")) dictionary.remove_prefix(3);
  std::vector<std::string> lines = SplitLines(dictionary);
  // The section line is compared untrimmed and with case counting, so "[WIZ] " or "[wiz]" does not
  // match "[WIZ]".
  auto line = std::find(lines.begin(), lines.end(), section);
  if (line == lines.end()) return result;
  result.found = true;

  struct Candidate {
    size_t length;
    DictionaryEntry entry;
  };
  std::vector<Candidate> candidates;
  for (++line; line != lines.end(); ++line) {
    std::string_view text = platform::TrimBlanks(*line);
    if (text.empty()) continue;
    // A trimmed line both opening with '[' and closing with ']' is the next section and ends this
    // one.
    if (text.front() == '[' && text.back() == ']') break;
    if (text.front() == ';') continue;
    size_t equals = text.find('=');
    if (equals == std::string_view::npos) continue;
    // Any line ending in '=' is dropped, "a = b =" included, even though it has a word and text
    // after the first '='.
    if (text.back() == '=') {
      ++result.dropped;
      continue;
    }
    std::string_view word = platform::TrimBlanks(text.substr(0, equals));
    if (word.empty()) {
      // Nothing to look for: such a line could never change a text.
      ++result.dropped;
      continue;
    }
    candidates.push_back(
        {text.size(), {std::string(word), std::string(platform::TrimBlanks(text.substr(equals + 1)))}});
  }
  // The key is the whole trimmed line, not the word: "ab = x" (6) comes before "abc=y" (5).
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.length > b.length; });
  result.entries.reserve(candidates.size());
  for (Candidate& c : candidates) result.entries.push_back(std::move(c.entry));
  return result;
}

DictionarySection LoadDictionarySection(const std::filesystem::path& dictionary, std::string_view section) {
  std::optional<std::string> bytes = platform::ReadBoundedFile(dictionary, platform::FileKind::kLanguage).bytes;
  // A file that cannot be read gives found false and no entries, the same as a missing section.
  if (!bytes) return {};
  return ParseDictionarySection(*bytes, section);
}

}  // namespace zentrova
