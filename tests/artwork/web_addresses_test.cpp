/*
 * Checks how web addresses are built from site entries of the form "Label:address". The rom name
 * and the title are filled into the #ROMNAME# and #GAMENAME# placeholders, each percent-encoded,
 * and only web addresses survive. Further tests cover choosing a listed site, the built-in default
 * sites and artwork address templates.
 */
#include "artwork/web_addresses.h"

#include <gtest/gtest.h>

#include "downloads/site_addresses.h"

namespace zentrova {
namespace {

TEST(WebAddresses, PercentEncodingKeepsOnlyUnreservedBytes) {
  // Letters, digits and - _ . ~ are kept. Every other byte, each byte of a multi-byte UTF-8
  // character included, becomes %XX in upper case.
  EXPECT_EQ(PercentEncode("pacman_2-x.y~z"), "pacman_2-x.y~z");
  EXPECT_EQ(PercentEncode("Street Fighter II: The World"), "Street%20Fighter%20II%3A%20The%20World");
  EXPECT_EQ(PercentEncode("a&b=c?d#e/f"), "a%26b%3Dc%3Fd%23e%2Ff");
  EXPECT_EQ(PercentEncode("\xC3\xA9"), "%C3%A9");
}

TEST(WebAddresses, SearchSiteAddressesAreFilledEncodedAndWebOnly) {
  struct Case {
    const char* entry;
    const char* rom;
    const char* title;
    const char* address;
  } cases[] = {
      {"MAWS: http://example.org/romset/#ROMNAME# ", "pacman", "Pac-Man", "http://example.org/romset/pacman"},
      {"Both:https://example.org/?r=#ROMNAME#&t=#GAMENAME#", "sf2", "Street Fighter II: The World",
       "https://example.org/?r=sf2&t=Street%20Fighter%20II%3A%20The%20World"},
      // A title cannot add a query of its own, nor bring back a placeholder.
      {"X:https://example.org/#GAMENAME#", "x", "a&admin=1 #ROMNAME#",
       "https://example.org/a%26admin%3D1%20%23ROMNAME%23"},
      {"Local:file:///etc/passwd", "pacman", "", ""},
      {"Script:javascript:alert(#ROMNAME#)", "pacman", "", ""},
      {"No colon at all", "pacman", "", ""},
      {"Relative:/romset/#ROMNAME#", "pacman", "", ""},
  };
  // The label before the first colon is dropped along with surrounding spaces. The title is
  // encoded after it is inserted, so a placeholder inside it stays literal. file:, javascript:,
  // relative and colon-less entries give "".
  for (const auto& c : cases) EXPECT_EQ(SearchSiteAddress(c.entry, c.rom, c.title), c.address) << c.entry;
}

TEST(WebAddresses, SiteLabels) {
  EXPECT_EQ(SearchSiteLabel("MAWS:http://x"), "MAWS");
  EXPECT_EQ(SearchSiteLabel("No colon"), "No colon");
  EXPECT_EQ(SearchSiteLabel(""), "");
}

TEST(WebAddresses, ChosenSiteFallsBackToTheFirst) {
  struct Case {
    int listIndex;
    int count;
    int entry;
  } cases[] = {{0, 2, 1}, {1, 2, 2}, {-1, 2, 1}, {2, 2, 1}, {5, 3, 1}, {0, 0, 0}, {-1, 0, 0}};
  // A 0-based list index becomes a 1-based entry. An index out of range falls back to entry 1, and
  // with no sites the result is 0.
  for (const auto& c : cases)
    EXPECT_EQ(ChosenSearchSite(c.listIndex, c.count), c.entry) << c.listIndex << "/" << c.count;
}

TEST(WebAddresses, BuiltInSitesOnlyWhenNoneIsSet) {
  SiteAddresses sites({}, {}, nullptr);
  sites.SearchSiteCount = 0;
  sites.SearchSites = {""};
  // Slot 0 of SearchSites goes unused. With a count of 0, MAWS and datObase are added at slots 1
  // and 2, while a count already set leaves the user's entries as they are.
  EnsureSearchSites(sites);
  ASSERT_EQ(sites.SearchSiteCount, 2);
  ASSERT_EQ(sites.SearchSites.size(), 3u);
  EXPECT_EQ(SearchSiteLabel(sites.SearchSites[1]), "MAWS");
  EXPECT_EQ(SearchSiteLabel(sites.SearchSites[2]), "datObase");
  EXPECT_NE(SearchSiteAddress(sites.SearchSites[1], "pacman", "").find("pacman"), std::string::npos);

  sites.SearchSiteCount = 1;
  sites.SearchSites = {"", "Mine:https://example.org/#ROMNAME#"};
  EnsureSearchSites(sites);
  EXPECT_EQ(sites.SearchSiteCount, 1);
  EXPECT_EQ(sites.SearchSites[1], "Mine:https://example.org/#ROMNAME#");
}

TEST(WebAddresses, ArtworkTemplates) {
  EXPECT_EQ(FillAddressTemplate("http://img.example/#ROMNAME#.png", "pacman", "Pac-Man"),
            "http://img.example/pacman.png");
  EXPECT_EQ(FillAddressTemplate("http://img.example/#GAMENAME#/#ROMNAME#.png", "x", "A/B"),
            "http://img.example/A%2FB/x.png");
  // Like search sites, a template that is not a web address gives "", and the unset value "-1"
  // does too.
  EXPECT_EQ(FillAddressTemplate("ftp://img.example/#ROMNAME#.png", "pacman", ""), "");
  EXPECT_EQ(FillAddressTemplate("-1", "pacman", ""), "");
}

}  // namespace
}  // namespace zentrova
