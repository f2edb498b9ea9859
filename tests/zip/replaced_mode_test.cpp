// Files written over others keep the permissions of the file they replace.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "crafted_zip.h"
#include "support/scoped_trash.h"
#include "support/temp_dir.h"
#include "zip/zip_reader.h"
#include "zip/zip_writer.h"
#include "zip_test_support.h"

namespace zentrova::zip {
namespace {

using testing::TempDir;

// Keeps the permission bits and the setuid, setgid and sticky bits, dropping the file type.
unsigned ModeOf(const std::filesystem::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// umask can only be read by setting it, so the mask is swapped and restored at once. With a mask
// of 022 the result is 0644, the mode a new file gets.
unsigned NewFileMode() {
  mode_t mask = ::umask(022);
  ::umask(mask);
  return 0666 & ~mask;
}

// Two files already exist at modes 0600 and 0640. Each keeps its mode once the extraction replaces
// its bytes, and the entry with no file before it gets the ordinary new-file mode.
TEST(ReplacedFileMode, AnExtractedEntryKeepsTheModeOfTheFileItReplaces) {
  TempDir dir;
  testing::ScopedTrash trash(dir / "data");
  testing::CraftedZip zip;
  zip.entries.push_back({.name = "private.dat", .data = "new private"});
  zip.entries.push_back({.name = "shared.dat", .data = "new shared"});
  zip.entries.push_back({.name = "fresh.dat", .data = "fresh"});
  std::string archive = dir.Write("a.zip", zip.Build()).string();
  ::chmod(dir.Write("out/private.dat", "old").c_str(), 0600);
  ::chmod(dir.Write("out/shared.dat", "old").c_str(), 0640);

  testing::RecordedEvents events;
  zentrova::Progress progress;
  ZipReader reader(events, progress);
  ASSERT_TRUE(reader.ZipOpen(archive));
  ASSERT_TRUE(reader.ExtractAllFiles((dir / "out").string(), true, true));
  EXPECT_EQ(dir.Read("out/private.dat"), "new private");
  EXPECT_EQ(ModeOf(dir / "out/private.dat"), 0600u);
  EXPECT_EQ(ModeOf(dir / "out/shared.dat"), 0640u);
  EXPECT_EQ(ModeOf(dir / "out/fresh.dat"), NewFileMode());
}

// Each pass overwrites an existing out.zip with a different mode, and the rewritten archive must
// keep that mode. A new archive gets the ordinary new-file mode.
TEST(ReplacedFileMode, ARewrittenArchiveKeepsItsMode) {
  TempDir dir;
  testing::ScopedTrash trash(dir / "data");
  dir.Write("src/a.txt", "a");
  for (unsigned mode : {0600u, 0640u}) {
    ::chmod(dir.Write("out.zip", "old archive").c_str(), mode);
    zip::ZipWriter writer;
    ASSERT_EQ(writer.FileAdd((dir / "src/a.txt").string(), zip::kBareName), 1);
    ASSERT_TRUE(writer.WriteZip((dir / "out.zip").string(), true)) << writer.LastError();
    EXPECT_NE(dir.Read("out.zip"), "old archive");
    EXPECT_EQ(ModeOf(dir / "out.zip"), mode);
  }
  zip::ZipWriter writer;
  ASSERT_EQ(writer.FileAdd((dir / "src/a.txt").string(), zip::kBareName), 1);
  ASSERT_TRUE(writer.WriteZip((dir / "new.zip").string())) << writer.LastError();
  EXPECT_EQ(ModeOf(dir / "new.zip"), NewFileMode());
}

}  // namespace
}  // namespace zentrova::zip
