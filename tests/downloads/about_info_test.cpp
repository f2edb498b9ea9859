/*
 * Checks the texts of the about information. These are the version line, the disclaimer and the
 * "information unavailable" message chosen by language, the system name taken from os-release
 * text, and ReadSystemSummary, which gathers five labelled lines in a fixed order. The summary
 * test reads the real kernel through uname, so its expectations match whatever machine runs it.
 */
#include "downloads/about_info.h"

#include <gtest/gtest.h>

#include <sys/utsname.h>

#include "support/temp_dir.h"

namespace zentrova {
namespace {

TEST(AboutInfo, VersionHasThreeNumbersAndTwoDots) {
  EXPECT_EQ(VersionLine(2, 2, 0), "Version 2.2.0");
  EXPECT_EQ(VersionLine(1, 12, 3), "Version 1.12.3");
}

TEST(AboutInfo, NoticeAndUnavailableMessageFollowTheLanguage) {
  struct Case {
    int language;
    const char* notice;
    const char* unavailable;
  } cases[] = {
      {0, "logiciel libre", "Les informations système ne sont pas disponibles actuellement"},
      {1, "free software", "System information not available for the moment"},
      {2, "free software", "System information not available for the moment"},
  };
  // Language 0 gives the French texts, and both 1 and 2 give the English ones. A site that is
  // passed in appears in the disclaimer, and an empty one drops the site line.
  for (const auto& c : cases) {
    std::string notice = AboutDisclaimer(c.language, "https://zentrova.example/");
    EXPECT_NE(notice.find(c.notice), std::string::npos) << c.language;
    EXPECT_NE(notice.find("https://zentrova.example/"), std::string::npos);
    EXPECT_EQ(AboutDisclaimer(c.language, "").find("Site"), std::string::npos) << "no site set, no site line";
    EXPECT_EQ(SysInfoUnavailableText(c.language), c.unavailable);
  }
}

TEST(AboutInfo, OsReleaseNameFromWhatTheFileHolds) {
  // PRETTY_NAME is used when present; otherwise NAME and VERSION are joined with a space. Double
  // or single quotes are stripped, and escaped quotes stay as quotes. A value missing its closing
  // quote keeps its opening one. Comment lines, lines without '=' and a bare '=' are skipped.
  // VERSION alone, empty text or unreadable bytes give an empty name.
  struct Case {
    const char* text;
    const char* name;
  } cases[] = {
      {"NAME=\"Debian GNU/Linux\"\nVERSION=\"12 (bookworm)\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n",
       "Debian GNU/Linux 12 (bookworm)"},
      {"NAME=Fedora\r\nVERSION='39 (Workstation)'\r\n", "Fedora 39 (Workstation)"},
      {"NAME=Arch\n", "Arch"},
      {"PRETTY_NAME=\"A \\\"quoted\\\" name\"", "A \"quoted\" name"},
      {"# comment\nno equals sign\n=\nPRETTY_NAME=\"Half", "\"Half"},
      {"VERSION=1\n", ""},
      {"", ""},
      {"\xff\xfe\x00garbage", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(OsReleaseName(c.text), c.name) << c.text;
}

TEST(AboutInfo, SummaryNamesTheSystemKernelLibrariesAndFolder) {
  testing::TempDir dir;
  struct utsname system {};
  ASSERT_EQ(::uname(&system), 0);
  auto release = dir.Write("os-release", "PRETTY_NAME=\"Test System 1\"\n");
  // The program folder is only passed in and echoed back as the last line, so a path that does not
  // exist is enough.
  auto lines = ReadSystemSummary(dir / "program", release);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].item, SystemSummaryItem::System);
  EXPECT_EQ(lines[0].value, "Test System 1");
  EXPECT_EQ(lines[1].item, SystemSummaryItem::Kernel);
  EXPECT_NE(lines[1].value.find(system.release), std::string::npos);
  EXPECT_EQ(lines[2].item, SystemSummaryItem::Zlib);
  EXPECT_FALSE(lines[2].value.empty());
  EXPECT_EQ(lines[3].item, SystemSummaryItem::Libcurl);
  EXPECT_FALSE(lines[3].value.empty());
  EXPECT_EQ(lines[4].item, SystemSummaryItem::ProgramFolder);
  EXPECT_EQ(lines[4].value, (dir / "program").string());

  // No release file, or one that names nothing: the kernel's own name.
  for (auto path : {dir / "missing", dir.Write("empty", "# nothing\n")}) {
    EXPECT_EQ(ReadSystemSummary(dir.path(), path)[0].value, system.sysname) << path;
  }
}

}  // namespace
}  // namespace zentrova
