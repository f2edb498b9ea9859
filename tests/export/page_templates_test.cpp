/*
 * Checks the built-in HTML templates that the export fills in. Each template must hold exactly the
 * placeholders of its role, share one look and CRLF line shape, and end in </html>. French texts
 * must appear only for language 0, while language 2 must give the same pages as language 1.
 * AllTemplates gathers every template with its expected placeholder set so the shared tests run
 * over all of them. Boxes cuts a page into content boxes at each bgcolor="#006699", which lets the
 * game, complete-list and list-page tests check box counts and box contents.
 */
#include "export/page_templates.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "export/help_page.h"
#include "page_checks.h"

namespace zentrova {
namespace {

using testing::CountOf;
using testing::kGamePlaceholders;
using testing::NextPlaceholder;
using testing::Placeholders;
using testing::With;
using testing::Without;

// The list page takes no language argument, so this one set serves its single template.
const std::set<std::string> kListPage = {"#TITLE", "#LIST", "#HOME", "#VERMAME", "#VERZROVA"};
const std::set<std::string> kCompleteList = {"#VERMAME", "#VERZROVA", "#COMPLETELIST", "#HOME"};
const std::set<std::string> kMainMenu = {"#LISTMANUFACTURER", "#LISTYEAR", "#LISTVERADDED", "#LISTGENRE",
                                         "#LISTCATEGORY",     "#LISTROMS", "#HELP",         "#VERMAME",
                                         "#VERZROVA"};
// The game page holds every game placeholder except the five group-list links and #HELP, plus the
// three navigation links.
const std::set<std::string> kGamePage =
    With(Without(kGamePlaceholders,
                 {"#LISTCATEGORY", "#LISTGENRE", "#LISTMANUFACTURER", "#LISTVERADDED", "#LISTYEAR", "#HELP"}),
         {"#PREVIOUS", "#HOME", "#NEXT"});

// One template under test: a name for the trace, its text, and the exact placeholder set it must
// hold.
struct Page {
  std::string name;
  std::string text;
  std::set<std::string> placeholders;
};

// Every built-in template in every interface language (2 is a language file over English).
std::vector<Page> AllTemplates() {
  // The list page appears once and the other three roles once per language, giving 1 + 3 × 3 = 10
  // pages.
  std::vector<Page> pages = {{"list", ListPageTemplate(), kListPage}};
  for (int language : {0, 1, 2}) {
    std::string suffix = " language " + std::to_string(language);
    pages.push_back({"complete list" + suffix, CompleteListTemplate(language), kCompleteList});
    pages.push_back({"main menu" + suffix, MainMenuTemplate(language), kMainMenu});
    pages.push_back({"game page" + suffix, GamePageTemplate(language), kGamePage});
  }
  return pages;
}

// Placeholders must equal the expected set, so an extra placeholder fails as surely as a missing
// one, and PlaceholdersInsideTags must report none.
TEST(PageTemplates, HoldExactlyThePlaceholdersOfTheirRole) {
  for (const auto& page : AllTemplates()) {
    SCOPED_TRACE(page.name);
    EXPECT_EQ(Placeholders(page.text), page.placeholders);
    EXPECT_TRUE(testing::PlaceholdersInsideTags(page.text).empty());
  }
}

TEST(PageTemplates, ShareTheLookAndTextShape) {
  std::vector<Page> pages = AllTemplates();
  // The help page joins only the shape checks, so its empty placeholder set is never compared.
  pages.push_back({"help", HelpPageText(), {}});
  for (const auto& page : pages) {
    SCOPED_TRACE(page.name);
    const std::string& text = page.text;
    // These checks apply to every page: the same body colours, a 720-wide AutoNumber1 table, a
    // UTF-8 charset and Verdana size 2 text.
    EXPECT_NE(text.find("<body text=\"#FFFFFF\" bgcolor=\"#0F3F60\" link=\"#00FFFF\" vlink=\"#00FF00\">"),
              std::string::npos);
    EXPECT_NE(text.find("width=\"720\" id=\"AutoNumber1\""), std::string::npos);
    EXPECT_NE(text.find("charset=utf-8"), std::string::npos);
    EXPECT_NE(text.find("<font face=\"Verdana\" size=\"2\">"), std::string::npos);
    EXPECT_TRUE(testing::IsValidUtf8(text));
    EXPECT_TRUE(testing::OnlyCrLfBreaks(text));
    // This guards the substr below, because a text shorter than seven bytes would make size() - 7
    // wrap and substr would throw.
    ASSERT_GE(text.size(), 7u);
    EXPECT_EQ(text.substr(text.size() - 7), "</html>");
  }
}

// rfind(x, 0) only matches at position 0, so each call is a starts-with test. The list page has no
// breaks at all, the game page starts at <html>, and the others begin with a CRLF before it.
TEST(PageTemplates, LineBreaksAsEachPageIsBuilt) {
  std::string list = ListPageTemplate();
  EXPECT_EQ(list.find_first_of("\r\n"), std::string::npos);
  EXPECT_EQ(list.rfind("<html>", 0), 0u);
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    EXPECT_EQ(CompleteListTemplate(language).rfind("\r\n<html>\r\n", 0), 0u);
    EXPECT_EQ(MainMenuTemplate(language).rfind("\r\n<html>\r\n", 0), 0u);
    EXPECT_EQ(GamePageTemplate(language).rfind("<html>\r\n", 0), 0u);
  }
  EXPECT_EQ(HelpPageText().rfind("\r\n<html>\r\n", 0), 0u);
}

// The version line must come before the first content box, and #VERMAME appears only once, so no
// second version line can hide elsewhere.
TEST(PageTemplates, VersionLineOpensTheContent) {
  const std::string line = "<p align=\"right\"><font face=\"Verdana\" size=\"1\">#VERMAME - #VERZROVA</font></p>";
  for (const auto& page : AllTemplates()) {
    SCOPED_TRACE(page.name);
    size_t at = page.text.find(line);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(CountOf(page.text, "#VERMAME"), 1u);
    EXPECT_LT(at, page.text.find("bgcolor=\"#006699\""));
  }
}

// These are the per-language texts that the complete list, main menu and game page must contain.
struct LanguageCase {
  int language;
  const char* completeTitle;
  const char* completeHeading;
  const char* menuTitle;
  const char* menuHeading;
  const char* gameLabel;
};

// Language 0 is French and 1 is English, and 2 expects the English strings. Each page is also
// checked to lack the other language's heading and game label, so a mixed page fails.
TEST(PageTemplates, FrenchOnlyForLanguageZero) {
  const LanguageCase french = {0, "Liste complète", "LISTE COMPLETE", "Menu principal", "MENU PRINCIPAL", "Éditeur :"};
  const LanguageCase english = {1, "Complete list", "COMPLETE LIST", "Main menu", "MAIN MENU", "Manufacturer :"};
  const std::vector<LanguageCase> cases = {
      french,
      english,
      {2, english.completeTitle, english.completeHeading, english.menuTitle, english.menuHeading, english.gameLabel}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    // For languages 1 and 2 the other language is French; only language 0 is compared against
    // English.
    const LanguageCase& other = c.language == 0 ? english : french;
    std::string complete = CompleteListTemplate(c.language);
    std::string menu = MainMenuTemplate(c.language);
    std::string game = GamePageTemplate(c.language);
    EXPECT_NE(complete.find(std::string("<title>") + c.completeTitle + "</title>"), std::string::npos);
    EXPECT_NE(complete.find(std::string("<b>") + c.completeHeading + "</b>"), std::string::npos);
    EXPECT_NE(menu.find(std::string("<title>") + c.menuTitle + "</title>"), std::string::npos);
    EXPECT_NE(menu.find(std::string("<b>") + c.menuHeading + "</b>"), std::string::npos);
    EXPECT_NE(game.find(c.gameLabel), std::string::npos);
    EXPECT_EQ(complete.find(other.completeHeading), std::string::npos);
    EXPECT_EQ(menu.find(other.menuHeading), std::string::npos);
    EXPECT_EQ(game.find(other.gameLabel), std::string::npos);
  }
  // A language file changes the interface texts, not the built-in pages.
  EXPECT_EQ(GamePageTemplate(2), GamePageTemplate(1));
  EXPECT_EQ(MainMenuTemplate(2), MainMenuTemplate(1));
  EXPECT_EQ(CompleteListTemplate(2), CompleteListTemplate(1));
}

// One game-page label in both languages, with the placeholder that must follow it.
struct Label {
  const char* french;
  const char* english;
  const char* placeholder;
};

// Box by box, the labels of the game page and the placeholder each one introduces.
const std::vector<std::vector<Label>> kGameBoxes = {
    {{"Éditeur :", "Manufacturer :", "#MANUFACTURER"},
     {"Année :", "Year :", "#YEAR"},
     {"Genre :", "Genre :", "#GENRE"},
     {"Catégorie :", "Category :", "#CATEGORY"},
     {"Classé adulte :", "Mature :", "#MATURE"},
     {"Nombre de joueurs :", "Number of players :", "#NPLAYERS"},
     {"Support Savestate :", "Savestate support :", "#SAVESTATE"},
     {"Support Highscore.dat :", "Highscore.dat support :", "#HIGHSCORE"},
     {"Support Cheat.dat :", "Cheat.dat support :", "#CHEAT"},
     {"Support Command.dat :", "Command.dat support :", "#COMMAND"},
     {"Driver :", "Driver :", "#DRIVER"},
     {"Sample :", "Sample :", "#SAMPLE"},
     {"Nom de la Rom :", "Name of Rom :", "#ROMNAME"},
     {"Rom disponible :", "Rom available :", "#GOTIT"},
     {"Statut de l'émulation :", "Emulation status :", "#STATUS"},
     {"Statut du driver :", "Driver status :", "#DRIVERSTATUS"},
     {"Graphismes :", "Graphics :", "#GFXSTATUS"},
     {"Émulation des couleurs :", "Colours status :", "#COLORSTATUS"},
     {"Émulation des sons :", "Sounds status :", "#SOUNDSTATUS"},
     {"Mode cocktail :", "Flip screen (cocktail) :", "#FLIPSCREEN"},
     {"Type d'écran :", "Screen type :", "#SCREEN"},
     {"Orientation :", "Orientation :", "#ORIENTATION"},
     {"Contrôleurs :", "Controls :", "#CONTROLS"},
     {"Boutons :", "Buttons :", "#BUTTONS"},
     {"Boutons players :", "Players buttons :", "#PLAYERSBUTTONS"},
     {"Entrées pièces :", "Coins entries :", "#COINS"},
     {"Service :", "Service :", "#SERVICE"},
     {"Tilt :", "Tilt :", "#TILT"},
     {"Ajouté dans MAME :", "Added in MAME :", "#VERADDED"},
     {"Canaux sonores :", "Sound channels :", "#SOUNDCHANNELS"},
     {"Nombre de couleurs :", "Number of colours :", "#NCOLORS"},
     {"Résolution :", "Resolution :", "#RESOLUTION"},
     {"Aspect :", "Aspect :", "#ASPECT"},
     {"Rafraîchissement :", "Refresh rate :", "#REFRESH"}},
    {{"Notes personnelles :", "My notes :", "#MYNOTES"}},
    {{"Flyer :", "Flyer :", "#FLYER"}, {"Écran titre :", "Title screen :", "#SCRTITLE"}},
    {{"Marquee :", "Marquee :", "#MARQUEE"}},
    {{"Borne :", "Cabinet :", "#CABINET"}, {"Snap :", "Snap :", "#SNAP"}},
    {{"CPO:", "CPO:", "#CPO"}},
    {{"Dipswitches :", "Dipswitches :", "#DIPSWITCH"},
     {"Roms :", "Roms :", "#ROMFILES"},
     {"BIOS SET :", "BIOS SET :", "#BIOSSET"},
     {"Chips :", "Chips :", "#CHIPS"},
     {"Disks :", "Disks :", "#DISKS"}},
};

// The placeholders that stand alone in a box, without a label.
const std::vector<std::vector<const char*>> kUnlabelled = {
    {"#TITLE", "#CLONES"}, {}, {"#HISTORY"}, {}, {"#MAMEINFO"}, {}, {}};

// The text of each content box, in page order.
std::vector<std::string> Boxes(const std::string& page) {
  std::vector<std::string> boxes;
  const std::string open = "bgcolor=\"#006699\"";
  // A box runs from each bgcolor="#006699" to the first </table> after it. The next start is
  // searched from at + 1 so the current match is not found again. For example, starts at 100 and
  // 900 with a </table> at 600 give the box [100, 600) and a box from 900 onward.
  for (size_t at = page.find(open); at != std::string::npos;) {
    size_t next = page.find(open, at + 1);
    size_t end = page.find("</table>", at);
    boxes.push_back(page.substr(at, end - at));
    at = next;
  }
  return boxes;
}

TEST(GamePageTemplate, SevenBoxesWithTheirLabelsAndPlaceholders) {
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    std::string page = GamePageTemplate(language);
    std::vector<std::string> boxes = Boxes(page);
    // There are seven boxes, matching kGameBoxes and kUnlabelled by index: main details, notes,
    // flyer and title, marquee, cabinet and snap, CPO, and the detail tables.
    ASSERT_EQ(boxes.size(), 7u);
    for (size_t b = 0; b < boxes.size(); ++b) {
      SCOPED_TRACE("box " + std::to_string(b + 1));
      const std::string& box = boxes[b];
      // The AutoNumber ids run from 1 to 7 in box order.
      EXPECT_NE(box.find("id=\"AutoNumber" + std::to_string(b + 1) + "\""), std::string::npos);
      std::set<std::string> expected(kUnlabelled[b].begin(), kUnlabelled[b].end());
      for (const Label& label : kGameBoxes[b]) {
        SCOPED_TRACE(label.placeholder);
        const char* text = language == 0 ? label.french : label.english;
        size_t at = box.find(text);
        ASSERT_NE(at, std::string::npos) << text;
        // The first placeholder that NextPlaceholder finds from the label must be the label's own.
        EXPECT_EQ(NextPlaceholder(box, at), label.placeholder);
        // The value is shown in yellow: a yellow font opens after the label and is
        // still open at the placeholder.
        size_t value = box.find(label.placeholder, at);
        size_t yellow = box.rfind("<font color=\"#FFFF00\">", value);
        ASSERT_NE(yellow, std::string::npos);
        EXPECT_GT(yellow, at);
        EXPECT_GT(box.find("</font>", yellow), value);
        expected.insert(label.placeholder);
        const char* other = language == 0 ? label.english : label.french;
        // Labels spelled the same in both languages, such as "Genre :", are skipped, since finding
        // them would not reveal a wrong language.
        if (std::string(other) != text) {
          // The search covers the whole page, not just this box.
          EXPECT_EQ(page.find(other), std::string::npos) << other;
        }
      }
      // The box may hold nothing beyond its labelled placeholders and the unlabelled ones listed
      // for its index.
      EXPECT_EQ(Placeholders(box), expected);
    }
  }
}

