/*
 * Checks ListLeftOutNote on four cases: empty lists give an empty note, and each non-empty list
 * gets a count line with its label, its first five entries, then "..." when more remain.
 */
#include "export/list_export_note.h"

#include <gtest/gtest.h>

namespace zentrova {
namespace {

TEST(ListLeftOutNote, CountsEachKindAndShowsTheFirstFive) {
  // The tab in "b\tc" is expected as "?" in the quoted unknown list but kept as is in the notes.
  const std::vector<std::string> seven{"a", "b\tc", "d", "e", "f", "g", "h"};
  struct Case {
    const char* name;
    std::vector<std::string> notInDatabase, notes;
    std::string expected;
  } cases[] = {
      {"nothing", {}, {}, ""},
      {"names only", {"nope"}, {}, "1 unknown: \"nope\"."},
      {"notes only", {}, {"one", "two"}, "2 notes:\none\ntwo"},
      {"more than five of each", seven, seven,
       "7 unknown: \"a\", \"b?c\", \"d\", \"e\", \"f\", ...\n7 notes:\na\nb\tc\nd\ne\nf\n..."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ListLeftOutNote(c.notInDatabase, c.notes, " unknown:", " notes:"), c.expected) << c.name;
}

}  // namespace
}  // namespace zentrova
