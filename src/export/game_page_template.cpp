// The built-in game page: seven boxes of labelled game values, then the
// navigation line that the site fills and the search sheet removes.
#include <initializer_list>
#include <string>

#include "export/page_markup.h"
#include "export/page_templates.h"

namespace zentrova {

namespace {

// A label in both languages and the placeholder shown after it. A null label is
// a placeholder alone; an empty `french` label is the same in both languages.
struct Item {
  const char* french;
  const char* english;
  const char* placeholder;
  bool picture = false;  // pictures go under their label, not beside it
};
using Paragraph = std::initializer_list<Item>;
using Paragraphs = std::initializer_list<Paragraph>;

class GamePage {
 public:
  explicit GamePage(bool french) : french_(french) {}

  void Cell(const char* attributes, Paragraphs paragraphs, bool leadingEmptyLine = false) {
    lines_ << "<td " + std::string(attributes) + ">";
    bool first = true;
    for (const Paragraph& paragraph : paragraphs) {
      lines_ << "<p>" + std::string(kBodyTextOpen);
      if (first && leadingEmptyLine) lines_ << "<br>";
      first = false;
      for (const Item& item : paragraph) lines_ << ItemLine(item);
      lines_ << "</font></p>";
    }
    lines_ << "</td>";
  }

  // A cell that holds one placeholder alone.
  void PlaceholderCell(const char* attributes, const char* placeholder) {
    lines_ << "<td " + std::string(attributes) + ">" + std::string(kBodyTextOpen);
    lines_ << placeholder;
    lines_ << "</font></td>";
  }

  // A row of box 7: bold label, then the placeholder on its own line after ten
  // blanks, so that " #DIPSWITCH" is found with the blank in front of it.
  void TableRow(const Item& item) {
    lines_ << "<tr><td width=\"100%\">" + std::string(kBodyTextOpen) + "<b>" + Label(item) + "</b>" +
                  std::string(kValueOpen);
    lines_ << "          " + std::string(item.placeholder);
    lines_ << "</font></font></td></tr>";
  }

  // A box of one row; CloseBox ends the row, the box and adds the gap below it.
  void OpenBox(int number) { lines_ << PageBoxOpen("AutoNumber" + std::to_string(number)) << "<tr>"; }
  void CloseBox() {
    lines_ << "</tr>"
           << "</table>" << kEmptyParagraph;
  }

  PageLines& lines() { return lines_; }

 private:
  std::string Label(const Item& item) const { return (french_ && item.french[0] != '\0') ? item.french : item.english; }

  std::string ItemLine(const Item& item) const {
    if (item.english == nullptr) return std::string(item.placeholder) + "<br>";
    return Label(item) + (item.picture ? "<br>" : " ") + std::string(kValueOpen) + item.placeholder + "</font><br>";
  }

