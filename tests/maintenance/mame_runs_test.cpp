/*
 * Tests the two ways MAME is run. ReadMameVersionBanner runs -help through an output file and
 * returns the first line. RunMameList runs a list option into an open descriptor and reports ok or
 * an error text. Its optional callback is polled during the run and can stop MAME.
 */
#include "maintenance/mame_runs.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include "platform/owned_fd.h"

#include "fake_mame.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

// A new, empty file for MAME's list.
platform::OwnedFd NewListFile(const std::filesystem::path& file) {
  // O_TRUNC empties a list left by an earlier case; the temporary OwnedFd lives until the end of
  // the statement that passes get() to RunMameList.
  return platform::OwnedFd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
}

TEST(ReadMameVersionBanner, KeepsTheFirstLineOfTheHelpText) {
  // The banner line as MAME ends it, and a help text that is the banner alone.
  const char* helps[] = {"printf 'MAME v0.251 (Debian)\\r\\nusage: mame\\n'", "printf 'MAME v0.251 (Debian)\\n'",
                         "printf 'MAME v0.251 (Debian)'"};
  for (const char* help : helps) {
    testing::TempDir dir;
    auto mame = testing::WriteFakeMame(dir.path(), help, "true", "true");
    std::string error;
    // Whether the banner ends in CR LF, LF or the end of output, the line comes back without its
    // ending.
    auto line = ReadMameVersionBanner(mame, dir / "vermame.txt", {}, &error);
    ASSERT_TRUE(line.has_value()) << help << ": " << error;
    EXPECT_EQ(*line, "MAME v0.251 (Debian)") << help;
  }
}

TEST(ReadMameVersionBanner, NoBannerWithoutOutputOrProgram) {
  testing::TempDir dir;
  auto silent = testing::WriteFakeMame(dir.path(), "true", "true", "true");
  EXPECT_FALSE(ReadMameVersionBanner(silent, dir / "vermame.txt", {}).has_value());
  std::string error;
  // A missing program gives no banner and fills the error text.
  EXPECT_FALSE(ReadMameVersionBanner(dir / "no-mame", dir / "vermame.txt", {}, &error).has_value());
  EXPECT_FALSE(error.empty());
}

TEST(RunMameList, TellsEachWayOfFailing) {
  testing::TempDir dir;
  struct Case {
    const char* onListXml;
    bool ok;
    const char* why;
  } cases[] = {
      {"printf '<?xml version=\"1.0\"?>\\n<mame></mame>\\n'", true, "a list"},
      {"true", false, "nothing printed"},
      {"printf '<mame><machine name=\"x\"'; kill -SEGV $$", false, "a crash half-way"},
      {"printf '<mame>'; exit 2", false, "a non-zero exit code"},
  };
  for (const auto& c : cases) {
    auto mame = testing::WriteFakeMame(dir.path(), "true", c.onListXml, "true");
    MameRun run = RunMameList(mame, "-listxml", NewListFile(dir / "list.xml").get(), {});
    EXPECT_EQ(run.ok, c.ok) << c.why;
    // The error text is empty exactly when the run is ok, so no output, a crash by signal and a
    // non-zero exit must each explain themselves.
    EXPECT_EQ(run.error.empty(), c.ok) << c.why << ": " << run.error;
  }
  dir.Write("not-executable", "#!/bin/sh\necho x\n");
  // A script written by dir.Write instead of with mode 0755 must also fail to run.
  EXPECT_FALSE(RunMameList(dir / "not-executable", "-listxml", NewListFile(dir / "list.xml").get(), {}).ok);
}

TEST(RunMameList, ACancelStopsMame) {
  testing::TempDir dir;
  auto mame = testing::WriteFakeMame(dir.path(), "true", "printf '<mame>'; exec sleep 30", "true");
  int polls = 0;
  auto started = std::chrono::steady_clock::now();
  // The callback returns true on its first poll and false on the second, so MAME, sleeping 30 s,
  // has to be stopped well within 10 s.
  MameRun run = RunMameList(mame, "-listxml", NewListFile(dir / "list.xml").get(), [&] { return ++polls < 2; });
  EXPECT_FALSE(run.ok);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

}  // namespace
}  // namespace zentrova
