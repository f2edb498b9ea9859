/*
 * Checks SiteAddresses, which holds the download, site, search and online-image addresses read
 * from Zentrova.url.inf and a base address read from maws.inf. InitUrlFile writes the defaults on
 * a first start, and LoadUrlFile reads the keys back. WriteUrlFile saves the keys and keeps lines
 * the class does not know. ApplyMawsBase swaps the former built-in base for the current one or for
 * the base named in maws.inf. The last two tests fill their own disk to check that a lasting write
 * fault is logged once through ErrorReporter and that unsaved edits survive reloads.
 */
#include "downloads/site_addresses.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "common/error_reporter.h"
#include "settings/settings_store.h"
#include "support/full_disk.h"
#include "support/own_mounts.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

class SiteAddressesTest : public ::testing::Test {
 protected:
  // Both files live in the test's temporary folder, and no reporter is given here.
  SiteAddresses Make() { return SiteAddresses(dir / "Zentrova.url.inf", dir / "maws.inf", nullptr); }
  testing::TempDir dir;
};

TEST_F(SiteAddressesTest, FirstStartWritesTheDefaults) {
  auto sites = Make();
  sites.InitUrlFile();
  std::string file = dir.Read("Zentrova.url.inf");
  auto lines = SplitLines(file);
  // The defaults hold two search engines and six ONLINE_ keys, counted by line prefix.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](auto& l) { return l.rfind("SEARCH_ENGINE=", 0) == 0; }), 2);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](auto& l) { return l.rfind("ONLINE_", 0) == 0; }), 6);
  // Site keys are padded with spaces before '=', and the History data-file line is written with an
  // empty value.
  EXPECT_NE(file.find("\r\nSITE_History         = "), std::string::npos);
  EXPECT_NE(file.find("\r\nHistory         = \r\n"), std::string::npos);
  EXPECT_NE(file.find("ONLINE_SNAP=" + std::string(kDefaultMawsBase) + "img/shots/mwsnap/#ROMNAME#.png"),
            std::string::npos);
  // Writing the defaults does not create maws.inf; ApplyMawsBase creates it later if it is
  // missing.
  EXPECT_FALSE(std::filesystem::exists(dir / "maws.inf"));
  EXPECT_EQ(sites.SearchSiteCount, 2);
  EXPECT_EQ(sites.SearchSites[1].rfind("MAWS:", 0), 0u);
}

TEST_F(SiteAddressesTest, ReadsKeysByTheirRules) {
  // Keys match whatever their case and surrounding spaces, and lines starting with # or ; are
  // comments. CATVER appears twice and the later line wins, while SITE_CHEATS does not override
  // Site_Cheat.
  dir.Write("Zentrova.url.inf",
            "history = \r\n  catver   =  x  \r\nSite_Cheat=y\r\nSITE_CHEATS=z\r\n# comment=1\r\n; other=2\r\n"
            "SEARCH_ENGINE=A:http://a/#ROMNAME#\r\nSEARCH_ENGINE=B:http://b/#GAMENAME#\r\n"
            "SEARCH_ENGINE=C:https://c/?q=#ROMNAME#\r\nCATVER=last\r\n");
  auto sites = Make();
  sites.LoadUrlFile();
  // DataFileUrls[0] is the history address, read as empty from "history = ".
  EXPECT_EQ(sites.DataFileUrls[0], "");
  EXPECT_EQ(sites.DataFileUrls[1], "last") << "the last line of a key wins";
  EXPECT_EQ(sites.SiteUrls[7], "y");
  // Three SEARCH_ENGINE lines replace the two defaults. SearchSites is indexed from 1, so the
  // third engine is at 3.
  EXPECT_EQ(sites.SearchSiteCount, 3);
  EXPECT_EQ(sites.SearchSites[3], "C:https://c/?q=#ROMNAME#");
}

