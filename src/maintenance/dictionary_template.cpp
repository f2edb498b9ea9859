/*
 * Builds the text of a blank translation dictionary from the data files whose paths the settings
 * hold, and can write that text to disk in one atomic step. Each file named in a settings slot is
 * read with a size bound. Section names are taken from the Catlist and Genre files, and key=value
 * values from the Catver and Wizsort files. The collected words are pooled, sorted and
 * de-duplicated into the [WIZ] section. The same `words` vector is cleared and reused for
 * [PLAYERS]. Fixed example lines then follow for [HISTORY], and a bare [MAMEINFO] heading ends the
 * text.
 */
#include "maintenance/dictionary_template.h"

#include <algorithm>
#include <cctype>

#include "maintenance/data_file_slots.h"
#include "platform/atomic_file.h"
#include "platform/regular_file.h"
#include "platform/text_trim.h"
#include "settings/settings_store.h"

namespace zentrova {

namespace {

// Copied verbatim into [HISTORY], in this order, with no sorting or de-duplication.
constexpr const char* kHistoryExamples[] = {
    "Game ID : = ID du jeu :",
    "Main Board Number : = Numéro Carte Principale :",
    "Rom Board Number : = Numéro de la carte Rom :",
    "Prom Stickers : = Stickers de la Prom :",
    "Main CPU : = CPU Principal :",
    "Sound CPU : = CPU Sonore :",
    "Sound Chips : = Chips sonore :",
    "Main Board : = Carte Principale :",
    "Sound Board : = Carte Son :",
    "Video Board : = Carte Vidéo :",
    "Screen orientation : = Orientation écran :",
    "Video resolution : = Résolution vidéo :",
    "Aspect Ratio : = Ratio d'Aspect :",
    "Screen refresh : = Taux de rafraichissement :",
    "Palette Colors : = Palette de Couleurs :",
    "Players : = Joueurs :",
    "Buttons : = Boutons :",
    "8-way joystick = Joystick 8 dir.",
    "4-way joystick = Joystick 4 dir.",
    "2-way joystick = Joystick 2 dir.",
    "Joystick 2-way = Joystick 2 dir.",
    "Director : = Directeur :",
    "Programmer : = Programmeur :",
    "Character designers : = Designers personnages :",
    "Music and sound effects : = Musique et effets sonores :",
    "Producer: = Producteur:",
    "Music & SFX: = Musique & Effets:",
    "Additional music: = Musique additionnelle:",
    "Programming: = Programmation:",
    "Game designers : = Designers du jeu :",
    "Program designers : = Designers du programme :",
    "Scroll designers : = Designers du scrolling :",
    "Object designers : = Designers des objets :",
    "Music composers : = Compositeurs :",
    "Sound designers : = Designers sonores :",
    "depending of the event... = suivant l'épreuve...",
    "100m Dash : = 100m :",
    "Long Jump : = Saut en longueur :",
    "400m Relay : = Relai 400m :",
    "Skeet Shooting : = Ball-trap :",
    "110m Hurdles : = 110m Haies :",
    "Archery : = Tir à l'Arc :",
    "Javelin Throw : = Lancé du Javelot :",
    "High Jump : = Saut en Hauteur :",
};

// Written in capitals because CollectIniValues compares them with the whole header line after
// Upper. A header with anything beyond the brackets, such as a trailing comment, therefore does
// not match, and its values are collected.
constexpr const char* kSectionsWithoutWords[] = {"[FILEINFO]", "[VERADDED]", "[DRIVER]", "[RESOLUTION]",
                                                 "[SET]",      "[YEAR]",     "[BIOS]",   "[MANUFACTURER]"};

// The cast to unsigned char keeps bytes above 127, such as UTF-8 accented letters, valid arguments
// for std::toupper.
std::string Upper(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return result;
}

// The path of a data-file slot as stored; "-1" (missing) counts as empty.
std::string SlotPath(const SettingsStore& settings, int slot) {
  std::string path = settings.ReadSetting(DataFileSettingKey(slot));
  return path == "-1" ? std::string() : path;
}

// Gives nullopt for an unset slot without touching the disk. Otherwise it passes on the bounded
// read's bytes, so a failed read also comes back empty, and the callers skip it.
std::optional<std::string> ReadSlotFile(const SettingsStore& settings, int slot) {
  std::string path = SlotPath(settings, slot);
  if (path.empty()) return std::nullopt;
  return platform::ReadBoundedFile(path, platform::FileKind::kDataFile).bytes;
}

// Every line gets CR LF, including the blank lines that separate sections.
void AppendLine(std::string& out, std::string_view line) {
  out.append(line);
  out.append("\r\n");
}

// Sorted by bytes, each word once.
void AppendWords(std::string& out, std::vector<std::string>& words) {
  // std::unique only drops adjacent repeats, so the sort must come first. The order is by bytes:
  // "Zebra = " sorts before "apple = ", and words that differ only in case are both kept.
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  for (const std::string& word : words) AppendLine(out, word);
}

}  // namespace

// `skipped` starts false, so key=value lines that come before any header are collected. Only the
// text after the first '=' is kept, trimmed: "1942=Shooter / Vertical" gives "Shooter / Vertical =
// ", and "a=b=c" gives "b=c = ". Lines with no '=' are ignored.
void CollectIniValues(std::string_view ini, std::vector<std::string>& words) {
  bool skipped = false;
  for (const std::string& line : SplitLines(ini)) {
    if (line.starts_with('[')) {
      std::string section = Upper(line);
      skipped = std::find(std::begin(kSectionsWithoutWords), std::end(kSectionsWithoutWords), section) !=
                std::end(kSectionsWithoutWords);
      continue;
    }
    size_t equals = line.find('=');
    if (skipped || equals == std::string::npos) continue;
    // An empty value, as in "key=", yields " = ".
    words.push_back(std::string(platform::TrimBlanks(std::string_view(line).substr(equals + 1))) + " = ");
  }
}

// Any line that contains '[' anywhere counts as a header. Its first and last characters are
// dropped as the brackets, and the rest is trimmed: "[ Shooter ]" gives "Shooter = ".
void CollectIniSections(std::string_view ini, std::vector<std::string>& words) {
  for (const std::string& line : SplitLines(ini)) {
    if (line.find('[') == std::string::npos || line == "[ROOT_FOLDER]" || line == "[FOLDER_SETTINGS]") continue;
    // Guards the substr below against a one-character line such as "[", where size() - 2 would
    // wrap around.
    if (line.size() < 2) continue;
    std::string_view name = platform::TrimBlanks(std::string_view(line).substr(1, line.size() - 2));
    // "[]" or "[   ]" names nothing and adds no word.
    if (name.empty()) continue;
    words.push_back(std::string(name) + " = ");
  }
}

// The last entry of the heading list is an empty view, which writes the blank line that ends the
// heading block.
std::string ComposeTranslateDictionary(const SettingsStore& settings, std::string_view programVersion) {
  std::string out;
  const std::string heading = "; Zentrova v" + std::string(programVersion);
  for (std::string_view line :
       {std::string_view(";"), std::string_view(heading), std::string_view("; Dictionnaire de traduction"),
        std::string_view(";"), std::string_view("; Tapez le mot à traduire suivi de = et du mot traduit."),
        std::string_view("; Exemple :"), std::string_view("; book = livre"), std::string_view(";"),
        std::string_view()}) {
    AppendLine(out, line);
  }

  AppendLine(out, "[WIZ]");
  AppendLine(out, "; Traduction des fichiers Catlist.ini, Genre.ini, Catver.ini et Wizsort.ini");
  std::vector<std::string> words;
  // Sections and values from all four files go into one vector, so a word found in several files
  // appears only once in [WIZ].
  for (int slot : {kSlotCatlist, kSlotGenre}) {
    if (auto bytes = ReadSlotFile(settings, slot)) CollectIniSections(*bytes, words);
  }
  for (int slot : {kSlotCatver, kSlotWizsort}) {
    if (auto bytes = ReadSlotFile(settings, slot)) CollectIniValues(*bytes, words);
  }
  AppendWords(out, words);
  AppendLine(out, "");

  AppendLine(out, "[PLAYERS]");
  AppendLine(out, "; Traduction des fichiers Multiplayer.ini et Nplayers.ini");
  words.clear();
  // The path is read separately from the file because the file's layout is chosen by its name. The
  // test looks for "NPLAYERS.INI" anywhere in the uppercased path. Any other name, an unknown one
  // included, is read as a section file.
  std::string players = SlotPath(settings, kSlotPlayers);
  if (auto bytes = ReadSlotFile(settings, kSlotPlayers)) {
    // The file's name tells its layout: values in an nplayers file, sections in a multiplayer file.
    if (Upper(players).find("NPLAYERS.INI") != std::string::npos) {
      CollectIniValues(*bytes, words);
    } else {
      CollectIniSections(*bytes, words);
    }
  }
  AppendWords(out, words);
  AppendLine(out, "");

  AppendLine(out, "[HISTORY]");
  AppendLine(out, "; Traductions pour le fichier History.dat - exemples :");
  // kHistoryExamples is not sorted or de-duplicated, unlike the collected words.
  for (const char* example : kHistoryExamples) AppendLine(out, example);
  AppendLine(out, "");
  // [MAMEINFO] gets only its heading and comment line, with no blank line after; the text ends
  // with that comment's CR LF.
  AppendLine(out, "[MAMEINFO]");
  AppendLine(out, "; Traductions pour le fichier Mameinfo.dat");
  return out;
}

std::string WriteTranslateDictionary(const std::filesystem::path& file, const SettingsStore& settings,
                                     std::string_view programVersion) {
  // Returns only the write's error text, which is empty on success, so the caller must check it.
  return platform::WriteFileAtomically(file, ComposeTranslateDictionary(settings, programVersion)).error;
}

}  // namespace zentrova
