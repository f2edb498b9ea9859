// What RunOutputs takes for one item with an output of the run, on the normal
// case-sensitive disk: another name for the very file it wrote while the name
// it wrote still holds it and the destination lists one entry for both (as
// "é.zip" is "É.zip" on a stick that ignores case, stood in for by a listing
// the test gives), or a spelling of it, beyond ASCII too, that the destination
// lists as one entry; never a file of its own, nor a name the destination
// lists beside it (a hard link the user made). However many spellings of one
// name it is asked about, it reads the destination a bounded number of times,
// and again only when an output it wrote since may have changed what it lists.
#include "filetasks/run_outputs.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/folder_listing.h"
#include "platform/folder_spelling.h"
#include "platform/owned_fd.h"
#include "support/scoped_hook.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;

using Listing = std::optional<std::vector<std::string>> (*)(int);

// The listing of a destination that lists its first entry alone, as a disk
// that ignores case lists one entry for each spelling that reaches it.
std::vector<std::string> listedAlone;
std::optional<std::vector<std::string>> ListsAlone(int) { return listedAlone; }

TEST(RunOutputs, TellsAnotherNameForAnOutputWhileTheDestinationListsOneEntry) {
  const std::string upper = "\xC3\x89.zip";  // É.zip and é.zip
  const std::string lower = "\xC3\xA9.zip";
  const struct {
    const char* what;
    std::string written;                             // the output written first
    std::function<void(const fs::path& out)> after;  // once it is written
    std::string name;                                // about to be written
    Listing listing;                                 // null: the folder's own
    std::string earlier;                             // what OneWith says
  } cases[] = {
      {"the name written", "a.zip", {}, "a.zip", nullptr, "a.zip"},
      {"a hard link the destination lists beside the name written: a name of its own", "a.zip",
       [](const fs::path& out) { fs::create_hard_link(out / "a.zip", out / "b.zip"); }, "b.zip", nullptr, ""},
      {"a hard link of another spelling, listed beside it", "a.zip",
       [](const fs::path& out) { fs::create_hard_link(out / "a.zip", out / "A.zip"); }, "A.zip", nullptr, ""},
      {"another name of the file written, one entry as listed", "a.zip",
       [](const fs::path& out) { fs::create_hard_link(out / "a.zip", out / "b.zip"); }, "b.zip", ListsAlone, "a.zip"},
      {"that file, its name written now another's", "a.zip",
       [](const fs::path& out) {
         fs::rename(out / "a.zip", out / "c.zip");
         fs::create_hard_link(out / "c.zip", out / "b.zip");
       },
       "b.zip", ListsAlone, ""},
      {"a file of its own", "a.zip", [](const fs::path& out) { std::ofstream(out / "b.zip") << "b"; }, "b.zip", nullptr,
       ""},
      {"nothing there", "a.zip", {}, "b.zip", nullptr, ""},
      {"another spelling, a file of its own", "a.zip", [](const fs::path& out) { std::ofstream(out / "A.zip") << "A"; },
       "A.zip", nullptr, ""},
      {"a spelling beyond ASCII, a file of its own", upper,
       [&](const fs::path& out) { std::ofstream(out / lower) << "lower"; }, lower, nullptr, ""},
      {"a spelling beyond ASCII of its own inode, one entry as listed", upper,
       [&](const fs::path& out) { std::ofstream(out / lower) << "lower"; }, lower, ListsAlone, upper},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir dir;
    dir.Write("out/" + c.written, "written");
    const platform::OwnedFd out(::open((dir / "out").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    RunOutputs written(out.get());
    written.Add(c.written);
    if (c.after) c.after(dir / "out");
    listedAlone = {c.written};
    testing::ScopedHook hook(platform::test_seam::listedNames, c.listing);
    EXPECT_EQ(written.OneWith(c.name), c.earlier);
  }
}

// The folder's own listing, counted.
int listingsRead = 0;
std::optional<std::vector<std::string>> CountedListing(int folderFd) {
  ++listingsRead;
  return platform::NamesInFolder(folderFd);
}
// A listing that names, of every spelling of one name, the first written alone.
std::optional<std::vector<std::string>> CountedListsAlone(int) {
  ++listingsRead;
  return listedAlone;
}

// Every spelling of a name, a file of each written and then given to the run's
// outputs one after the other (as a check after an extraction does), each
// asked about before it is given.
std::vector<std::string> Spellings(const std::string& base) {
  std::vector<std::string> spellings;
  for (unsigned bits = 0; bits < (1u << base.size()); ++bits) {
    std::string name = base;
    for (size_t i = 0; i < name.size(); ++i) {
      if ((bits >> i) & 1u) name[i] = static_cast<char>(name[i] - 'a' + 'A');
    }
    spellings.push_back(name + ".rom");
  }
  return spellings;
}

TEST(RunOutputs, ReadsTheDestinationABoundedNumberOfTimesForManySpellingsOfOneName) {
  const std::vector<std::string> spellings = Spellings("galaxy");
  const struct {
    const char* what;
    Listing listing;
    bool oneFile;  // each later spelling is one file with the first
  } cases[] = {
      {"each spelling a file of its own, listed", CountedListing, false},
      {"each spelling the first's entry, as a disk that ignores case lists it", CountedListsAlone, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir dir;
    for (const std::string& name : spellings) dir.Write("out/" + name, name);
    const platform::OwnedFd out(::open((dir / "out").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    RunOutputs written(out.get());
    listedAlone = {spellings.front()};
    listingsRead = 0;
    testing::ScopedHook hook(platform::test_seam::listedNames, c.listing);
    written.Add(spellings.front());
    for (size_t i = 1; i < spellings.size(); ++i) {
      const std::string earlier = written.OneWith(spellings[i]);
      EXPECT_EQ(earlier, c.oneFile ? spellings.front() : "") << spellings[i];
      if (earlier.empty()) written.Add(spellings[i]);
    }
    EXPECT_LE(listingsRead, 2) << "the destination read for " << spellings.size() << " spellings";
  }
}

// A listing read before an output was written does not tell whether that
// output stands beside another name that reaches it: the destination is read
// again. That name may be a spelling of the output, a file of its own, or a
// hard link of it (as a file moved into the destination within its disk keeps
// its inode, and the user had linked it there).
TEST(RunOutputs, AnOutputWrittenSinceTheDestinationWasReadIsLookedForInANewReading) {
  const struct {
    const char* what;
    const char* name;  // beside b.rom, written after the first reading
    bool link;         // a hard link of b.rom made once it is written; else a file of the user's from the start
  } cases[] = {{"another spelling, a file of its own", "B.rom", false}, {"a hard link of it", "c.rom", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir dir;
    dir.Write("out/a.rom", "written");
    dir.Write("out/A.rom", "the user's");
    if (!c.link) dir.Write(std::string("out/") + c.name, "the user's");
    const platform::OwnedFd out(::open((dir / "out").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    RunOutputs written(out.get());
    written.Add("a.rom");
    EXPECT_EQ(written.OneWith("A.rom"), "") << "listed beside a.rom";
    dir.Write("out/b.rom", "written");
    written.Add("b.rom");
    if (c.link) fs::create_hard_link(dir / "out/b.rom", dir / "out" / c.name);
    EXPECT_EQ(written.OneWith(c.name), "") << "listed beside b.rom, which the first reading did not list";
  }
}

}  // namespace
}  // namespace zentrova
