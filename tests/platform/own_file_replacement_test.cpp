#include "platform/own_file_replacement.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <optional>
#include <set>
#include <string>

#include "platform/place_seam.h"
#include "platform/platform_result_checks.h"
#include "platform/run_record_sweep.h"
#include "support/folder_names.h"
#include "support/forked_run.h"
#include "support/scoped_environment.h"
#include "support/scoped_hook.h"
#include "support/scoped_trash.h"
#include "support/temp_dir.h"

namespace zentrova::platform {
namespace {

namespace fs = std::filesystem;

using testing::NamesIn;

// The new file stands at once; kept, the old one is gone, taken back (or
// dropped undecided), the old one has its name again; nothing is left aside
// and nothing goes to the trash, on a disk with links or without.
TEST(OwnFileReplacement, KeepsOrTakesBackTheReplacementLeavingNothingAside) {
  enum class End { kKeep, kUndo, kDrop };
  const struct {
    const char* why;
    bool old;
    int linkError;
    End end;
    std::optional<std::string> after;  // ListXML at the end
  } cases[] = {
      {"kept, links", true, 0, End::kKeep, "NEW"},
      {"kept, no links", true, EPERM, End::kKeep, "NEW"},
      {"taken back, links", true, 0, End::kUndo, "OLD"},
      {"taken back, no links", true, EPERM, End::kUndo, "OLD"},
      {"dropped undecided", true, 0, End::kDrop, "OLD"},
      {"kept, no old file", false, 0, End::kKeep, "NEW"},
      {"taken back, no old file", false, 0, End::kUndo, std::nullopt},
  };
  for (const auto& c : cases) {
    testing::TempDir dir;
    testing::ScopedTrash home(dir / "data");
    testing::ScopedHook<int> links(test_seam::refusedLinkError, c.linkError);
    dir.Write("lists/ListXML.new", "NEW");
    if (c.old) dir.Write("lists/ListXML", "OLD");
    {
      OwnFileReplacement placed;
      ASSERT_TRUE(Done(placed.Replace(dir / "lists/ListXML.new", dir / "lists/ListXML"))) << c.why;
      EXPECT_EQ(dir.Read("lists/ListXML"), "NEW") << c.why;
      if (c.end == End::kKeep) placed.Keep();
      if (c.end == End::kUndo) {
        EXPECT_TRUE(Done(placed.Undo())) << c.why;
      }
    }
    std::set<std::string> names;
    if (c.after) names.insert("ListXML");
    EXPECT_EQ(NamesIn(dir / "lists"), names) << c.why;
    if (c.after) {
      EXPECT_EQ(dir.Read("lists/ListXML"), *c.after) << c.why;
    }
    EXPECT_FALSE(fs::exists(dir / "data/Trash/files")) << c.why;
  }
}

// A replacement that cannot be made leaves both files; one that is no longer
// what stands at the name is not taken back over what stands there.
TEST(OwnFileReplacement, RefusesAFolderAndNeverTakesBackOverAnotherFile) {
  testing::TempDir dir;
  dir.Write("Index.new", "INDEX");
  dir.Write("Index/inside", "a folder where the file goes");
  OwnFileReplacement refused;
  EXPECT_TRUE(Refused(refused.Replace(dir / "Index.new", dir / "Index")));
  EXPECT_EQ(dir.Read("Index.new"), "INDEX");
  EXPECT_EQ(dir.Read("Index/inside"), "a folder where the file goes");
  EXPECT_TRUE(Refused(refused.Replace(dir / "missing", dir / "ListXML")));
  EXPECT_FALSE(fs::exists(dir / "ListXML"));

  dir.Write("ListXML.new", "NEW");
  dir.Write("ListXML", "OLD");
  OwnFileReplacement placed;
  ASSERT_TRUE(Done(placed.Replace(dir / "ListXML.new", dir / "ListXML")));
  dir.Write("ListXML", "ANOTHER");
  EXPECT_TRUE(Refused(placed.Undo()));
  EXPECT_EQ(dir.Read("ListXML"), "ANOTHER");
  size_t aside = 0;
  for (const std::string& name : NamesIn(dir.path())) {
    if (!name.starts_with(".ListXML.old-")) continue;
    ++aside;
    EXPECT_EQ(dir.Read(name), "OLD") << "the old file waits aside for a later start";
  }
  EXPECT_EQ(aside, 1u);
}

// Killed while the replacement is undecided, the run leaves the new file at the
// name; the next start clears the old one it kept aside: a second name goes for
// good, a file renamed aside (no links on the disk) finds its name taken and goes
// to the trash, where its bytes can be restored.
TEST(OwnFileReplacement, AKilledRunsOldFileIsClearedByTheNextStart) {
  const struct {
    const char* why;
    int linkError;
    const char* trashed;  // what the trash holds after the clearing
  } cases[] = {
      {"links", 0, nullptr},
      {"no links", EPERM, "OLD"},
  };
  for (const auto& c : cases) {
    testing::TempDir dir;
    testing::ScopedTrash home(dir / "data");
    dir.Write("lists/ListXML.new", "NEW");
    dir.Write("lists/ListXML", "OLD");  // this process's own record opens before the records folder moves
    testing::ScopedEnvironment state("XDG_STATE_HOME", (dir / "state").string());
    ASSERT_TRUE(testing::RunKilled([&] {
      test_seam::refusedLinkError = c.linkError;
      test_seam::afterOwnFileReplaced = [](const fs::path&) { ::raise(SIGKILL); };
      OwnFileReplacement placed;
      (void)placed.Replace(dir / "lists/ListXML.new", dir / "lists/ListXML");
    })) << c.why;
    EXPECT_EQ(NamesIn(dir / "lists").size(), 2u) << c.why << ": the new file and the old one aside";

    SweptRuns swept = ClearFinishedRuns();
    EXPECT_TRUE(swept.failures.empty()) << c.why;
    EXPECT_EQ(NamesIn(dir / "lists"), std::set<std::string>{"ListXML"}) << c.why;
    EXPECT_EQ(dir.Read("lists/ListXML"), "NEW") << c.why;
    std::set<std::string> inTrash;
    for (const auto& [name, bytes] : testing::FilesUnder(dir / "data/Trash/files")) inTrash.insert(bytes);
    EXPECT_EQ(inTrash, c.trashed ? std::set<std::string>{c.trashed} : std::set<std::string>{}) << c.why;
  }
}

}  // namespace
}  // namespace zentrova::platform