// Each detail-table placeholder sits alone on its own line, ten spaces in and between CRLFs,
// exactly once per page.
TEST(GamePageTemplate, DetailTablesStandOnTheirOwnIndentedLines) {
  for (int language : {0, 1}) {
    std::string page = GamePageTemplate(language);
    for (const char* placeholder : {"#DIPSWITCH", "#ROMFILES", "#BIOSSET", "#CHIPS", "#DISKS"}) {
      SCOPED_TRACE(placeholder);
      EXPECT_EQ(CountOf(page, std::string("\r\n          ") + placeholder + "\r\n"), 1u);
    }
  }
}

// Each navigation link appears once, joined as previous - home - next, after the last AutoNumber7
// mark and inside a centred paragraph.
TEST(GamePageTemplate, NavigationIsOneGroupAfterTheBoxes) {
  for (int language : {0, 1}) {
    std::string page = GamePageTemplate(language);
    size_t at = page.find("#PREVIOUS - #HOME - #NEXT");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(CountOf(page, "#PREVIOUS"), 1u);
    EXPECT_EQ(CountOf(page, "#HOME"), 1u);
    EXPECT_EQ(CountOf(page, "#NEXT"), 1u);
    EXPECT_GT(at, page.rfind("id=\"AutoNumber7\""));
    EXPECT_NE(page.find("<p align=\"center\"><font face=\"Verdana\" size=\"2\">#PREVIOUS"), std::string::npos);
  }
}

