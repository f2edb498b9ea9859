#include "downloads/site_addresses.h"

#include <gtest/gtest.h>

#include "settings/settings_store.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

class SiteAddressesTest : public ::testing::Test {
 protected:
  SiteAddresses Make() { return SiteAddresses(dir / "Zentrova.url.inf", dir / "maws.inf", nullptr); }
  testing::TempDir dir;
};

TEST_F(SiteAddressesTest, FirstStartWritesTheDefaults) {
  auto sites = Make();
  sites.InitUrlFile();
  std::string file = dir.Read("Zentrova.url.inf");
  auto lines = SplitLines(file);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](auto& l) { return l.rfind("SEARCH_ENGINE=", 0) == 0; }), 2);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](auto& l) { return l.rfind("ONLINE_", 0) == 0; }), 6);
  EXPECT_NE(file.find("\r\nSITE_History         = "), std::string::npos);
  EXPECT_NE(file.find("\r\nHistory         = \r\n"), std::string::npos);
  EXPECT_NE(file.find("ONLINE_SNAP=" + std::string(kDefaultMawsBase) + "img/shots/mwsnap/#ROMNAME#.png"),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / "maws.inf"));
  EXPECT_EQ(sites.SearchSiteCount, 2);
  EXPECT_EQ(sites.SearchSites[1].rfind("MAWS:", 0), 0u);
}

TEST_F(SiteAddressesTest, ReadsKeysByTheirRules) {
  dir.Write("Zentrova.url.inf",
            "history = \r\n  catver   =  x  \r\nSite_Cheat=y\r\nSITE_CHEATS=z\r\n# comment=1\r\n; other=2\r\n"
            "SEARCH_ENGINE=A:http://a/#ROMNAME#\r\nSEARCH_ENGINE=B:http://b/#GAMENAME#\r\n"
            "SEARCH_ENGINE=C:https://c/?q=#ROMNAME#\r\nCATVER=last\r\n");
  auto sites = Make();
  sites.LoadUrlFile();
  EXPECT_EQ(sites.DataFileUrls[0], "");
  EXPECT_EQ(sites.DataFileUrls[1], "last") << "the last line of a key wins";
  EXPECT_EQ(sites.SiteUrls[7], "y");
  EXPECT_EQ(sites.SearchSiteCount, 3);
  EXPECT_EQ(sites.SearchSites[3], "C:https://c/?q=#ROMNAME#");
}

TEST_F(SiteAddressesTest, ASearchSiteWithoutAddressKeepsTheDefaultsAndRewritesTheFile) {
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
  EXPECT_EQ(sites.ApplyMawsBase(former), current);
  EXPECT_TRUE(std::filesystem::exists(dir / "maws.inf")) << "a missing maws.inf is created";
  dir.Write("maws.inf", "  https://mirror/maws/  \r\n; comment\r\n");
  EXPECT_EQ(sites.ApplyMawsBase(former), "https://mirror/maws/img/x.png");
  EXPECT_EQ(sites.ApplyMawsBase(current), current);
  dir.Write("maws.inf", "\r\n");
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
  EXPECT_EQ(dir.Read("Zentrova.url.inf"), first) << "writing what was read gives the same file";
}

}  // namespace
}  // namespace zentrova
