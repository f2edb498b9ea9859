// An entry's file takes its place inside an open folder without following a
// link planted at its temporary name or at its final name: the file a link
// points to keeps its bytes, and the entry lands as a file of its own.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/scoped_trash.h"
#include "support/temp_dir.h"
#include "zip/destination.h"

namespace zentrova::zip {
namespace {

namespace fs = std::filesystem;

// The name of the temporary file an EntryFile made in `folder`; empty when none.
std::string TemporaryIn(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    if (name.starts_with(".a.rom.unzip-")) return name;
  }
  return {};
}

// ".a.rom.unzip-PID-N" with N one more: the name the next temporary file takes first.
std::string NextTemporary(const std::string& name) {
  size_t dash = name.rfind('-');
  return name.substr(0, dash + 1) + std::to_string(std::stoul(name.substr(dash + 1)) + 1);
}

TEST(EntryFileLinks, ALinkAtTheTemporaryOrTheFinalNameIsNotFollowed) {
  struct Case {
    const char* what;
    bool atTemporary;
    const char* outsideBytes;  // the same bytes as the entry's: a comparison that follows the link finds them equal
  };
  for (const Case& c : {Case{"temporary name", true, "OUTSIDE"}, Case{"final name, other bytes", false, "OUTSIDE"},
                        Case{"final name, the same bytes", false, "ENTRY"}}) {
    SCOPED_TRACE(c.what);
    testing::TempDir dir;
    testing::ScopedTrash home(dir / "data");
    fs::path outside = dir.Write("outside/target.rom", c.outsideBytes);
    fs::create_directories(dir / "dest");
    Destination destination;
    ASSERT_EQ(destination.Open((dir / "dest").string()), 0);
    int folder = destination.Folder({}, true);
    ASSERT_GE(folder, 0);

    EntryFile entry;
    if (c.atTemporary) {
      ASSERT_EQ(entry.Create(folder, "a.rom"), 0);
      std::string used = TemporaryIn(dir / "dest");
      ASSERT_FALSE(used.empty());
      entry.Abandon();
      fs::create_symlink(outside, dir / "dest" / NextTemporary(used));
    } else {
      fs::create_symlink(outside, dir / "dest/a.rom");
    }
    ASSERT_EQ(entry.Create(folder, "a.rom"), 0);
    ASSERT_TRUE(entry.Write("ENTRY", 5));
    EntryFile::CommitResult committed = entry.Commit(-1);
    EXPECT_EQ(committed, c.atTemporary ? EntryFile::CommitResult::Done : EntryFile::CommitResult::KeptOld);

    EXPECT_EQ(dir.Read("outside/target.rom"), c.outsideBytes);
    EXPECT_FALSE(fs::is_symlink(dir / "dest/a.rom"));
    EXPECT_EQ(dir.Read("dest/a.rom"), "ENTRY");
    if (!c.atTemporary) {
      EXPECT_TRUE(fs::is_symlink(dir / "data/Trash/files/a.rom")) << "the link itself is kept";
    }
  }
}

}  // namespace
}  // namespace zentrova::zip
