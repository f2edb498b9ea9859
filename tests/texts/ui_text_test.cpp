/*
 * Tests UiText, the set of interface texts. LoadLanguage fills it from the built-in English or
 * French table. Under LanguageFile, it first takes English and then overlays a .lng file from the
 * program folder. OverlayLanguageFile parses the file's bytes and counts only entry lines, placing
 * the n-th entry line at entry n. Texts are read by TextId through the call operator or by number
 * through Entry.
 */
#include "texts/ui_text.h"

#include <gtest/gtest.h>

#include "platform/display_text.h"
#include "settings/settings_keys.h"
#include "settings/settings_store.h"
#include "support/settings_text.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

TEST(UiText, BuiltInSetsKeepTheirExactTexts) {
  UiText texts;
  SettingsStore settings("/nonexistent/Zentrova.inf", nullptr);
  texts.language = UiLanguage::English;
  texts.LoadLanguage("/nonexistent", settings, nullptr);
  // Texts are kept byte for byte, including "&&" and a trailing blank.
  EXPECT_EQ(texts(TextId::ZipUnzip), "Zip && Unzip");
  EXPECT_EQ(texts(TextId::About), "About ");
  EXPECT_EQ(texts(TextId::Unused125), "");
  EXPECT_EQ(texts(TextId::WantAddZipExtension), "Do you want to add the '.zip' extension to the roms ?");
  // Entry 0 and the entry past kUiTextCount lie outside the table and read empty.
  EXPECT_EQ(texts.Entry(0), "");
  EXPECT_FALSE(texts(TextId::LayoutOldKeptAside).empty());
  EXPECT_EQ(texts.Entry(kUiTextCount + 1), "");
  // Multiline gives this text as two lines joined by "\n".
  EXPECT_EQ(texts.Multiline(TextId::ThereWasLeastOne), "There was at least one error.\nPlease check Zentrova.log.txt.");
  texts.language = UiLanguage::French;
  texts.LoadLanguage("/nonexistent", settings, nullptr);
  EXPECT_EQ(texts(TextId::Quit), "Quitter");
  // LanguageFromNumber(7) is past the known languages, and loading then gives English.
  texts.language = LanguageFromNumber(7);  // out of range falls back to English
  texts.LoadLanguage("/nonexistent", settings, nullptr);
  EXPECT_EQ(texts(TextId::Quit), "Quit");
}

TEST(UiText, LanguageFileLinesCases) {
  struct Case {
    const char* line;
    bool isEntry;
    const char* text;
  } cases[] = {
      {"Quit=", true, ""},      {"=Quitter", true, "Quitter"}, {"a==b=c", true, "c"},        {"a=b==c", true, "b=c"},
      {"a===b", true, "b"},     {"a==b", false, ""},           {"   ; note = x", false, ""}, {"", false, ""},
      {"no equals", false, ""},
      {"\t; note = x", true, " x"},  // only spaces may stand before a comment's ';'
  };
  for (const auto& c : cases) {
    UiText texts;
    // Each case puts one line before "Second=2nd". If that line is an entry, the second line
    // becomes entry 2; otherwise it stays entry 1. So n shows whether the first line counted. For
    // example, "a=b==c" counts and gives "b=c", while "a==b" does not count.
    int n = texts.OverlayLanguageFile(std::string(c.line) + "\r\nSecond=2nd\r\n");
    EXPECT_EQ(n, c.isEntry ? 2 : 1) << c.line;
    if (c.isEntry) {
      EXPECT_EQ(texts(TextId::GameDatabase), c.text) << c.line;
    }
    // Entry n is always the second line, because n is the number of entry lines read.
    EXPECT_EQ(texts.Entry(n), "2nd") << c.line;
  }
}

