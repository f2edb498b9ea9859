#pragma once
// What the shell's windows read of the index. The database fills these in when it
// is linked into the program; until then there is no database in memory.
#include <functional>
#include <string>
#include <vector>

#include "shell/notes_file.h"

namespace zentrova {

struct IndexLink {
  // The games for the notes file, in index order; loads the index when none is in
  // memory. Empty when there is no database.
  std::function<std::vector<NotesGame>()> NotesGames;
  // The version line of the database in memory; empty when none.
  std::function<std::string()> MameVersionLine;
};

}  // namespace zentrova
