#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>

#include "fake_mame.h"
#include "maintenance/database_creation.h"
#include "platform/run_record_sweep.h"
#include "program_folder_fixture.h"
#include "support/folder_names.h"
#include "support/forked_run.h"
#include "support/scoped_environment.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;

using testing::NamesIn;

constexpr char kListStart[] = "<mame build=\"0.251\">\n\t<machine name=\"pacman\">";

// The names in `folder` other than `known`, with what each holds.
std::set<std::string> OthersIn(const testing::TempDir& dir, const std::string& folder,
                               const std::set<std::string>& known) {
  std::set<std::string> others;
  for (const std::string& name : NamesIn(dir / folder)) {
    if (!known.contains(name)) others.insert(name + "=" + dir.Read(folder + "/" + name));
  }
  return others;
}

// True once some file in `folder` holds the start of MAME's new list.
bool ListStartedIn(const testing::TempDir& dir, const std::string& folder) {
  for (const std::string& name : NamesIn(dir / folder)) {
    if (dir.Read(folder + "/" + name).starts_with("<mame")) return true;
  }
  return false;
}

// Killed while MAME writes its list, a creation leaves the part written under a
// temporary name of its run's, and the next start clears it. A file at the name
// the new list once had outright is no run's: no creation and no clearing takes it.
TEST(KilledCreation, TheNextStartClearsTheListItLeftAndNothingElse) {
  testing::ProgramFolderFixture f;
  testing::ScopedEnvironment state("XDG_STATE_HOME", (f.dir / "state").string());
  const std::set<std::string> before{"Index", "ListInfo.new", "ListXML", "ListXML.new"};
  f.dir.Write("DataFiles/ListXML", "old list");
  f.dir.Write("DataFiles/Index", "old index");
  f.dir.Write("DataFiles/ListXML.new", "the user's file");
  f.dir.Write("DataFiles/ListInfo.new", "another of the user's files");
  // Part of a list, then MAME waits while the run that started it lives (a minute at most).
  const fs::path mame = testing::WriteFakeMame(f.dir.path(), "echo 'MAME v0.251'",
                                               "printf '" + std::string(kListStart) +
                                                   "'; i=0; while kill -0 $PPID 2>/dev/null && [ $i -lt 6000 ]; do "
                                                   "sleep 0.01; i=$((i+1)); done",
                                               "true");
  f.dir.Write("Zentrova.inf", "DataFile1=" + mame.string() + "\r\n");
  f.settings.LoadSettings();

  ASSERT_TRUE(testing::RunKilled([&] {
    f.progress.SetYieldHook(
        [&] {
          if (ListStartedIn(f.dir, "DataFiles")) ::raise(SIGKILL);
        },
        std::chrono::milliseconds(0));
    (void)CreateDatabase(f.db, f.settings, f.folder, f.progress, f.reporter);
  }));
  const std::set<std::string> left = OthersIn(f.dir, "DataFiles", before);
  ASSERT_EQ(left.size(), 1u) << "the part of the list written";
  EXPECT_TRUE(left.begin()->ends_with("=" + std::string(kListStart))) << *left.begin();
  EXPECT_EQ(f.dir.Read("DataFiles/ListXML.new"), "the user's file");

  const platform::SweptRuns swept = platform::ClearFinishedRuns();
  EXPECT_TRUE(swept.failures.empty());
  EXPECT_TRUE(swept.unproven.empty());
  EXPECT_EQ(NamesIn(f.dir / "DataFiles"), before);
  EXPECT_EQ(f.dir.Read("DataFiles/ListXML"), "old list");
  EXPECT_EQ(f.dir.Read("DataFiles/Index"), "old index");
  EXPECT_EQ(f.dir.Read("DataFiles/ListXML.new"), "the user's file");

  // A whole creation, then one whose MAME prints no list at all: neither takes them.
  for (const char* list : {"printf '<mame><machine name=\"pacman\"></machine></mame>\\n'", "true"}) {
    (void)testing::WriteFakeMame(f.dir.path(), "echo 'MAME v0.251'", list, "true");
    (void)CreateDatabase(f.db, f.settings, f.folder, f.progress, f.reporter);
    EXPECT_EQ(NamesIn(f.dir / "DataFiles"), before) << list;
    EXPECT_EQ(f.dir.Read("DataFiles/ListXML.new"), "the user's file") << list;
    EXPECT_EQ(f.dir.Read("DataFiles/ListInfo.new"), "another of the user's files") << list;
  }
  EXPECT_EQ(f.db.GameCount(), 1) << "the whole creation was built";
}

}  // namespace
}  // namespace zentrova
