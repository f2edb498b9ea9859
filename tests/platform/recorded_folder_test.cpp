// The program's private work folders in the system's temporary folder: each
// gets a name of its own, in one run and across processes, and a name that
// something already holds is passed over, what holds it left as it was, by the
// maker and by the clearing of the maker's run.
#include "platform/recorded_folder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/run_record.h"
#include "platform/run_record_lines.h"
#include "platform/run_record_sweep.h"
#include "platform/temporary_name.h"
#include "support/forked_run.h"
#include "support/scoped_environment.h"
#include "support/scoped_hook.h"
#include "support/temp_dir.h"

namespace zentrova::platform {
namespace {

namespace fs = std::filesystem;

// The names in `folder`, sorted.
std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The prefix, then six lower-case hex digits, and a name a later run knows for the program's.
bool HasWorkFolderForm(const std::string& name) {
  const std::string prefix = kPrivateFolderPrefix;
  if (name.size() != prefix.size() + 6 || !name.starts_with(prefix) || !HasOwnItemForm(name)) return false;
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// What stands at `item`, to tell whether anything touched it: its kind, mode
// and inode, and what it holds (a folder's names and bytes, a file's bytes, a
// link's target).
std::string Standing(const fs::path& item) {
  struct stat st {};
  if (::lstat(item.c_str(), &st) != 0) return "nothing";
  std::string told = std::to_string(st.st_mode) + " " + std::to_string(st.st_ino) + ":";
  if (S_ISLNK(st.st_mode)) return told + fs::read_symlink(item).string();
  if (S_ISREG(st.st_mode)) return told + std::string(std::istreambuf_iterator<char>(std::ifstream(item).rdbuf()), {});
  for (const std::string& name : NamesIn(item)) told += " " + name + "=" + Standing(item / name);
  return told;
}

// Another run, alive while the test looks: it makes a recorded folder at the
// path it is sent, as a run makes its work folder, and waits for its kill.
class OtherRun {
 public:
  OtherRun() {
    if (::pipe(toRun_) != 0 || ::pipe(fromRun_) != 0) return;
    std::fflush(nullptr);
    pid_ = ::fork();
    if (pid_ != 0) return;
    std::string path;
    for (char c = 0; ::read(toRun_[0], &c, 1) == 1 && c != '\n';) path += c;
    RecordedItem record;
    const bool made = MakeRecordedFolder(path, 0700, record);
    if (made) std::ofstream(fs::path(path) / "its work.txt") << "another run's";
    (void)!::write(fromRun_[1], made ? "y" : "n", 1);
    for (;;) ::pause();
  }
  ~OtherRun() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      int status = 0;
      while (::waitpid(pid_, &status, 0) < 0) {}
    }
    for (int fd : {toRun_[0], toRun_[1], fromRun_[0], fromRun_[1]}) {
      if (fd >= 0) ::close(fd);
    }
  }
  OtherRun(const OtherRun&) = delete;
  OtherRun& operator=(const OtherRun&) = delete;

  // True once the run made its folder at `folder`.
  bool MakeFolder(const fs::path& folder) const {
    const std::string line = folder.string() + "\n";
    char answer = 0;
    return pid_ > 0 && ::write(toRun_[1], line.data(), line.size()) == static_cast<ssize_t>(line.size()) &&
           ::read(fromRun_[0], &answer, 1) == 1 && answer == 'y';
  }

 private:
  int toRun_[2] = {-1, -1};
  int fromRun_[2] = {-1, -1};
  pid_t pid_ = -1;
};

// What the maker finds at the first name it draws: put there as the maker
// enters that name in its record, just before it makes the folder, which the
// maker cannot tell from an item that stood there all along. What then stood
// there is written to `toldIn`, for the test to compare with what stands after.
struct FirstNameHeld {
  std::function<void(const fs::path&)> put;
  fs::path toldIn;
} firstNameHeld;

int PutSomethingAtTheFirstNameDrawn(const std::string& line) {
  static bool put = false;
  const ReadRecord read = ReadRecordLines(line);
  if (put || read.pending.size() != 1 || read.pending[0].identified) return 0;
  put = true;
  const fs::path at = fs::path(read.pending[0].folder) / read.pending[0].name;
  firstNameHeld.put(at);
  std::ofstream(firstNameHeld.toldIn) << at.filename().string() << "\n" << Standing(at);
  return 0;
}

// A test's own run records folder. This process's own record opens before the
// records folder moves, so that only the test's children keep records in it.
class RecordedWorkFolderTest : public ::testing::Test {
 protected:
  RecordedWorkFolderTest() {
    (void)dir.Write("first-write-of-this-process", "");
    state.emplace("XDG_STATE_HOME", (dir / "state").string());
  }

