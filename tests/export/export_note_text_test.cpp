/*
 * Tests how ExportNoteText words an ExportNote for the window in the UiText's language, and how
 * ExportNoteLogLine words it in English for the log. Each case pairs a note with its expected
 * English, French and log strings. Counted notes take the singular form for exactly one and the
 * plural form otherwise. Notes that carry a platform failure have their system words rebuilt in
 * French from that failure. A SystemNote made from plain text passes unchanged in both languages.
 */
#include "export/export_note_text.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "settings/settings_store.h"
#include "support/temp_dir.h"
#include "texts/platform_failure_text.h"
#include "texts/ui_text.h"

namespace zentrova {
namespace {

// The language is set before LoadLanguage runs, and each call gets its own temporary folder and
// settings file, so the English and French texts share nothing.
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
  // Only the unreadable-data case has a log line that differs from the English text: the log adds
  // the reader's detail in parentheses, which the window leaves out. The missing-list case puts
  // its detail, the empty fields, into the window text itself.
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
  // Each note is checked three ways: English window text, French window text and the log line.
  for (const Case& c : cases) {
    EXPECT_EQ(ExportNoteText(english, c.note), c.english);
    EXPECT_EQ(ExportNoteText(french, c.note), c.french);
    EXPECT_EQ(ExportNoteLogLine(c.note), c.log);
  }
}

// Why a run ended without its file, or short of it: worded for the window in
// the interface's language, one form for exactly one and one for more; the
// system's own words pass as they are.
TEST(ExportNoteText, EndsOfARunAreWordedInBothLanguages) {
  const UiText english = Texts(UiLanguage::English), french = Texts(UiLanguage::French);
  // Builds a note carrying only a count and a total. The total defaults to 0 for kinds that print
  // none.
  auto counted = [](ExportNoteKind kind, int64_t count, int64_t total = 0) {
    ExportNote note{kind, {}, {}};
    note.count = count;
    note.total = total;
    return note;
  };
  // Page counts show the singular at 1 and the plural at 3 or 12, and "out of" prints the total.
  // FoldersNotMade lists several newline-separated folders under one heading. For failure-bearing
  // notes, the English text repeats the detail, while the French text is rebuilt from the failure
  // with the system's French error words: for the too-large mask, the failure's "4" gives the
  // limit. The unzip error in SkinNotUnpacked passes through under a translated heading.
  struct Case {
    ExportNote note;
    std::string english, french;
  } cases[] = {
      {{ExportNoteKind::Cancelled, {}, {}}, "Operation canceled", "Opération annulée."},
      {counted(ExportNoteKind::SitePagesKept, 1), "Operation canceled (1 page was written and kept.)",
       "Opération annulée. (1 page a été écrite et conservée.)"},
      {counted(ExportNoteKind::SitePagesKept, 12), "Operation canceled (12 pages were written and kept.)",
       "Opération annulée. (12 pages ont été écrites et conservées.)"},
      {counted(ExportNoteKind::PagesNotWritten, 1, 40), "1 page could not be written, out of 40.",
       "1 page n'a pas pu être écrite, sur 40."},
      {counted(ExportNoteKind::PagesNotWritten, 3, 40), "3 pages could not be written, out of 40.",
       "3 pages n'ont pas pu être écrites, sur 40."},
      {{ExportNoteKind::DestinationInvalid, {}, {}},
       "Destination path of the HTML list: Destination folder is unvalid.",
       "Dossier de destination de la liste HTML: Le dossier de destination n'est pas valide."},
      {{ExportNoteKind::FoldersNotMade, "/s/zentrova\n/s/zentrova/roms", {}},
       "Can't create the folder\n/s/zentrova\n/s/zentrova/roms",
       "Impossible de créer le dossier\n/s/zentrova\n/s/zentrova/roms"},
      {{ExportNoteKind::ListNotWritten, "/l/List.txt", "cannot write into /l: No space left on device", 0, 0,
        platform::KindFailure(platform::FailureKind::WriteInto, "/l", ENOSPC).failure},
       "The list could not be written: /l/List.txt\ncannot write into /l: No space left on device",
       "La liste n'a pas pu être écrite : /l/List.txt\nimpossible d'écrire dans /l : " +
           SystemErrorWords(UiLanguage::French, ENOSPC)},
      {{ExportNoteKind::DatWithoutGameList, "/d/ListXML", {}},
       "The DAT file cannot be made: the game list that holds the rom and disk entries is missing:\n/d/ListXML\n"
       "A complete creation of the database makes it.",
       "Impossible de créer le fichier DAT : la liste des jeux, qui contient les roms et les disques, est "
       "absente :\n/d/ListXML\nUne création complète de la base la recrée."},
      {{ExportNoteKind::MaskNotCreated, "/p/zr_mask.dat", "cannot write /p/zr_mask.dat: Permission denied", 0, 0,
        platform::KindFailure(platform::FailureKind::Write, "/p/zr_mask.dat", EACCES).failure},
       "The DAT mask could not be created: /p/zr_mask.dat\ncannot write /p/zr_mask.dat: Permission denied",
       "Le masque DAT n'a pas pu être créé : /p/zr_mask.dat\nimpossible d'écrire /p/zr_mask.dat : " +
           SystemErrorWords(UiLanguage::French, EACCES)},
      {{ExportNoteKind::MaskUnreadable, "/p/zr_mask.dat", "/p/zr_mask.dat is not a regular file", 0, 0,
        platform::PlatformFailure{platform::FailureKind::NotRegularFile, "/p/zr_mask.dat", {}, 0, {}, {}, {}}},
       "The DAT mask could not be read: /p/zr_mask.dat\n/p/zr_mask.dat is not a regular file",
       "Le masque DAT est illisible : /p/zr_mask.dat\n/p/zr_mask.dat n'est pas un fichier ordinaire"},
      {{ExportNoteKind::MaskUnreadable, "/p/zr_mask.dat", "/p/zr_mask.dat is too large (4 MB at most)", 0, 0,
        platform::PlatformFailure{platform::FailureKind::TooLarge, "/p/zr_mask.dat", {}, 0, "4", {}, {}}},
       "The DAT mask could not be read: /p/zr_mask.dat\n/p/zr_mask.dat is too large (4 MB at most)",
       "Le masque DAT est illisible : /p/zr_mask.dat\n/p/zr_mask.dat est trop grand (4 Mo au plus)"},
      {SystemNote(platform::KindFailure(platform::FailureKind::Copy, "/s/HTML/rom.css", ENOSPC), "rom.css"),
       "rom.css: cannot copy /s/HTML/rom.css: No space left on device",
       "rom.css: impossible de copier /s/HTML/rom.css : " + SystemErrorWords(UiLanguage::French, ENOSPC)},
      {SystemNote(platform::KindFailure(platform::FailureKind::WriteInto, "/s/roms", EACCES)),
       "cannot write into /s/roms: Permission denied",
       "impossible d'écrire dans /s/roms : " + SystemErrorWords(UiLanguage::French, EACCES)},
      {{ExportNoteKind::MaskWithoutStartHead, "/p/zr_mask.dat", {}},
       "The DAT mask has no #START_HEAD line, so nothing was written: /p/zr_mask.dat",
       "Le masque DAT n'a pas de ligne #START_HEAD, rien n'a donc été écrit : /p/zr_mask.dat"},
      {{ExportNoteKind::SkinNameNotFileName, "../x.skin", {}},
       "Can't unzip then skin.\nThe skin's name is no file name: \"../x.skin\"",
       "Impossible de dézipper la skin.\nLe nom de la skin n'est pas un nom de fichier : \"../x.skin\""},
      {{ExportNoteKind::SkinMissing, "/p/HTML/Blue.skin.zip", {}},
       "Can't unzip then skin.\nThe skin is missing: /p/HTML/Blue.skin.zip",
       "Impossible de dézipper la skin.\nLa skin est absente : /p/HTML/Blue.skin.zip"},
      {{ExportNoteKind::NoSkinWorkFolder, "/tmp/z", {}},
       "Can't unzip then skin.\nNo folder could be made to unpack the skin in: /tmp/z",
       "Impossible de dézipper la skin.\nAucun dossier n'a pu être créé pour y décompresser la skin : /tmp/z"},
      {{ExportNoteKind::SkinNotUnpacked, {}, "Erreur 3 - CRC"},
       "Can't unzip then skin.\nErreur 3 - CRC",
       "Impossible de dézipper la skin.\nErreur 3 - CRC"},
      {{ExportNoteKind::NoPageWorkFolder, {}, {}},
       "There is no temporary folder to write the page in.",
       "Il n'y a pas de dossier temporaire où écrire la page."},
      {{ExportNoteKind::SheetTemplateUnreadable, "/s/search.htm", "cannot read /s/search.htm: Permission denied", 0, 0,
        platform::KindFailure(platform::FailureKind::Read, "/s/search.htm", EACCES).failure},
       "The page's template could not be read: /s/search.htm\ncannot read /s/search.htm: Permission denied",
       "Le modèle de la page est illisible : /s/search.htm\nimpossible de lire /s/search.htm : " +
           SystemErrorWords(UiLanguage::French, EACCES)},
  };
  // For every kind in this list, the log line equals the English window text.
  for (const Case& c : cases) {
    EXPECT_EQ(ExportNoteText(english, c.note), c.english);
    EXPECT_EQ(ExportNoteText(french, c.note), c.french);
    EXPECT_EQ(ExportNoteLogLine(c.note), c.english);
  }
}

// A language file's "|" is a line break in the window's words, as in every
// message; a "|" of the note's own values (a path) stays as it is.
TEST(ExportNoteText, ALanguageFilesBarBreaksTheLineButNotAValue) {
  UiText texts = Texts(UiLanguage::English);
  std::string file;
  // Builds one line per text id, all "T" except the line at CantCreateFolder's position, which
  // holds a bar.
  for (int i = 1; i <= kUiTextCount; ++i) {
    file += "k=" + std::string(i == static_cast<int>(TextId::CantCreateFolder) ? "Ordner|fehlt" : "T") + "\r\n";
  }
  // A positive result shows that the overlay took the lines.
  ASSERT_GT(texts.OverlayLanguageFile(file), 0);
  // The heading's bar becomes a line break, while the bar in the path "/a|b" stays as it is.
  EXPECT_EQ(ExportNoteText(texts, {ExportNoteKind::FoldersNotMade, "/a|b", {}}), "Ordner\nfehlt\n/a|b");
}

}  // namespace
}  // namespace zentrova
