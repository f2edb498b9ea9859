/*
 * Checks the fixed help page text that HelpPageText returns: a French part, then an anchor named
 * Anglais, then an English part. The fixture splits the page at that anchor so that each test can
 * look at one language alone. The heading lists give the order in which the sections must appear
 * on each side.
 */
#include "export/help_page.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "page_checks.h"

namespace zentrova {
namespace {

using testing::CountOf;

// Headings are matched exactly, accented letters included, inside the bold heading markup the page
// uses.
const std::vector<std::string> kFrenchHeadings = {"Réglages de base",     "Recherche",   "Créer une liste TXT",
                                                  "Créer une liste HTML", "Notes perso", "Gestion des images",
                                                  "Traduction",           "Zip/Unzip",   "Les skins"};
const std::vector<std::string> kEnglishHeadings = {"Basic settings",   "Search database", "Create TXT list",
                                                   "Create HTML list", "My notes",        "Images",
                                                   "Translation",      "Zip/Unzip",       "Skins"};

class HelpPage : public ::testing::Test {
 protected:
  void SetUp() override {
    page = HelpPageText();
    anchor = page.find("<a name=\"Anglais\"></a>");
    // A missing anchor stops SetUp with a fatal failure, so the test body never runs on an unsplit
    // page.
    ASSERT_NE(anchor, std::string::npos);
    french = page.substr(0, anchor);
    english = page.substr(anchor);
  }
  std::string page, french, english;
  size_t anchor = 0;
};

TEST_F(HelpPage, TitleHeadingAndTheLinkToTheEnglishPart) {
  EXPECT_NE(page.find("<title>ZENTROVA - HELP</title>"), std::string::npos);
  EXPECT_NE(page.find("<b>ZENTROVA - HELP</b>"), std::string::npos);
  size_t link = page.find("<a href=\"#Anglais\">Click here for English version</a>");
  ASSERT_NE(link, std::string::npos);
  EXPECT_LT(link, page.find("<b>" + kFrenchHeadings[0] + "</b>"));
  EXPECT_EQ(CountOf(page, "name=\"Anglais\""), 1u);
}

TEST_F(HelpPage, SectionsInOrderOnEachSideOfTheAnchor) {
  struct Side {
    const std::string& text;
    const std::vector<std::string>& headings;
  };
  for (const Side& side : {Side{french, kFrenchHeadings}, Side{english, kEnglishHeadings}}) {
    size_t last = 0;
    for (const auto& heading : side.headings) {
      SCOPED_TRACE(heading);
      std::string bold = "<font face=\"Verdana\" size=\"4\" color=\"#FFFF00\"><b>" + heading + "</b></font>";
      size_t at = side.text.find(bold);
      ASSERT_NE(at, std::string::npos);
      EXPECT_EQ(CountOf(side.text, bold), 1u);
      // Each heading must come after the one before it; last starts at 0, so the first heading
      // cannot sit at the very start of its side.
      EXPECT_GT(at, last);
      // A heading is followed by at least one paragraph of text.
      EXPECT_EQ(side.text.find("<p><font face=\"Verdana\" size=\"2\">", at), side.text.find("<p>", at + 1));
      last = at;
    }
  }
}

TEST_F(HelpPage, SkinsSectionNamesTheSkinFilesInBothLanguages) {
  const std::vector<std::pair<std::string, std::string>> sides = {{french, "Les skins"}, {english, "Skins"}};
  for (const auto& [text, heading] : sides) {
    SCOPED_TRACE(heading);
    std::string section = text.substr(text.find("<b>" + heading + "</b>"));
    for (const char* name : {"search.htm", "index.htm", "rom.htm", "listroms.htm", "list.htm", "genre.htm",
                             "category.htm", "manufacturer.htm", "year.htm", "veradded.htm", "rom.gif", "romtitle.gif",
                             "rom_intro.jpg", "Default_FR.skin.zip", "Default_EN.skin.zip", ".skin.zip"}) {
      EXPECT_NE(section.find(name), std::string::npos) << name;
    }
  }
}

TEST_F(HelpPage, ProgramNameWrittenInFullAndNoPlaceholders) {
  EXPECT_GE(CountOf(french, "Zentrova"), 1u);
  EXPECT_GE(CountOf(english, "Zentrova"), 1u);
  std::string lower = page;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Every occurrence of the name, in any case, must carry on as the full name; a cut form followed
  // by any other letter fails.
  for (size_t at = lower.find("zentrov"); at != std::string::npos; at = lower.find("zentrov", at + 1)) {
    EXPECT_EQ(lower.substr(at, 8), "zentrova") << page.substr(at, 20);
  }
  EXPECT_TRUE(testing::Placeholders(page).empty());
}

TEST_F(HelpPage, EndsWithAnEmptyParagraphInsideTheOuterTable) {
  // The last empty paragraph must come after the final English heading and before the outer table
  // closes, with no bold text after it.
  size_t last = page.rfind("<p>&nbsp;</p>");
  ASSERT_NE(last, std::string::npos);
  EXPECT_GT(last, page.rfind("<b>" + kEnglishHeadings.back() + "</b>"));
  EXPECT_LT(last, page.rfind("</td></tr></table>"));
  EXPECT_EQ(page.find("<b>", last), std::string::npos);
}

}  // namespace
}  // namespace zentrova