TEST(UiText, LanguageFileOverlaysEnglishAndStopsAtTheLastEntry) {
  testing::TempDir dir;
  // Entries fill in order whatever their key, so Menu and x land at 1 and 2, and line "k=Ti" lands
  // at entry i. The blank line, the keyless line and the comment take no entry.
  std::string file = "; German\nMenu=Spielebank\n\nNoEntry\nx=Zweite\n";
  for (int i = 3; i <= 480; ++i) file += "k=T" + std::to_string(i) + "\r\n";
  dir.Write("German.lng", file);
  // Holds the lone byte 0xE9, which is not valid UTF-8, to check that bytes are stored as read.
  dir.Write("Short.lng", "a=Eins\xe9\r\n");
  dir.Write("Zentrova.inf", testing::SettingsText({{settings_keys::kLanguageFile, "German.lng"}}));
  SettingsStore settings(dir / "Zentrova.inf", nullptr);
  settings.LoadSettings();

  UiText texts;
  texts.language = UiLanguage::LanguageFile;
  texts.LoadLanguage(dir.path(), settings, nullptr);
  // LngFile started empty, so the name came from the kLanguageFile setting and was stored back.
  EXPECT_EQ(texts.LngFile, "German.lng");
  EXPECT_EQ(texts(TextId::GameDatabase), "Spielebank");
  EXPECT_EQ(texts(TextId::CreateUpdateDatabase), "Zweite");
  EXPECT_EQ(texts(TextId::WantAddZipExtension), "T473");
  EXPECT_EQ(texts(TextId::OkButton), "OK") << "the program's own texts lie past the file's reach";
  EXPECT_EQ(texts(TextId::CancelButton), "Cancel");

  // Each load starts from English again, so entry 2 from German.lng does not survive under
  // Short.lng.
  texts.LngFile = "Short.lng";
  texts.LoadLanguage(dir.path(), settings, nullptr);
  EXPECT_EQ(texts(TextId::GameDatabase), "Eins\xe9") << "bytes are kept; the window decodes them";
  EXPECT_EQ(texts(TextId::CreateUpdateDatabase), "Create or update the database")
      << "entries the file does not reach stay English";

  texts.language = UiLanguage::French;
  texts.LoadLanguage(dir.path(), settings, nullptr);
  EXPECT_EQ(texts(TextId::GameDatabase), "Base de données") << "French leaves nothing of the file behind";

  texts.language = UiLanguage::LanguageFile;
  struct Case {
    const char* lngFile;
    const char* first;
  } cases[] = {{"../German.lng", "Spielebank"},  // reduced to the plain name in the program folder
               {"missing.lng", "Game database"},
               {"", "Spielebank"}};  // empty: taken from the setting
  // Each case loads the file its name points to, or English for a missing file.
  for (const auto& c : cases) {
    texts.LngFile = c.lngFile;
    texts.LoadLanguage(dir.path(), settings, nullptr);
    EXPECT_EQ(texts(TextId::GameDatabase), c.first) << c.lngFile;
  }
}

// Whole files as users write them: entries count only real entry lines, whatever
// the line ends, and a file made on Windows keeps its bytes for the window to decode.
TEST(UiText, LanguageFilesOfEveryShape) {
  // In the comment case, only "a=One" is an entry line, so it lands at entry 1. Without a final
  // line end, the last line still counts.
  struct Case {
    const char* name;
    std::string bytes;
    int first;  // entry holding "One"
    int count;  // entry lines read
  } cases[] = {
      {"CR LF", "a=One\r\nb=Two\r\n", 1, 2},
      {"LF only", "a=One\nb=Two\n", 1, 2},
      {"CR only", "a=One\rb=Two\r", 1, 2},
      {"comments and blank lines", "; head\r\n\r\n  ;x=y\r\nno sign\r\na==b\r\na=One\r\n", 1, 1},
      {"no final line end", "x=0\r\na=One", 2, 2},
  };
  for (const auto& c : cases) {
    UiText texts;
    EXPECT_EQ(texts.OverlayLanguageFile(c.bytes), c.count) << c.name;
    EXPECT_EQ(texts.Entry(c.first), "One") << c.name;
  }
  // Bytes from a file saved on Windows stay undecoded in the entry; DecodeForDisplay turns them
  // into the text shown.
  UiText windows;
  windows.OverlayLanguageFile("Quit=Arr\xeat\r\n");
  EXPECT_EQ(platform::DecodeForDisplay(windows.Entry(1)), "Arrêt");
}

// The setting is empty, so only LngFile names the file. Only LanguageFile with a regular file
// reads anything.
TEST(UiText, WhenTheLanguageFileIsNotRead) {
  testing::TempDir dir;
  dir.Write("German.lng", "k=Spielebank\r\n");
  std::filesystem::create_directories(dir / "Folder.lng");
  dir.Write("Zentrova.inf", testing::SettingsText({{settings_keys::kLanguageFile, ""}}));
  SettingsStore settings(dir / "Zentrova.inf", nullptr);
  settings.LoadSettings();
  struct Case {
    UiLanguage language;
    const char* lngFile;
    const char* first;
  } cases[] = {
      {UiLanguage::French, "German.lng", "Base de données"},  // French never reads the file
      {UiLanguage::English, "German.lng", "Game database"},
      {UiLanguage::LanguageFile, "Folder.lng", "Game database"},  // a folder is no language file
      {UiLanguage::LanguageFile, "", "Game database"},            // an empty setting leaves English
      {UiLanguage::LanguageFile, "german.LNG", "Spielebank"},     // found without regard to case
  };
  for (const auto& c : cases) {
    UiText texts;
    texts.language = c.language;
    texts.LngFile = c.lngFile;
    texts.LoadLanguage(dir.path(), settings, nullptr);
    EXPECT_EQ(texts(TextId::GameDatabase), c.first) << LanguageNumber(c.language) << " " << c.lngFile;
  }
}

// Only the last path part is kept, whether it follows "/" or "\", and ".." gives an empty name.
TEST(PlainLanguageFileName, KeepsOnlyAPlainName) {
  EXPECT_EQ(PlainLanguageFileName("German.lng"), "German.lng");
  EXPECT_EQ(PlainLanguageFileName("/etc/passwd"), "passwd");
  EXPECT_EQ(PlainLanguageFileName("..\\..\\x.lng"), "x.lng");
  EXPECT_EQ(PlainLanguageFileName(".."), "");
}

}  // namespace
}  // namespace zentrova
