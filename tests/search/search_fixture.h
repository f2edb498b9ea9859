#pragma once
// The fixture index of the search tests (tests/fixtures/search): eleven games
// with every value list, two parents with clones, a title holding " - ", a rom
// name longer than the rest, and the MAME list, history, mameinfo and notes
// files that the galforce family's sheets read. Copied into a program folder of
// the test's own: "DataFiles/Index", "DataFiles/ListXML", the two data files in
// "DataFiles" and "notes.txt".
#include <filesystem>
#include <string>
#include <string_view>

#include "database/game_database.h"
#include "database/index_file.h"
#include "platform/atomic_file.h"
#include "support/scoped_trash.h"
#include "support/temp_dir.h"

namespace zentrova::testing {

inline std::string SearchFixtureText(std::string_view name) {
  auto bytes = platform::ReadFileBytes(std::string(ZENTROVA_FIXTURES "/search/") + std::string(name));
  return bytes ? *bytes : std::string();
}

// Writes the fixture files into `folder`, the program folder of a test.
inline void WriteSearchProgramFolder(const TempDir& folder) {
  folder.Write("DataFiles/Index", SearchFixtureText("Index"));
  folder.Write("DataFiles/ListXML", SearchFixtureText("ListXML"));
  folder.Write("DataFiles/history.dat", SearchFixtureText("history.dat"));
  folder.Write("DataFiles/mameinfo.dat", SearchFixtureText("mameinfo.dat"));
  folder.Write("notes.txt", SearchFixtureText("notes.txt"));
}

class SearchFixture {
 public:
  SearchFixture() {
    WriteSearchProgramFolder(dir);
    loaded = LoadIndex(db, dir / "DataFiles/Index");
  }

  TempDir dir;
  GameDatabase db;
  IndexLoadResult loaded;
};

}  // namespace zentrova::testing
