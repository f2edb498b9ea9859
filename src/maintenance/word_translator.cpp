/*
 * Replaces dictionary words found in text with their translations. The constructor drops empty
 * words and builds an index: a flag for each possible first byte, a list for each one-byte word,
 * and a counting-sort bucket for each first two bytes. FindWords uses this index to list the
 * entries present in a text. TranslateLine applies them in entry order and rescans after each
 * change. TranslateText does this line by line, keeping the line endings and ticking progress.
 */
#include "maintenance/word_translator.h"

#include <algorithm>
#include <cstring>

#include "common/fast_text.h"
#include "platform/progress.h"

namespace zentrova {

namespace {

// For example, the bytes 'a' (0x61) and 'b' (0x62) give 0x6162. Keys run from 0 to 65535.
uint32_t PairKey(unsigned char a, unsigned char b) { return (uint32_t{a} << 8) | b; }

}  // namespace

WordTranslator::WordTranslator(std::vector<DictionaryEntry> entries) {
  for (DictionaryEntry& e : entries) {
    if (!e.word.empty()) entries_.push_back(std::move(e));
  }
  // There is one slot per key plus one, so pairStart_[key + 1] exists even for key 65535. Counts
  // are stored at key + 1 so that the running sum below turns them into start offsets.
  pairStart_.assign(65537, 0);
  for (const DictionaryEntry& e : entries_) {
    startsWord_[static_cast<unsigned char>(e.word[0])] = true;
    if (e.word.size() >= 2) ++pairStart_[PairKey(e.word[0], e.word[1]) + 1];
  }
  // After the running sum, pairStart_[key] is the first slot of the key's bucket, and back() is
  // the number of words of two or more bytes.
  for (size_t key = 1; key < pairStart_.size(); ++key) pairStart_[key] += pairStart_[key - 1];
  pairEntries_.resize(pairStart_.back());
  // These are write cursors, one per bucket. Entries enter each bucket in increasing k order.
  std::vector<uint32_t> fill(pairStart_.begin(), pairStart_.end() - 1);
  for (uint32_t k = 0; k < entries_.size(); ++k) {
    const std::string& word = entries_[k].word;
    if (word.size() == 1) {
      oneByte_[static_cast<unsigned char>(word[0])].push_back(k);
    } else {
      pairEntries_[fill[PairKey(word[0], word[1])]++] = k;
    }
  }
}

void WordTranslator::FindWords(std::string_view text, uint32_t first, std::vector<uint32_t>& found) const {
  found.clear();
  const size_t size = text.size();
  for (size_t i = 0; i < size; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (!startsWord_[byte]) continue;
    for (uint32_t k : oneByte_[byte]) {
      if (k >= first) found.push_back(k);
    }
    // At the last byte only one-byte words can match, so the pair lookup would read past the text.
    if (i + 1 == size) break;
    const uint32_t key = PairKey(byte, text[i + 1]);
    for (uint32_t at = pairStart_[key]; at < pairStart_[key + 1]; ++at) {
      const uint32_t k = pairEntries_[at];
      const std::string& word = entries_[k].word;
      // The size check keeps memcmp within the text for words longer than the bytes left.
      if (k >= first && word.size() <= size - i && std::memcmp(text.data() + i, word.data(), word.size()) == 0) {
        found.push_back(k);
      }
    }
  }
  // Sorting puts the entries in dictionary order for TranslateLine. unique drops the repeats that
  // come from a word occurring several times.
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
}

std::string WordTranslator::TranslateLine(std::string_view line) const {
  std::vector<uint32_t> present;
  FindWords(line, 0, present);
  std::string text(line);
  for (size_t next = 0; next < present.size();) {
    const uint32_t k = present[next];
    std::string replaced = FastReplace(text, entries_[k].word, entries_[k].translation);
    if (replaced == text) {
      ++next;  // a word translated by itself
      continue;
    }
    text = std::move(replaced);
    // The new text may hold words the line did not have, or lose some.
    FindWords(text, k + 1, present);
    // The scan restarts at 0 because present has been rebuilt and now holds only entries after k.
    next = 0;
  }
  return text;
}

std::optional<std::string> WordTranslator::TranslateText(std::string_view text, Progress& progress) const {
  std::string result;
  // Room for an eighth more than the input; an 800-byte text reserves 900 bytes.
  result.reserve(text.size() + text.size() / 8);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    size_t next;
    if (end == std::string_view::npos) {
      end = next = text.size();
    } else {
      // "\r\n" counts as one two-byte ending, while a lone '\r' or '\n' counts as one byte.
      next = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
    result += TranslateLine(text.substr(start, end - start));
    // The line ending is copied untranslated, so no word can match across lines.
    result.append(text.substr(end, next - end));
    // Progress is ticked with the bytes consumed, ending included. A false tick abandons the text
    // and returns nullopt.
    if (!progress.Tick(static_cast<int64_t>(next - start))) return std::nullopt;
    start = next;
  }
  return result;
}

}  // namespace zentrova
