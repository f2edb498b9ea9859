/*
 * Builds the built-in help page as a single HTML string. It adds, in order, a title box, a link
 * down to the English part, the French sections, an anchor named "Anglais", the English sections
 * and the closing tags. Each Section pairs a heading with its paragraphs. AppendSections turns
 * each Section into a heading paragraph followed by one body-text paragraph per entry, all
 * appended to the PageLines builder. The opening tags written first are closed in reverse order at
 * the end, and Take hands back the whole text.
 */
#include "export/help_page.h"

#include <initializer_list>
#include <string>

#include "export/page_markup.h"

namespace zentrova {

namespace {

// One help topic. The heading and every paragraph are string literals, so a Section owns no text.
struct Section {
  const char* heading;
  std::initializer_list<const char*> paragraphs;
};

// Writes the sections in the order given: each heading goes through PageHeading inside its own
// paragraph, then each paragraph line follows. Paragraph text is inserted as it stands, with no
// escaping, so any '<' or '&' in it would be read as markup.
void AppendSections(PageLines& page, std::initializer_list<Section> sections) {
  for (const auto& section : sections) {
    page << "<p>" + PageHeading(section.heading) + "</p>";
    for (const char* paragraph : section.paragraphs) {
      // The explicit std::string makes the chain a string concatenation. Without it, "<p>" plus a
      // const char* would be pointer arithmetic and would not compile as text joining.
      page << "<p>" + std::string(kBodyTextOpen) + paragraph + "</font></p>";
    }
  }
}

}  // namespace

// The page is assembled top to bottom. Every builder call appends, so the order of the statements
// below is the order of the page.
std::string HelpPageText() {
  PageLines page;
  // These openings (html, head, charset, title, head close, body, outer wrapper) are matched by
  // the three closes written just before Take.
  page << kHtmlOpen << kHeadOpen << kCharset << PageTitle("ZENTROVA - HELP") << kHeadClose << kBodyOpen << kOuterOpen;
  // The title sits in a one-cell, full-width, centred table. The literal "</table>" ends the table
  // that kPlainBoxOpen begins.
  page << std::string(kPlainBoxOpen) + "<tr><td width=\"100%\" align=\"center\">" + PageHeading("ZENTROVA - HELP") +
              "</td></tr></table>";
  // The "#Anglais" link jumps to the anchor written after the French sections. Renaming one of
  // them means renaming the other.
  page << "<p align=\"center\">" + std::string(kBodyTextOpen) +
              "<a href=\"#Anglais\">Click here for English version</a></font></p>";
  // French sections. The English list below repeats the same topics in the same order, and the two
  // lists are kept parallel by hand.
  AppendSections(page,
                 {
                     {"Réglages de base",
                      {"Zentrova est livré avec toutes ses données : il lui suffit de savoir quelles roms vous "
                       "possédez.",
                       "Indiquez le dossier de vos roms (Menu principal, Options), puis choisissez Base de données, "
                       "Mettre à jour la base, Mettre à jour votre liste de roms. Le programme est alors prêt."}},
                     {"Recherche",
                      {"La recherche multicritère donne une liste de roms ; un double-clic sur une rom montre ses "
                       "données, "
                       "en fiche classique ou en page HTML, avec un skin si vous le souhaitez.",
                       "Avec Maj et Ctrl vous pouvez choisir plusieurs roms pour les supprimer, les déplacer ou les "
                       "copier.",
                       "Les icônes copient la liste dans le presse-papiers, l'enregistrent dans un fichier texte ou "
                       "pour le "
                       "front-end AToMic (voir le site de ce front-end). Un bouton enregistre la liste en fichier "
                       ".INI."}},
                     {"Créer une liste TXT",
                      {"Choisissez les champs et le séparateur ; la liste couvre toutes les données, ou seulement les "
                       "roms "
                       "d'un fichier .INI."}},
                     {"Créer une liste HTML",
                      {"Toutes les roms ou celles d'un fichier .INI ; les clones peuvent être laissés de côté, ou "
                       "seules les "
                       "roms disponibles retenues, et un skin peut être utilisé.",
                       "La création peut être longue, surtout avec la copie des images : l'option Priorité du menu du "
                       "haut "
                       "règle la priorité du programme (basse pour continuer à travailler pendant ce temps)."}},
                     {"Notes perso",
                      {"Vous pouvez garder des notes personnelles par rom dans un fichier texte ; elles apparaissent "
                       "sur les "
                       "fiches des jeux."}},
                     {"Gestion des images",
                      {"Rangez vos images (titres, snap, marquees, cabinets, flyers, cpanel) : copie ou déplacement, "
                       "extraction depuis des fichiers .zip.",
                       "Une autre option supprime les images des roms que vous n'avez pas, d'après la base de données "
                       "ou "
                       "d'après un dossier de roms."}},
                     {"Traduction", {"Traduction mot à mot des fichiers de données."}},
                     {"Zip/Unzip", {"Compression ou décompression des roms."}},
                     {"Les skins",
                      {"Les skins servent à la page de résultat de la recherche et aux listes HTML. Ils se trouvent "
                       "dans le "
                       "dossier HTML du dossier du programme, sous la forme d'un dossier nommé nom.skin ou d'une "
                       "archive nommée nom.skin.zip, et "
                       "contiennent des fichiers .htm, .jpg, .gif, .png, .css et autres.",
                       "Chaque fichier .htm peut avoir des fichiers compagnons dont le nom commence comme le sien "
                       "(rom.htm avec rom.gif, romtitle.gif, rom_intro.jpg).",
                       "search.htm montre le résultat d'une recherche ; index.htm est le menu principal de la liste "
                       "HTML, "
                       "rom.htm les pages des jeux, listroms.htm la liste principale des roms ; list.htm remplace "
                       "genre.htm, "
                       "category.htm, manufacturer.htm, year.htm et veradded.htm quand ils manquent.",
                       "Les fichiers d'exemple sont dans Default_FR.skin.zip et Default_EN.skin.zip."}},
                 });
  // Target of the "Click here for English version" link near the top.
  page << "<p><a name=\"Anglais\"></a></p>";
  // English sections, topic for topic the same as the French ones above.
  AppendSections(
      page, {
                {"Basic settings",
                 {"Zentrova comes with all its data: it only needs to know which roms you have.",
                  "Set your rom folder (Main menu, Options), then choose Game database, Update database, Update "
                  "your "
                  "list of roms. The program is then ready."}},
                {"Search database",
                 {"The multi-criteria search gives a list of roms; double-click one to see its data, shown as a "
                  "classic "
                  "sheet or as an HTML page, with a skin if you like.",
                  "With Shift and Control you can select several roms to delete, move or copy them.",
                  "The icons copy the list to the clipboard, save it to a text file or save it for the AToMic "
                  "front end "
                  "(see that front end's web site). A button saves the list as an .INI file."}},
                {"Create TXT list",
                 {"Choose the fields and the separator; the list covers all the data, or only the roms of a given "
                  ".INI "
                  "file."}},
                {"Create HTML list",
                 {"All roms or those of an .INI file; clones can be left out, or only available roms taken, and a "
                  "skin "
                  "can be used.",
                  "Building can be long, above all with image copying: the Priority option of the top menu sets "
                  "the "
                  "program's priority (low to keep working meanwhile)."}},
                {"My notes", {"You can keep personal notes per rom in a text file; they appear on the game sheets."}},
                {"Images",
                 {"Organise your images (titles, snap, marquees, cabinets, flyers, cpanel): copy or move them, "
                  "extract "
                  "them from .zip files.",
                  "Another option deletes the images of roms that are not available, judged from the database or "
                  "from a "
                  "folder of roms."}},
                {"Translation", {"Word-by-word translation of the data files."}},
                {"Zip/Unzip", {"Zipping or unzipping roms."}},
                {"Skins",
                 {"Skins serve for the search result page and the HTML lists. They lie in the HTML folder of the "
                  "program "
                  "folder as a folder named name.skin or an archive named name.skin.zip, holding .htm, .jpg, .gif, "
                  ".png, .css and other "
                  "files.",
                  "Each .htm file may have companion files whose names begin like its own (rom.htm with rom.gif, "
                  "romtitle.gif, rom_intro.jpg).",
                  "search.htm shows search results; index.htm is the main menu of the HTML list, rom.htm the game "
                  "pages, "
                  "listroms.htm the main list of roms; list.htm stands in for genre.htm, category.htm, "
                  "manufacturer.htm, "
                  "year.htm and veradded.htm when they are missing.",
                  "The example files are in Default_FR.skin.zip and Default_EN.skin.zip."}},
            });
  // An empty paragraph that leaves some space below the last section.
  page << "<p>&nbsp;</p>";
  // Closes the outer wrapper, the body and the html element in the reverse of the order they were
  // opened.
  page << kOuterClose << kBodyClose << kHtmlClose;
  // The builder is not used after Take.
  return page.Take();
}

}  // namespace zentrova