  bool french_;
  PageLines lines_{false};
};

}  // namespace

std::string GamePageTemplate(int uiLanguage) {
  GamePage page(uiLanguage == 0);
  PageLines& lines = page.lines();
  lines << kHtmlOpen << kHeadOpen << kCharset << PageTitle("#TITLE") << kHeadClose << kBodyOpen << kOuterOpen
        << kVersionLine;

  // Box 1: the game's facts in four quarters under its title.
  lines << PageBoxOpen("AutoNumber1")
        << "<tr><td width=\"100%\" colspan=\"2\" align=\"center\">" + PageHeading("#TITLE") + "</td></tr>"
        << "<tr>";
  page.Cell("width=\"50%\" valign=\"top\"", {{{"Éditeur :", "Manufacturer :", "#MANUFACTURER"},
                                              {"Année :", "Year :", "#YEAR"},
                                              {"", "Genre :", "#GENRE"},
                                              {"Catégorie :", "Category :", "#CATEGORY"},
                                              {"Classé adulte :", "Mature :", "#MATURE"},
                                              {"Nombre de joueurs :", "Number of players :", "#NPLAYERS"}},
                                             {{"Support Savestate :", "Savestate support :", "#SAVESTATE"},
                                              {"Support Highscore.dat :", "Highscore.dat support :", "#HIGHSCORE"},
                                              {"Support Cheat.dat :", "Cheat.dat support :", "#CHEAT"},
                                              {"Support Command.dat :", "Command.dat support :", "#COMMAND"}},
                                             {{"", "Driver :", "#DRIVER"}, {"", "Sample :", "#SAMPLE"}}});
  page.Cell("width=\"50%\" valign=\"top\"",
            {{{"Nom de la Rom :", "Name of Rom :", "#ROMNAME"}, {"Rom disponible :", "Rom available :", "#GOTIT"}},
             {{"Statut de l'émulation :", "Emulation status :", "#STATUS"},
              {"Statut du driver :", "Driver status :", "#DRIVERSTATUS"},
              {"Graphismes :", "Graphics :", "#GFXSTATUS"},
              {"Émulation des couleurs :", "Colours status :", "#COLORSTATUS"},
              {"Émulation des sons :", "Sounds status :", "#SOUNDSTATUS"},
              {"Mode cocktail :", "Flip screen (cocktail) :", "#FLIPSCREEN"}},
             {{nullptr, nullptr, "#CLONES"}}});
  lines << "</tr>"
        << "<tr>";
  page.Cell("width=\"50%\" valign=\"top\"",
            {{{"Type d'écran :", "Screen type :", "#SCREEN"}, {"", "Orientation :", "#ORIENTATION"}},
             {{"Contrôleurs :", "Controls :", "#CONTROLS"},
              {"Boutons :", "Buttons :", "#BUTTONS"},
              {"Boutons players :", "Players buttons :", "#PLAYERSBUTTONS"},
              {"Entrées pièces :", "Coins entries :", "#COINS"},
              {"", "Service :", "#SERVICE"},
              {"", "Tilt :", "#TILT"}}},
            true);
  page.Cell("width=\"50%\" valign=\"top\"", {{{"Ajouté dans MAME :", "Added in MAME :", "#VERADDED"}},
                                             {{"Canaux sonores :", "Sound channels :", "#SOUNDCHANNELS"},
                                              {"Nombre de couleurs :", "Number of colours :", "#NCOLORS"},
                                              {"Résolution :", "Resolution :", "#RESOLUTION"},
                                              {"", "Aspect :", "#ASPECT"},
                                              {"Rafraîchissement :", "Refresh rate :", "#REFRESH"}}});
  page.CloseBox();

  // Box 2: the user's notes.
  page.OpenBox(2);
  page.Cell("width=\"100%\"", {{{"Notes personnelles :", "My notes :", "#MYNOTES"}}});
  page.CloseBox();

  // Box 3: flyer and title screen beside the history.
  page.OpenBox(3);
  page.Cell("width=\"260\" valign=\"top\"",
            {{{"", "Flyer :", "#FLYER", true}}, {{"Écran titre :", "Title screen :", "#SCRTITLE", true}}});
  page.PlaceholderCell("width=\"460\" valign=\"top\"", "#HISTORY");
  page.CloseBox();

  // Box 4: the marquee.
  page.OpenBox(4);
  page.Cell("width=\"100%\"", {{{"", "Marquee :", "#MARQUEE", true}}});
  page.CloseBox();

  // Box 5: the mameinfo text beside cabinet and snap.
  page.OpenBox(5);
  page.PlaceholderCell("width=\"460\" valign=\"top\"", "#MAMEINFO");
  page.Cell("width=\"260\" valign=\"top\"",
            {{{"Borne :", "Cabinet :", "#CABINET", true}}, {{"", "Snap :", "#SNAP", true}}});
  page.CloseBox();

  // Box 6: the control panel.
  page.OpenBox(6);
  page.Cell("width=\"100%\"", {{{"", "CPO:", "#CPO", true}}});
  page.CloseBox();

  // Box 7: the detail tables.
  lines << PageBoxOpen("AutoNumber7");
  page.TableRow({"", "Dipswitches :", "#DIPSWITCH"});
  page.TableRow({"", "Roms :", "#ROMFILES"});
  page.TableRow({"", "BIOS SET :", "#BIOSSET"});
  page.TableRow({"", "Chips :", "#CHIPS"});
  page.TableRow({"", "Disks :", "#DISKS"});
  lines << "</table>" << kEmptyParagraph;

  lines << "<p align=\"center\">" + std::string(kBodyTextOpen) + "#PREVIOUS - #HOME - #NEXT</font></p>";
  lines << kOuterClose << kBodyClose << kHtmlClose;
  return lines.Take();
}

}  // namespace zentrova