TEST_F(SiteAddressesTest, ASearchSiteWithoutAddressKeepsTheDefaultsAndRewritesTheFile) {
  // The search line has no web address after its colon, so it is dropped. With no search line
  // left, the defaults return and the file is rewritten.
  dir.Write("Zentrova.url.inf", "SEARCH_ENGINE=Site:nowhere\r\n");
  auto sites = Make();
  sites.LoadUrlFile();
  EXPECT_EQ(sites.SearchSiteCount, 2);
  std::string file = dir.Read("Zentrova.url.inf");
  EXPECT_EQ(file.find("Site:nowhere"), std::string::npos) << "the dropped line is not kept as the user's own";
  EXPECT_NE(file.find("SEARCH_ENGINE=MAWS:"), std::string::npos);
}

TEST_F(SiteAddressesTest, MawsBaseComesFromItsFile) {
  auto sites = Make();
  std::string former = std::string(kFormerMawsBase) + "img/x.png";
  std::string current = std::string(kDefaultMawsBase) + "img/x.png";
  // A text on the former base gets the current base. While maws.inf is missing, the default base
  // is used and the file is created.
  EXPECT_EQ(sites.ApplyMawsBase(former), current);
  EXPECT_TRUE(std::filesystem::exists(dir / "maws.inf")) << "a missing maws.inf is created";
  dir.Write("maws.inf", "  https://mirror/maws/  \r\n; comment\r\n");
  // The trimmed base line of maws.inf replaces the former base, but a text already on the current
  // base is left as it is.
  EXPECT_EQ(sites.ApplyMawsBase(former), "https://mirror/maws/img/x.png");
  EXPECT_EQ(sites.ApplyMawsBase(current), current);
  dir.Write("maws.inf", "\r\n");
  // A maws.inf holding only an empty line falls back to the built-in default.
  EXPECT_EQ(sites.ApplyMawsBase(former), current);
}

TEST_F(SiteAddressesTest, RoundTripsAndKeepsTheUsersOwnLines) {
  dir.Write("Zentrova.url.inf",
            "; my mirror list\r\nHISTORY=http://h/history.zip\r\nMY_KEY=mine\r\nno equals here\r\n"
            "SEARCH_ENGINE=G:https://g/?q=#GAMENAME#\r\nONLINE_SNAP=https://s/#ROMNAME#.png\r\n"
            "PROGRAM_SITE=https://zentrova.example/\r\n");
  auto sites = Make();
  sites.LoadUrlFile();
  EXPECT_EQ(sites.ProgramSite, "https://zentrova.example/");
  ASSERT_TRUE(sites.WriteUrlFile());
  std::string first = dir.Read("Zentrova.url.inf");
  // The comment, the unknown key and the line without '=' all survive the write.
  for (const char* kept : {"; my mirror list", "MY_KEY=mine", "no equals here"}) {
    EXPECT_NE(first.find(kept), std::string::npos) << kept;
  }
  auto again = Make();
  again.LoadUrlFile();
  EXPECT_EQ(again.DataFileUrls, sites.DataFileUrls);
  EXPECT_EQ(again.SiteUrls, sites.SiteUrls);
  EXPECT_EQ(again.SearchSites, sites.SearchSites);
  EXPECT_EQ(again.OnlineImageUrls[2], "https://s/#ROMNAME#.png");
  ASSERT_TRUE(again.WriteUrlFile());
  // Writing the reloaded values again must give byte-identical text.
  EXPECT_EQ(dir.Read("Zentrova.url.inf"), first) << "writing what was read gives the same file";
}

