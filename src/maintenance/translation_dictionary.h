#pragma once
// The user's translation dictionary "TRANSLATE.DIC.txt": sections such as "[WIZ]"
// holding lines "word = translation". Reading never fails: a missing file or
// section gives no entries, and lines that are not usable entries (comments,
// open entries "word =", lines without "=", an empty word) are passed over and
// counted in `dropped`.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zentrova {

struct DictionaryEntry {
  std::string word;
  std::string translation;
};

struct DictionarySection {
  bool found = false;  // the section line was in the file
  // In the order they are applied: longest trimmed line first, lines of equal
  // length in file order.
  std::vector<DictionaryEntry> entries;
  int dropped = 0;  // open entries, empty words
};

// The entries of `section` (a line equal to it exactly, case counting) in the
// dictionary's bytes; lines end at CR LF, LF or CR. A UTF-8 byte-order mark at the
// start of the file is not part of its first line.
DictionarySection ParseDictionarySection(std::string_view dictionary, std::string_view section);

// The same from a file; a missing or unreadable file gives no entries.
DictionarySection LoadDictionarySection(const std::filesystem::path& dictionary, std::string_view section);

}  // namespace zentrova
