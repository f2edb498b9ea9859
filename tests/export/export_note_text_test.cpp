#include "export/export_note_text.h"

#include <gtest/gtest.h>

#include "settings/settings_store.h"
#include "support/temp_dir.h"
#include "texts/ui_text.h"

namespace zentrova {
namespace {

UiText Texts(UiLanguage language) {
  testing::TempDir dir;
  SettingsStore settings(dir.path() / "settings.ini", nullptr);
  UiText texts;
  texts.language = language;
  texts.LoadLanguage(dir.path(), settings, nullptr);
  return texts;
}

// The window words each note in the interface's language; the log keeps the
// English words and the reader's own detail.
TEST(ExportNoteText, EachKindIsWordedInBothLanguages) {
  const UiText english = Texts(UiLanguage::English), french = Texts(UiLanguage::French);
  struct Case {
    ExportNote note;
    std::string english, french, log;
  } cases[] = {
      {{ExportNoteKind::IniUnreadable, "/l/games.ini", {}},
       "The INI file could not be read, so every game was listed: /l/games.ini",
       "Le fichier INI est illisible, tous les jeux ont donc été listés : /l/games.ini",
       "The INI file could not be read, so every game was listed: /l/games.ini"},
      {{ExportNoteKind::GameListMissing, "/d/ListXML", "Rom, Runnable"},
       "The game list is missing: /d/ListXML. These fields are empty for every game: Rom, Runnable. A complete "
       "creation of the database makes it.",
       "La liste des jeux est absente : /d/ListXML. Ces champs sont vides pour tous les jeux : Rom, Runnable. Une "
       "création complète de la base la recrée.",
       "The game list is missing: /d/ListXML. These fields are empty for every game: Rom, Runnable. A complete "
       "creation of the database makes it."},
      {{ExportNoteKind::GameDataUnreadable, "badblock", "the block ends before the game does"},
       "badblock: part of its data could not be read.",
       "badblock: une partie de ses données est illisible.",
       "badblock: part of its data could not be read. (the block ends before the game does)"},
      {{ExportNoteKind::MaskWithoutEndHead, {}, {}},
       "The mask has no #END_HEAD line: all of it is header, and the games add nothing.",
       "Le masque n'a pas de ligne #END_HEAD : tout y est en-tête, et les jeux n'ajoutent rien.",
       "The mask has no #END_HEAD line: all of it is header, and the games add nothing."},
      {SystemNote("cannot copy a: Permission denied"), "cannot copy a: Permission denied",
       "cannot copy a: Permission denied", "cannot copy a: Permission denied"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExportNoteText(english, c.note), c.english);
    EXPECT_EQ(ExportNoteText(french, c.note), c.french);
    EXPECT_EQ(ExportNoteLogLine(c.note), c.log);
  }
}

}  // namespace
}  // namespace zentrova
