// Archives written by other tools (Info-ZIP's zip, Python's zipfile) come out byte
// for byte. Each case is skipped when its tool is not installed.
#include <gtest/gtest.h>

#include "sample_tree.h"
#include "support/temp_dir.h"
#include "zip/zip_reader.h"
#include "zip_test_support.h"

namespace zentrova::zip {
namespace {

using testing::CompareTrees;
using testing::HaveTool;
using testing::RunTool;
using testing::TempDir;

// Each test has its tool write an archive of the sample tree into the TempDir; ExpectSameTree then
// extracts it with folders and requires the same files, the same bytes and no reported error.
class ZipInteropTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::WriteSampleTree(dir / "tree"); }

  // Extracts with folders and compares with the sample tree.
  void ExpectSameTree(const std::string& archive) {
    testing::RecordedEvents events;
    Progress progress;
    ZipReader reader(events, progress);
    ASSERT_TRUE(reader.ZipOpen((dir / archive).string()));
    // out is emptied first, so files from an earlier archive cannot stand in for ones this archive
    // failed to give.
    std::filesystem::remove_all(dir / "out");
    EXPECT_TRUE(reader.ExtractAllFiles((dir / "out").string(), true, false));
    // Any error the reader reports fails the test, even when extraction returned true.
    for (const auto& e : events.errors) ADD_FAILURE() << e.first << " " << e.second;
    EXPECT_EQ(CompareTrees(dir / "tree", dir / "out"), "");
  }

  bool RunPython(const std::string& script) {
    // The tree becomes sys.argv[1] and the TempDir sys.argv[2], matching what kPythonWalk reads.
    return RunTool("python3", {"-c", script, (dir / "tree").string(), dir.path().string()});
  }

  TempDir dir;
};

// Python's writers: sys.argv[1] is the tree, sys.argv[2] the folder for the archive.
constexpr const char* kPythonWalk = R"(
import os, sys, zipfile
tree, out = sys.argv[1], sys.argv[2]
def files():
    for folder, dirs, names in os.walk(tree):
        dirs.sort()
        for n in sorted(names):
            p = os.path.join(folder, n)
            yield p, os.path.relpath(p, tree)
)";

TEST_F(ZipInteropTest, InfoZipDeflatedStoredAndStreamed) {
  if (!HaveTool("zip")) GTEST_SKIP() << "Info-ZIP zip is not installed";
  // Run from inside the tree with ".", so entry names are relative to it.
  ASSERT_TRUE(RunTool("zip", {"-q", "-r", (dir / "deflated.zip").string(), "."}, dir / "tree"));
  ExpectSameTree("deflated.zip");
  // -0 stores entries without compression.
  ASSERT_TRUE(RunTool("zip", {"-q", "-r", "-0", (dir / "stored.zip").string(), "."}, dir / "tree"));
  ExpectSameTree("stored.zip");
  // Written to a pipe, zip cannot go back: sizes and CRC only follow the data.
  ASSERT_TRUE(RunTool("sh", {"-c", "zip -q -r - . | cat > '" + (dir / "streamed.zip").string() + "'"}, dir / "tree"));
  ExpectSameTree("streamed.zip");
}

// Pipe passes writes through but has no seek or tell, so zipfile cannot go back to fill in headers
// and writes each entry's sizes and CRC in a data descriptor after its data.
TEST_F(ZipInteropTest, PythonStoredDeflatedAndDataDescriptors) {
  if (!HaveTool("python3")) GTEST_SKIP() << "python3 is not installed";
  ASSERT_TRUE(RunPython(std::string(kPythonWalk) + R"(
for name, method in (('stored.zip', zipfile.ZIP_STORED), ('deflated.zip', zipfile.ZIP_DEFLATED)):
    with zipfile.ZipFile(os.path.join(out, name), 'w', method) as z:
        for p, rel in files(): z.write(p, rel)
class Pipe:
    def __init__(self, f): self.f = f
    def write(self, b): return self.f.write(b)
    def flush(self): self.f.flush()
with open(os.path.join(out, 'described.zip'), 'wb') as raw:
    with zipfile.ZipFile(Pipe(raw), 'w', zipfile.ZIP_DEFLATED) as z:
        for p, rel in files(): z.write(p, rel)
)"));
  ExpectSameTree("stored.zip");
  ExpectSameTree("deflated.zip");
  ExpectSameTree("described.zip");
}

// force_zip64 makes zipfile give every entry ZIP64 size fields, though each is far below 4 GiB.
TEST_F(ZipInteropTest, PythonZip64Entries) {
  if (!HaveTool("python3")) GTEST_SKIP() << "python3 is not installed";
  ASSERT_TRUE(RunPython(std::string(kPythonWalk) + R"(
with zipfile.ZipFile(os.path.join(out, 'zip64.zip'), 'w', zipfile.ZIP_DEFLATED) as z:
    for p, rel in files():
        with open(p, 'rb') as f, z.open(rel, 'w', force_zip64=True) as w: w.write(f.read())
)"));
  ExpectSameTree("zip64.zip");
}

TEST_F(ZipInteropTest, PythonArchiveOfMoreThan65535Entries) {
  if (!HaveTool("python3")) GTEST_SKIP() << "python3 is not installed";
  // 70000 entries pass 65535, so the archive needs ZIP64 end records; each entry holds its own
  // index as text.
  ASSERT_TRUE(RunPython(R"(
import os, sys, zipfile
with zipfile.ZipFile(os.path.join(sys.argv[2], 'many.zip'), 'w', zipfile.ZIP_STORED) as z:
    for i in range(70000): z.writestr('e%05d' % i, str(i))
)"));
  testing::RecordedEvents events;
  Progress progress;
  ZipReader reader(events, progress);
  ASSERT_TRUE(reader.ZipOpen((dir / "many.zip").string()));
  ASSERT_EQ(reader.FileCount(), 70000);
  // Entries are numbered from 1, so index 69999 is the second-last entry, the one Python named
  // e69998 with content 69998.
  EXPECT_EQ(reader.filename(69999), "e69998");
  ASSERT_TRUE(reader.ExtractSingleFile(69999, (dir / "out").string()));
  EXPECT_EQ(dir.Read("out/e69998"), "69998");
  EXPECT_TRUE(events.errors.empty());
}

}  // namespace
}  // namespace zentrova::zip
