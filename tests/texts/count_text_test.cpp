/*
 * Tests how a count chooses between a plural text and its singular in each interface language.
 * TakesSingular decides which counts read in the singular. CountTextId maps a plural TextId to the
 * id that is shown for a count. UiText::ForCount gives the text that follows the number. The
 * built-in sets are loaded from a folder that does not exist, so only the built-in tables are in
 * play. The last test writes a language file and settings into a temporary folder.
 */
#include "texts/count_text.h"

#include <gtest/gtest.h>

#include <string>

#include "settings/settings_keys.h"
#include "settings/settings_store.h"
#include "support/settings_text.h"
#include "support/temp_dir.h"
#include "texts/ui_text.h"

namespace zentrova {
namespace {

// Builds the message as a caller shows it: the count's digits with nothing inserted, then whatever
// ForCount yields. Count 2 gives "2" followed directly by the plural text, so any blank must
// belong to the text itself.
std::string CountMessage(const UiText& texts, int64_t count, TextId plural) {
  return std::to_string(count) + texts.ForCount(count, plural);
}

// Loads the built-in set of language with a program folder and a settings path that do not exist.
// The texts therefore come from the built-in tables alone.
UiText TextsIn(UiLanguage language) {
  UiText texts;
  texts.language = language;
  texts.LoadLanguage("/nonexistent", SettingsStore("/nonexistent/Zentrova.inf", nullptr), nullptr);
  return texts;
}

// English takes the singular for one alone, French for zero and one
// (gettext's plural=(n > 1)); a language file follows English.
TEST(CountText, WhichCountsTakeTheSingular) {
  // One row per language and count; singular is what TakesSingular must answer. The counts 0, 1, 2
  // and 1000 separate the English rule (1 alone) from the French one (0 and 1).
  struct Case {
    UiLanguage language;
    int64_t count;
    bool singular;
  } cases[] = {
      {UiLanguage::English, 0, false},     {UiLanguage::English, 1, true},       {UiLanguage::English, 2, false},
      {UiLanguage::English, 1000, false},  {UiLanguage::French, 0, true},        {UiLanguage::French, 1, true},
      {UiLanguage::French, 2, false},      {UiLanguage::French, 1000, false},    {UiLanguage::LanguageFile, 0, false},
      {UiLanguage::LanguageFile, 1, true}, {UiLanguage::LanguageFile, 2, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TakesSingular(c.language, c.count), c.singular)
        << "language " << LanguageNumber(c.language) << ", count " << c.count;
  }
}

// Compares whole messages rather than ids. French 0 must read like French 1, while English 0 must
// read like English 2.
TEST(CountText, TheSingularIsTakenAsEachLanguageTakesIt) {
  struct Case {
    UiLanguage language;
    TextId plural;
    const char* none;  // how the message starts for 0, 1 and 2
    const char* one;
    const char* two;
  } cases[] = {
      {UiLanguage::English, TextId::RomsWithoutArchive, "0 roms have no archive", "1 rom has no archive",
       "2 roms have no archive"},
      {UiLanguage::French, TextId::RomsWithoutArchive, "0 rom n'a pas d'archive", "1 rom n'a pas d'archive",
       "2 roms n'ont pas d'archive"},
      {UiLanguage::English, TextId::GamesLeftOutUnreadable, "0 games left out, as their", "1 game left out, as its",
       "2 games left out, as their"},
      {UiLanguage::French, TextId::GamesLeftOutUnreadable, "0 jeu laissé de côté", "1 jeu laissé de côté",
       "2 jeux laissés de côté"},
      {UiLanguage::English, TextId::RomsWereFoundThese, "0 roms were found", "1 rom was found", "2 roms were found"},
      {UiLanguage::French, TextId::RomsWereFoundThese, "0 rom a été trouvée", "1 rom a été trouvée",
       "2 roms ont été trouvées"},
      {UiLanguage::English, TextId::ErrorsWhileUnzipping, "0 errors while", "1 error while", "2 errors while"},
      {UiLanguage::French, TextId::PagesWrittenAndKept, "0 page a été écrite et conservée",
       "1 page a été écrite et conservée", "2 pages ont été écrites et conservées"},
      {UiLanguage::English, TextId::PagesWrittenAndKept, "0 pages were written and kept", "1 page was written and kept",
       "2 pages were written and kept"},
      {UiLanguage::French, TextId::NamesNotInDatabase, "0 nom du fichier INI n'est", "1 nom du fichier INI n'est",
       "2 noms du fichier INI ne sont"},
  };
  for (const Case& c : cases) {
    const UiText texts = TextsIn(c.language);
    for (auto [count, start] : {std::pair{0, c.none}, std::pair{1, c.one}, std::pair{2, c.two}}) {
      const std::string message = CountMessage(texts, count, c.plural);
      // rfind with a start position of 0 can only match at index 0, so a result of 0 means the
      // message begins with start. Longer texts may go on past the listed words.
      EXPECT_EQ(message.rfind(start, 0), 0u) << message;
    }
  }
}

// Each singular is a text of its own in both languages, and only for the
// counts its language reads in the singular.
TEST(CountText, EverySingularIsItsOwnTextForTheSingularCountsOnly) {
  const UiText english = TextsIn(UiLanguage::English), french = TextsIn(UiLanguage::French);
  int singulars = 0;
  // Treats every built-in id as if it were a plural. Ids that have no singular must map to
  // themselves for every count.
  for (int i = 1; i <= kBuiltInTextCount; ++i) {
    const TextId plural = static_cast<TextId>(i);
    // English keeps the plural id for 0, 2 and 1000, and French keeps it for 2 and 1000.
    for (int64_t count : {0, 2, 1000}) EXPECT_EQ(CountTextId(UiLanguage::English, count, plural), plural) << i;
    for (int64_t count : {2, 1000}) EXPECT_EQ(CountTextId(UiLanguage::French, count, plural), plural) << i;
    // The English singular for 1 is the reference. French must give that same id for both 0 and 1,
    // so the two languages share one singular id.
    const TextId singular = CountTextId(UiLanguage::English, 1, plural);
    EXPECT_EQ(CountTextId(UiLanguage::French, 0, plural), singular) << i;
    EXPECT_EQ(CountTextId(UiLanguage::French, 1, plural), singular) << i;
    // Count 1 mapping to the id itself means the id has no singular; only the others are counted.
    if (singular == plural) continue;
    ++singulars;
    // Asking for the singular of a singular must not lead back to the plural.
    EXPECT_NE(CountTextId(UiLanguage::English, 1, singular), plural)
        << "a singular is no plural of its own plural: " << i;
    // In both built-in sets the singular needs a text of its own, or choosing it would change
    // nothing on screen.
    for (const UiText* texts : {&english, &french}) {
      EXPECT_FALSE((*texts)(singular).empty()) << i;
      EXPECT_NE((*texts)(singular), (*texts)(plural)) << i;
    }
  }
  // Without at least one singular, the checks past the continue would never run.
  EXPECT_GT(singulars, 0);
}

// Under a language file the file's own plural is kept rather than an English
// singular; a plural the file leaves English takes the English singular.
TEST(CountText, ALanguageFilesPluralIsKept) {
  testing::TempDir dir;
  std::string file;
  // Every line is an entry line, so line i becomes entry i. Line RomsWereFoundThese gets a
  // translated plural, and every other line gets "T".
  for (int i = 1; i <= kUiTextCount; ++i)
    file += "k=" + std::string(i == static_cast<int>(TextId::RomsWereFoundThese) ? " Roms gefunden:" : "T") + "\r\n";
  dir.Write("German.lng", file);
  dir.Write("Zentrova.inf", testing::SettingsText({{settings_keys::kLanguageFile, "German.lng"}}));
  SettingsStore settings(dir / "Zentrova.inf", nullptr);
  settings.LoadSettings();
  UiText texts;
  texts.language = UiLanguage::LanguageFile;
  texts.LoadLanguage(dir.path(), settings, nullptr);
  // At count 1 the file's own text is kept for this id, with no English singular in its place.
  EXPECT_EQ(CountMessage(texts, 1, TextId::RomsWereFoundThese), "1 Roms gefunden:");
  // This id's line in the file is "T", yet count 1 gives the English singular wording.
  EXPECT_EQ(CountMessage(texts, 1, TextId::RomsWithoutArchive).rfind("1 rom has no archive", 0), 0u);
}

}  // namespace
}  // namespace zentrova