// The letter bar links 0 and then A to Z, each once and in rising position, with every link after
// the first preceded by "</a> ". The bar sits in the first box and the list in the second.
TEST(CompleteListTemplate, LetterBarThenTheListBox) {
  for (int language : {0, 1}) {
    std::string page = CompleteListTemplate(language);
    size_t last = 0;
    std::string labels = "0ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (char label : labels) {
      std::string link = std::string("<a href=\"#") + label + "\">" + label + "</a>";
      SCOPED_TRACE(link);
      size_t at = page.find(link);
      ASSERT_NE(at, std::string::npos);
      EXPECT_EQ(CountOf(page, link), 1u);
      EXPECT_GT(at, last);
      if (label != '0') {
        EXPECT_EQ(page.substr(at - 5, 5), "</a> ");
      }
      last = at;
    }
    std::vector<std::string> boxes = Boxes(page);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].find("<a href=\"#Z\">"), std::string::npos);
    EXPECT_NE(boxes[1].find("id=\"AutoNumber2\""), std::string::npos);
    EXPECT_EQ(Placeholders(boxes[1]), std::set<std::string>{"#COMPLETELIST"});
    EXPECT_EQ(CountOf(page, "#COMPLETELIST"), 1u);
    // #HOME must come after the list, below it on the page.
    EXPECT_GT(page.find("#HOME"), page.find("#COMPLETELIST"));
  }
}

