#pragma once
// Word-by-word translation of texts with one dictionary section. The entries are
// applied in their order: each replaces every occurrence of its word (exact
// bytes, left to right, inserted text not searched again) in the text as the
// earlier entries left it, so a later entry may change an earlier translation.
// Lines are translated one at a time, keeping their line ends (CR LF, LF or CR)
// and every byte no word covers; words never span a line end.
//
// Only entries whose word is in the text are applied: one pass over each line
// with a table of the words' first two bytes finds them, and the line is scanned
// again only after a replacement changed it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "maintenance/translation_dictionary.h"
#include "platform/progress.h"

namespace zentrova {

class WordTranslator {
 public:
  // Entries with an empty word are ignored.
  explicit WordTranslator(std::vector<DictionaryEntry> entries);

  bool empty() const { return entries_.empty(); }
  std::string TranslateLine(std::string_view line) const;

  // The whole text, line by line; advances `progress` by the bytes done and
  // gives up (nullopt) once it is cancelled.
  std::optional<std::string> TranslateText(std::string_view text, Progress& progress) const;

 private:
  // Indices (ascending, from `first` on) of the entries whose word is in `text`.
  void FindWords(std::string_view text, uint32_t first, std::vector<uint32_t>& found) const;

  std::vector<DictionaryEntry> entries_;
  std::vector<uint32_t> oneByte_[256];  // one-byte words by their byte
  std::vector<uint32_t> pairStart_;     // 65537 offsets into pairEntries_, by the first two bytes
  std::vector<uint32_t> pairEntries_;
  bool startsWord_[256] = {};
};

}  // namespace zentrova
