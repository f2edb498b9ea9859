// The built-in group page, complete list and main menu.
#include <string>

#include "export/page_markup.h"
#include "export/page_templates.h"

namespace zentrova {

namespace {

// Only 0 gives French; 1, 2 or any other value gives English.
bool IsFrench(int uiLanguage) { return uiLanguage == 0; }

std::string Centred(std::string_view text) {
  return "<p align=\"center\">" + std::string(kBodyTextOpen) + std::string(text) + "</font></p>";
}

// Links to the anchors "0" and "A" to "Z" of the complete list, blank-separated.
std::string LetterBar() {
  // Gives "0" followed by the 26 letters, e.g. ending in ` <a href="#Z">Z</a>`. The anchors the
  // links point to come from the inserted list, not from this page.
  std::string bar = "<a href=\"#0\">0</a>";
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    bar += " <a href=\"#";
    bar += letter;
    bar += "\">";
    bar += letter;
    bar += "</a>";
  }
  return bar;
}

}  // namespace

// Built by plain concatenation rather than PageLines, so the page is one line with no CR LF. Every
// visible word is a placeholder, so the same markup serves both languages.
std::string ListPageTemplate() {
  std::string page;
  page += kHtmlOpen;
  page += kHeadOpen;
  page += kCharset;
  page += PageTitle("#TITLE");
  page += kHeadClose;
  page += kBodyOpen;
  page += kOuterOpen;
  page += kVersionLine;
  page += kPlainBoxOpen;
  page += "<tr><td width=\"100%\"><p>";
  page += PageHeading("#TITLE");
  page += "</p><p>";
  page += kBodyTextOpen;
  page += "#LIST</font></p></td></tr></table>";
  page += Centred("#HOME");
  page += kOuterClose;
  page += kBodyClose;
  page += kHtmlClose;
  return page;
}

std::string CompleteListTemplate(int uiLanguage) {
  const bool french = IsFrench(uiLanguage);
  PageLines page;
  // PageLines puts CR LF before every piece, the first included, so this page begins with a line
  // break.
  page << kHtmlOpen << kHeadOpen << kCharset << PageTitle(french ? "Liste complète" : "Complete list") << kHeadClose
       << kBodyOpen << kOuterOpen << kVersionLine;
  page << PageBoxOpen("")
       << "<tr><td width=\"100%\" align=\"center\">" + PageHeading(french ? "LISTE COMPLETE" : "COMPLETE LIST") +
              "</td></tr>"
       << "<tr><td width=\"100%\">" + Centred(LetterBar()) + "</td></tr>"
       << "</table>";
  // A blank paragraph separates the heading box from the box that holds the list.
  page << "<p>&nbsp;</p>";
  // The second box carries the id "AutoNumber2". Its single cell wraps #COMPLETELIST in the
  // body-text font.
  page << PageBoxOpen("AutoNumber2")
       << "<tr><td width=\"100%\">" + std::string(kBodyTextOpen) + "<p>#COMPLETELIST</p></font></td></tr>"
       << "</table>";
  page << Centred("#HOME");
  page << kOuterClose << kBodyClose << kHtmlClose;
  return page.Take();
}

std::string MainMenuTemplate(int uiLanguage) {
  const bool french = IsFrench(uiLanguage);
  PageLines page;
  page << kHtmlOpen << kHeadOpen << kCharset << PageTitle(french ? "Menu principal" : "Main menu") << kHeadClose
       << kBodyOpen << kOuterOpen << kVersionLine;
  // The body-text font opens on the same line as the first group link. Each following `<<` starts
  // a new line, so the links land one per line, each ending in `<br>`, and #HELP sits
  // right-aligned below them.
  page << PageBoxOpen("")
       << "<tr><td width=\"100%\" align=\"center\">" + PageHeading(french ? "MENU PRINCIPAL" : "MAIN MENU") +
              "</td></tr>"
       << "<tr><td width=\"100%\"><p>" + std::string(kBodyTextOpen) << "#LISTMANUFACTURER<br>"
       << "#LISTYEAR<br>"
       << "#LISTVERADDED<br>"
       << "#LISTGENRE<br>"
       << "#LISTCATEGORY<br>"
       << "#LISTROMS</font></p>"
       << "<p align=\"right\">" + std::string(kBodyTextOpen) + "#HELP</font></p></td></tr>"
       << "</table>";
  // Unlike the other two pages, the menu has no #HOME link; a blank paragraph ends its content
  // instead.
  page << kEmptyParagraph;
  page << kOuterClose << kBodyClose << kHtmlClose;
  return page.Take();
}

}  // namespace zentrova