// A program folder on a disk that takes nothing more, after a first start: the
// address file is there, maws.inf is not. Each load meets the missing maws.inf
// at every search-site and artwork line; it is one fault, logged once, and the
// built-in base serves.
TEST_F(SiteAddressesTest, AMawsFileTheDiskCannotTakeIsLoggedOnceAndTheBuiltInBaseServes) {
  testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
    const std::filesystem::path program = dir / "program";
    // A 1 MiB disk of the test's own holds the program folder. It is filled after the first start,
    // so maws.inf can no longer be created.
    ASSERT_TRUE(mounts.NewDisk(program, "size=1m"));
    SiteAddresses(program / "Zentrova.url.inf", program / "maws.inf", nullptr).InitUrlFile();
    ASSERT_TRUE(testing::FillDisk(program));
    int stops = 0;
    ErrorReporter reporter(dir / "log.txt", [&](const std::filesystem::path&) { ++stops; });
    SiteAddresses sites(program / "Zentrova.url.inf", program / "maws.inf", &reporter);
    // Each of the three loads meets the missing maws.inf at several lines, yet the reporter must
    // count a single error and never call the stop callback.
    for (int load = 0; load < 3; ++load) sites.LoadUrlFile();
    EXPECT_EQ(reporter.ErrorCount(), 1) << dir.Read("log.txt");
    EXPECT_EQ(stops, 0);
    EXPECT_NE(dir.Read("log.txt").find((program / "maws.inf").string()), std::string::npos) << dir.Read("log.txt");
    EXPECT_FALSE(std::filesystem::exists(program / "maws.inf"));
    EXPECT_EQ(sites.SearchSites[1], "MAWS:" + std::string(kDefaultMawsBase) + "romset/#ROMNAME#");
  });
}

// Addresses the user changed whose save did not land stay in memory, whatever
// loads the file meanwhile, until a save lands; each save says why it failed,
// and the log has the fault once while it lasts.
TEST_F(SiteAddressesTest, EditsWhoseSaveDidNotLandStayForTheNextSave) {
  testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
    const std::filesystem::path program = dir / "program";
    ASSERT_TRUE(mounts.NewDisk(program, "size=1m"));
    const std::filesystem::path urlFile = program / "Zentrova.url.inf";
    SiteAddresses(urlFile, program / "maws.inf", nullptr).InitUrlFile();
    // maws.inf is written before the disk fills, so here only saving the address file can fail.
    dir.Write("program/maws.inf", std::string(kDefaultMawsBase) + "\r\n");
    const std::string before = dir.Read("program/Zentrova.url.inf");
    ASSERT_TRUE(testing::FillDisk(program));
    ErrorReporter reporter(dir / "log.txt", [](const std::filesystem::path&) {});
    SiteAddresses sites(urlFile, program / "maws.inf", &reporter);
    sites.LoadUrlFile();
    sites.DataFileUrls[0] = "https://mine.example/history.zip";
    // Each failed save must report ENOSPC, and the reload after it must keep the unsaved edit
    // instead of the file's old value.
    for (int save = 0; save < 3; ++save) {
      const platform::PlatformResult saved = sites.WriteUrlFile();
      ASSERT_FALSE(saved);
      EXPECT_EQ(saved.failure.err, ENOSPC) << saved.error;
      sites.LoadUrlFile();
      EXPECT_EQ(sites.DataFileUrls[0], "https://mine.example/history.zip");
    }
    EXPECT_EQ(reporter.ErrorCount(), 1) << dir.Read("log.txt");
    // The file on disk must be unchanged, because a failed save leaves the previous text in place.
    EXPECT_EQ(dir.Read("program/Zentrova.url.inf"), before);

    // Deleting the filler file frees space, so the next save lands and writes the edit.
    std::filesystem::remove(program / "filler");
    ASSERT_TRUE(sites.WriteUrlFile());
    EXPECT_NE(dir.Read("program/Zentrova.url.inf").find("https://mine.example/history.zip"), std::string::npos);
    // Once a save has landed, a change made to the file from outside is read again by LoadUrlFile.
    dir.Write("program/Zentrova.url.inf", "HISTORY=https://other.example/history.zip\r\n");
    sites.LoadUrlFile();
    EXPECT_EQ(sites.DataFileUrls[0], "https://other.example/history.zip") << "once saved, the file is read again";
    ASSERT_TRUE(testing::FillDisk(program));
    EXPECT_FALSE(sites.WriteUrlFile());
    EXPECT_EQ(reporter.ErrorCount(), 2) << "after a save that landed, a failure is logged again";
  });
}

}  // namespace
}  // namespace zentrova
