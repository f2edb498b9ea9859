/*
 * Builds the short report of what was left out. It gives a count, its lead and up to five quoted
 * names from notInDatabase, then, on a new line, a count, its lead and up to five notes one to a
 * line; each part ends with "..." when more were left out.
 */
#include "export/list_export_note.h"

#include <algorithm>

namespace zentrova {

namespace {

constexpr size_t kShown = 5;

// Bytes below 0x20 and DEL count as control bytes and show as "?" in a name.
bool IsControlByte(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

}  // namespace

std::string ListLeftOutNote(const std::vector<std::string>& notInDatabase, const std::vector<std::string>& notes,
                            std::string_view notInDatabaseLead, std::string_view notesLead) {
  std::string note;
  if (!notInDatabase.empty()) {
    note += std::to_string(notInDatabase.size());
    note += notInDatabaseLead;
    for (size_t i = 0; i < notInDatabase.size() && i < kShown; ++i) {
      std::string name = notInDatabase[i];
      std::replace_if(name.begin(), name.end(), IsControlByte, '?');
      note += (i == 0 ? " \"" : ", \"") + name + "\"";
    }
    // With seven names, five are shown and the line ends ", ..."; with two, it ends ".".
    note += notInDatabase.size() > kShown ? ", ..." : ".";
  }
  if (!notes.empty()) {
    if (!note.empty()) note += '\n';
    note += std::to_string(notes.size());
    note += notesLead;
    for (size_t i = 0; i < notes.size() && i < kShown; ++i) note += "\n" + notes[i];
    if (notes.size() > kShown) note += "\n...";
  }
  return note;
}

}  // namespace zentrova