// The five group links must appear in this order, and #HELP follows in a right-aligned paragraph.
// Each entry is searched in turn and must lie after the one before.
TEST(MainMenuTemplate, GroupLinksInOrderThenHelp) {
  for (int language : {0, 1}) {
    std::string page = MainMenuTemplate(language);
    size_t last = 0;
    for (const char* line : {"#LISTMANUFACTURER<br>", "#LISTYEAR<br>", "#LISTVERADDED<br>", "#LISTGENRE<br>",
                             "#LISTCATEGORY<br>", "#LISTROMS",
                             "<p align=\"right\"><font face=\"Verdana\" "
                             "size=\"2\">#HELP"}) {
      SCOPED_TRACE(line);
      size_t at = page.find(line);
      ASSERT_NE(at, std::string::npos);
      EXPECT_GT(at, last);
      last = at;
    }
    // #LISTROMS is the last group link, so it carries no <br>.
    EXPECT_EQ(page.find("#LISTROMS<br>"), std::string::npos);
  }
}

// The list page has one content box, with the title shown in both <title> and a bold heading.
// #HOME sits outside that box, in a centred paragraph.
TEST(ListPageTemplate, TitleHeadingListAndHome) {
  std::string page = ListPageTemplate();
  EXPECT_NE(page.find("<title>#TITLE</title>"), std::string::npos);
  EXPECT_NE(page.find("<b>#TITLE</b>"), std::string::npos);
  EXPECT_NE(page.find("size=\"2\">#LIST</font>"), std::string::npos);
  std::vector<std::string> boxes = Boxes(page);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(page.find("<table border=\"0\" cellpadding=\"2\" cellspacing=\"0\" width=\"720\" bgcolor=\"#006699\">"),
            std::string::npos);
  EXPECT_EQ(boxes[0].find("#HOME"), std::string::npos);
  EXPECT_NE(page.find("<p align=\"center\"><font face=\"Verdana\" size=\"2\">#HOME</font></p>"), std::string::npos);
}

}  // namespace
}  // namespace zentrova
