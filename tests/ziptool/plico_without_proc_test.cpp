// The real Plico where /proc is not mounted (some containers and chroots): it
// finds its own folder by the path the kernel ran, or says it cannot, and never
// takes the current folder for it: a user's request and result files there are
// neither read nor removed.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/program_file.h"
#include "support/own_mounts.h"
#include "support/scoped_environment.h"
#include "support/scoped_trash.h"
#include "support/temp_dir.h"
#include "support/without_proc.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;
using testing::StartedAs;

TEST(PlicoWithoutProc, FindsItsOwnFolderOrSaysSoAndNeverTouchesTheCurrentOne) {
  testing::TempDir dir;
  testing::ScopedEnvironment state("XDG_STATE_HOME", (dir / "state").string());
  const fs::path root = fs::canonical(dir.path());
  const auto request = [&](const char* archive, const char* end) {
    return (root / "zips" / archive).string() + ">" + (root / "roms/*.*").string() + end;
  };
  const std::string cannotFind = "Plico: " + std::string(platform::kProgramFolderNotFound);
  struct Case {
    const char* name;
    StartedAs how;
    std::string argument;     // the request on the command line; empty: none
    std::string ownRequest;   // the request file in Plico's folder; empty: none
    int exitCode;
    std::string errors;       // its standard error
    std::vector<std::string> archives;
    bool ownFeedback;         // it wrote its result file in its own folder
  };
  const Case cases[] = {
      {"its request file", StartedAs::kPath, "", request("own.zip", "|"), 0, "", {"own.zip"}, true},
      {"no request", StartedAs::kPath, "", "", 0, "", {}, false},
      {"no request, folder not found", StartedAs::kDescriptor, "", request("own.zip", "|"), 1,
       cannotFind + ", where the request file is\n", {}, false},
      {"a request, folder not found", StartedAs::kDescriptor, request("cmd.zip", ""), "", 0, "", {"cmd.zip"}, false},
      {"a request for a result, folder not found", StartedAs::kDescriptor, request("cmd.zip", "|"), "", 1,
       cannotFind + ", where the result file goes\n", {}, false},
  };
  testing::WithOwnMounts([&](testing::OwnMounts&) {
    if (!testing::CoverProc()) GTEST_SKIP() << "/proc cannot be covered here";
    if (*testing::SanitizedProgramsNeedProc() != 0) GTEST_SKIP() << testing::SanitizedProgramsNeedProc();
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", " + testing::Named(c.how));
      for (const fs::path& folder : {root / "program", root / "user", root / "zips"}) {
        fs::remove_all(folder);
        fs::create_directories(folder);
      }
      dir.Write("roms/a.bin", "A");
      dir.Write("roms/b.bin", "B");
      fs::copy_file(fs::path(ZENTROVA_PROGRAM_DIR) / "Plico", root / "program/Plico");
      // The current folder holds a user's files named as Plico's own: one asks
      // for an archive, the other is not Plico's result.
      const std::map<std::string, std::string> users = {{"plico.todo.tmp", request("users.zip", "|\r\n")},
                                                        {"plico.feedback.tmp", "the user's notes"}};
      for (const auto& [name, bytes] : users) dir.Write("user/" + name, bytes);
      if (!c.ownRequest.empty()) dir.Write("program/plico.todo.tmp", c.ownRequest);
      std::vector<std::string> arguments;
      if (!c.argument.empty()) arguments.push_back(c.argument);

      const testing::ProgramRun run = testing::RunProgram(root / "program/Plico", arguments, c.how, root / "user");
      EXPECT_TRUE(run.ExitedWith(c.exitCode)) << "status " << run.status << ": " << run.errors;
      EXPECT_EQ(run.errors, c.errors);
      EXPECT_EQ(testing::FilesUnder(root / "user"), users) << "the current folder is never Plico's";
      std::vector<std::string> archives;
      for (const auto& entry : fs::directory_iterator(root / "zips")) archives.push_back(entry.path().filename());
      EXPECT_EQ(archives, c.archives);
      EXPECT_EQ(fs::exists(root / "program/plico.feedback.tmp"), c.ownFeedback);
      if (c.ownFeedback) {
        EXPECT_EQ(dir.Read("program/plico.feedback.tmp"), "OK - 2 files.\r\n");
      }
      EXPECT_EQ(fs::exists(root / "program/plico.todo.tmp"), !c.ownRequest.empty() && c.how == StartedAs::kDescriptor)
          << "its own request file goes once read, and stays when its folder is not found";
    }
  });
}

}  // namespace
}  // namespace zentrova