  // A fresh folder to make work folders in, as the system's temporary folder.
  fs::path Parent(const std::string& name) const {
    fs::create_directories(dir / name);
    return dir / name;
  }

  testing::TempDir dir;
  std::optional<testing::ScopedEnvironment> state;
};

// A run that makes several work folders, and runs forked from one process,
// each in a folder of its own so that nothing stands in their way, get names
// of their own: none foreseen by another program, none drawn anew from a state
// a fork copied.
TEST_F(RecordedWorkFolderTest, EachWorkFolderGetsANameOfItsOwnInOneRunAndInForkedRuns) {
  std::set<std::string> names;
  std::vector<RecordedItem> records(3);
  const fs::path oneRun = Parent("one-run");
  for (RecordedItem& record : records) {
    const fs::path made = MakeRecordedWorkFolder(oneRun, record);
    ASSERT_FALSE(made.empty()) << "folder " << names.size() + 1 << " of one run";
    EXPECT_EQ(made.parent_path(), oneRun);
    struct stat st {};
    ASSERT_EQ(::lstat(made.c_str(), &st), 0) << made;
    EXPECT_TRUE(S_ISDIR(st.st_mode)) << made;
    EXPECT_EQ(st.st_mode & 07777, 0700u) << made << ": only this user enters it, whatever the umask";
    names.insert(made.filename().string());
  }
  EXPECT_EQ(names.size(), records.size());
  for (const char* run : {"forked-run-1", "forked-run-2"}) {
    const fs::path parent = Parent(run);
    ASSERT_TRUE(testing::RunToItsEnd([&] {
      RecordedItem record;
      if (MakeRecordedWorkFolder(parent, record).empty()) std::_Exit(2);
    })) << run;
    const std::vector<std::string> made = NamesIn(parent);
    ASSERT_EQ(made.size(), 1u) << run;
    EXPECT_TRUE(names.insert(made[0]).second) << run << " took a name drawn before: " << made[0];
  }
  for (const std::string& name : names) EXPECT_TRUE(HasWorkFolderForm(name)) << name;
}

// A name the maker draws that something already holds (a user's folder, file or
// link, or another live run's work folder) is passed over for another: what
// holds it is neither taken as the new folder nor changed, and the clearing of
// the maker's run, once it is killed, removes the maker's folder alone.
TEST_F(RecordedWorkFolderTest, ANameAlreadyHeldIsPassedOverAndWhatHoldsItIsLeftAsItWas) {
  OtherRun otherRun;
  const fs::path elsewhere = dir.Write("elsewhere/cat.jpg", "a cat").parent_path();
  const std::string elsewhereBefore = Standing(elsewhere);
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> put;
  } cases[] = {
      {"a user's folder",
       [](const fs::path& at) {
         fs::create_directory(at);
         fs::permissions(at, fs::perms(0755));
         std::ofstream(at / "notes.txt") << "my notes";
       }},
      {"a user's file", [](const fs::path& at) { std::ofstream(at) << "my file"; }},
      {"a user's link to a folder", [&](const fs::path& at) { fs::create_directory_symlink(elsewhere, at); }},
      {"a link to nothing", [](const fs::path& at) { fs::create_symlink("gone", at); }},
      {"another run's work folder",
       [&](const fs::path& at) {
         if (!otherRun.MakeFolder(at)) std::_Exit(3);
       }},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string tag = std::to_string(++n);
    const fs::path parent = Parent("temp-" + tag);
    firstNameHeld = {c.put, dir / ("held-" + tag)};
    ASSERT_TRUE(testing::RunKilled([&] {
      testing::ScopedHook hook(test_seam::recordLineRefused, &PutSomethingAtTheFirstNameDrawn);
      RecordedItem record;
      std::ofstream(dir / ("made-" + tag)) << MakeRecordedWorkFolder(parent, record).filename().string();
      ::raise(SIGKILL);  // with the folder still in the run's record
    }));
    const std::string told = dir.Read("held-" + tag);
    const std::string held = told.substr(0, told.find('\n'));
    const std::string heldBefore = told.substr(held.size() + 1);
    const std::string made = dir.Read("made-" + tag);
    ASSERT_TRUE(HasWorkFolderForm(made)) << "made: '" << made << "'";
    EXPECT_NE(made, held);
    EXPECT_EQ(NamesIn(parent), (std::vector<std::string>{std::min(held, made), std::max(held, made)}));
    EXPECT_EQ(Standing(parent / held), heldBefore) << "untouched by the maker";

    (void)ClearFinishedRuns();
    EXPECT_EQ(NamesIn(parent), std::vector<std::string>{held}) << "the killed run's folder went, alone";
    EXPECT_EQ(Standing(parent / held), heldBefore) << "untouched by the clearing";
    EXPECT_EQ(Standing(elsewhere), elsewhereBefore);
  }
}

}  // namespace
}  // namespace zentrova::platform
