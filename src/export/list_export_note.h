#pragma once
// What a list export left out, told in a few lines under its "Done.": the INI
// names that are in no game, counted with the first five, then the other things
// left out, counted with the first five one to a line. Each count is followed by
// its lead text (the window's, in the interface's language, opening with a
// blank). Names and notes are the bytes they were; control bytes in a name show
// as "?".
#include <string>
#include <string_view>
#include <vector>

namespace zentrova {

// "" when nothing was left out.
[[nodiscard]] std::string ListLeftOutNote(const std::vector<std::string>& notInDatabase,
                                          const std::vector<std::string>& notes, std::string_view notInDatabaseLead,
                                          std::string_view notesLead);

}  // namespace zentrova
