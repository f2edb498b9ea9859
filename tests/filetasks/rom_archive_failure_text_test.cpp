/*
 * Checks RomArchiveFailureLines, which words the rom-archive tasks' failures as activity-log
 * lines. Each failure gives one line, starting with the archive's or folder's name. Then comes the
 * sentence for its kind, with the entry, folder, exit code or size limit it carries, and the words
 * the unpacker, zip tool or system gave, kept as they came. The line ends with what was kept.
 * Found and OtherEntry fill fields that the plain brace lists leave out. Every case runs in one
 * list under English, the language-file setting and French, and the language-file setting gives
 * English.
 */
#include "filetasks/rom_archive_failure_text.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "texts/platform_failure_text.h"
#include "texts/ui_text.h"

namespace zentrova {
namespace {

using Kind = RomArchiveFailureKind;

// `failure` with what the archive's test pass found.
RomArchiveFailure Found(RomArchiveFailure failure, zip::ArchiveProblem problem) {
  // The problem the test pass found is worded after the kind's sentence with its own path, e.g.
  // "/r/a.zip: split over several disks", before the archive is said to be kept.
  failure.problem = std::move(problem);
  return failure;
}

// `failure` with the later of two entries that are one file.
RomArchiveFailure OtherEntry(RomArchiveFailure failure, std::string entry) {
  // Gives EntriesAreOneFile its second entry, so the line names both, e.g. "d/x.bin and D/X.bin".
  failure.otherEntry = std::move(entry);
  return failure;
}

// Each kind worded in English and French: the name first, the values where the
// sentence takes them, the words that came with it unchanged, then what is kept.
TEST(RomArchiveFailureTextTest, EachKindIsWordedInTheInterfaceLanguage) {
  struct Case {
    // Filled by position: kind, name, a second name (an entry, another archive or folder), a path,
    // the words given, an exit code, a size limit, the item not taken, and a platform failure.
    // NotExtractedOverLimit's 16 << 30 bytes reads "16 GB" or "16 Go". ToolWroteNothing puts its
    // exit code in parentheses and adds ": words" only when words were given; with LinkToNothing
    // it also names the item, e.g. "broken is a link that leads nowhere".
    RomArchiveFailure failure;
    // Archive failures end with "the archive is kept" and folder failures with "the folder is
    // kept". NoFolderName and NameNotCarried end "left alone". FolderNotMade and Said end with
    // their cause and name nothing kept.
    std::string english;
    // In French the colon after the leading name stays unspaced, while each later colon and
    // semicolon has a space before it. The system's words for EPERM and EACCES are taken from
    // SystemErrorWords rather than pinned, and the unpacker's "Erreur 12 - x" and the zip tool's
    // English words pass unchanged.
    std::string french;
  } cases[] = {
      {{Kind::Unreadable, "a.zip", "", "", "", 0},
       "a.zip: the archive cannot be read; the archive is kept",
       "a.zip: l'archive ne peut pas être lue ; l'archive est gardée"},
      {Found({Kind::Unreadable, "a.zip", "", "", "", 0}, {zip::ArchiveProblemKind::SplitOverDisks, "/r/a.zip"}),
       "a.zip: the archive cannot be read: /r/a.zip: split over several disks; the archive is kept",
       "a.zip: l'archive ne peut pas être lue : /r/a.zip : répartie sur plusieurs disques ; l'archive est gardée"},
      {{Kind::EntryNameRefused, "a.zip", "../x", "", "", 0},
       "a.zip: ../x: name refused; the archive is kept",
       "a.zip: ../x : nom refusé ; l'archive est gardée"},
      {{Kind::EntriesCollide, "a.zip", "d/x.bin", "", "", 0},
       "a.zip: two entries are extracted as d/x.bin, so one is lost; the archive is kept",
       "a.zip: deux entrées sont extraites sous le nom d/x.bin, donc l'une serait perdue ; l'archive est gardée"},
      {OtherEntry({Kind::EntriesAreOneFile, "a.zip", "d/x.bin", "", "", 0}, "D/X.bin"),
       "a.zip: the entries d/x.bin and D/X.bin are one file on the destination, so one is lost; the archive is kept",
       "a.zip: les entrées d/x.bin et D/X.bin sont un seul fichier dans la destination, donc l'une serait perdue ; "
       "l'archive est gardée"},
      {{Kind::EntryNotExtracted, "a.zip", "x.bin", "", "", 0},
       "a.zip: x.bin was not extracted; the archive is kept",
       "a.zip: x.bin n'a pas été extrait ; l'archive est gardée"},
      {{Kind::EntrySizeDiffers, "a.zip", "x.bin", "", "", 0},
       "a.zip: x.bin differs in size from its entry; the archive is kept",
       "a.zip: x.bin n'a pas la taille de son entrée ; l'archive est gardée"},
      {{Kind::NotExtracted, "a.zip", "", "", "Erreur 12 - x", 0},
       "a.zip: it did not extract; Erreur 12 - x; the archive is kept",
       "a.zip: elle n'a pas pu être extraite ; Erreur 12 - x ; l'archive est gardée"},
      {{Kind::NotExtractedOverLimit, "a.zip", "", "", "Erreur 15 - x", 0, uint64_t{16} << 30},
       "a.zip: it did not extract; Erreur 15 - x (a rom archive may unpack to 16 GB at most); the archive is kept",
       "a.zip: elle n'a pas pu être extraite ; Erreur 15 - x (une archive de roms peut se décompresser en 16 Go au "
       "plus) ; l'archive est gardée"},
      {{Kind::FolderIsOneExtracted, "dkong.zip", "DKONG.ZIP", "/stick/DKONG", "", 0},
       "dkong.zip: its folder would be the same as /stick/DKONG, where this run extracted DKONG.ZIP; the archive is "
       "kept",
       "dkong.zip: son dossier serait le même que /stick/DKONG, où cette opération a extrait DKONG.ZIP ; l'archive "
       "est gardée"},
      {{Kind::FolderChangedSinceCheck, "pacman.zip", "pacman", "/out/pacman", "", 0},
       "pacman.zip: /out/pacman is no longer the folder that was checked; the archive is kept",
       "pacman.zip: /out/pacman n'est plus le dossier qui a été vérifié ; l'archive est gardée"},
      {{Kind::NoFolderName, ".zip", "", "", "", 0},
       ".zip: no name to make a folder of; left alone",
       ".zip: aucun nom dont faire un dossier ; laissée telle quelle"},
      {{Kind::FolderTaken, "x.zip", "x.ZIP", "/out/x", "", 0},
       "x.zip: x.ZIP was already extracted into /out/x; one folder takes one archive, so this one is not "
       "extracted and is kept",
       "x.zip: x.ZIP a déjà été extraite dans /out/x ; un dossier ne reçoit qu'une archive, celle-ci n'est donc "
       "pas extraite et elle est gardée"},
      {{Kind::FolderNotMade, "x.zip", "", "/out/x", "", 0},
       "x.zip: cannot make the folder /out/x",
       "x.zip: impossible de créer le dossier /out/x"},
      {{Kind::FolderNotMade, "x.zip", "", "/out/x", "", 0, 0, NotTakenItem::None,
        platform::PlatformFailure{platform::FailureKind::Said, {}, {}, EPERM, {}, {}, {}}},
       "x.zip: cannot make the folder /out/x: Operation not permitted",
       "x.zip: impossible de créer le dossier /out/x : " + SystemErrorWords(UiLanguage::French, EPERM)},
      {{Kind::NameNotCarried, "a>b", "", "", "", 0},
       "a>b: the name holds \">\" or ends with \"|\" or a quote; left alone",
       "a>b: le nom contient \">\", finit par \"|\" ou contient un guillemet ; laissé tel quel"},
      {{Kind::Cancelled, "pacman", "", "", "", 0},
       "pacman: cancelled; the folder is kept",
       "pacman: annulé ; le dossier est gardé"},
      {{Kind::ToolWroteNothing, "pacman", "", "", "", 3},
       "pacman: the zip tool wrote no archive (exit code 3); the folder is kept",
       "pacman: l'outil zip n'a écrit aucune archive (code de sortie 3) ; le dossier est gardé"},
      {{Kind::ToolWroteNothing, "pacman", "", "", "two files would be stored as a.bin", 1},
       "pacman: the zip tool wrote no archive (exit code 1): two files would be stored as a.bin; the folder is kept",
       "pacman: l'outil zip n'a écrit aucune archive (code de sortie 1) : two files would be stored as a.bin ; le "
       "dossier est gardé"},
      {{Kind::ToolWroteNothing, "pacman", "broken", "", "no file matches /r/pacman/*.*", 1, 0,
        NotTakenItem::LinkToNothing},
       "pacman: the zip tool wrote no archive (exit code 1): no file matches /r/pacman/*.*; broken is a link that "
       "leads nowhere; the folder is kept",
       "pacman: l'outil zip n'a écrit aucune archive (code de sortie 1) : no file matches /r/pacman/*.* ; broken est "
       "un lien qui ne mène nulle part ; le dossier est gardé"},
      {{Kind::ToolDidNotRun, "pacman", "", "", "", 0, 0, NotTakenItem::None,
        platform::KindFailure(platform::FailureKind::Start, "/t/plico", EACCES).failure},
       "pacman: the zip tool did not run: cannot start /t/plico: Permission denied; the folder is kept",
       "pacman: l'outil zip n'a pas pu être lancé : impossible de lancer /t/plico : " +
           SystemErrorWords(UiLanguage::French, EACCES) + " ; le dossier est gardé"},
      {{Kind::ToolStopped, "pacman", "", "", "", 0, 0, NotTakenItem::None,
        platform::PlatformFailure{platform::FailureKind::StoppedBySignal, "/t/plico", {}, 0, "9 (SIGKILL)", {}, {}}},
       "pacman: the zip tool did not finish: /t/plico was stopped by signal 9 (SIGKILL); the folder is kept",
       "pacman: l'outil zip n'a pas terminé : /t/plico a été arrêté par le signal 9 (SIGKILL) ; le dossier est gardé"},
      {Found({Kind::NoReadBack, "pacman", "", "", "", 0}, {zip::ArchiveProblemKind::CrcDiffers, "sub\\a.bin"}),
       "pacman: the archive does not read back: sub\\a.bin: CRC differs from the directory; the folder is kept",
       "pacman: l'archive ne se relit pas : sub\\a.bin : le CRC diffère de celui du répertoire ; le dossier est gardé"},
      {{Kind::FolderUnreadable, "pacman", "", "", "", 0},
       "pacman: the folder cannot be read; the folder is kept",
       "pacman: le dossier ne peut pas être lu ; le dossier est gardé"},
      {{Kind::FolderHoldsOthers, "pacman", "", "", "", 0},
       "pacman: the folder holds items that are not in the archive; the folder is kept",
       "pacman: le dossier contient des éléments absents de l'archive ; le dossier est gardé"},
      {{Kind::FolderHoldsOthers, "pacman", "sub/fifo", "", "", 0, 0, NotTakenItem::NotAFile},
       "pacman: the folder holds items that are not in the archive: sub/fifo is not a regular file; the folder is kept",
       "pacman: le dossier contient des éléments absents de l'archive : sub/fifo n'est pas un fichier ordinaire ; le "
       "dossier est gardé"},
      {{Kind::TwoEntriesNamed, "pacman", "a.bin", "", "", 0},
       "pacman: two entries named a.bin; the folder is kept",
       "pacman: deux entrées nommées a.bin ; le dossier est gardé"},
      {{Kind::DifferentFiles, "pacman", "", "", "", 0},
       "pacman: the archive and the folder hold different files; the folder is kept",
       "pacman: l'archive et le dossier ne contiennent pas les mêmes fichiers ; le dossier est gardé"},
      {{Kind::MissingFromArchive, "pacman", "a.bin", "", "", 0},
       "pacman: a.bin is missing from the archive; the folder is kept",
       "pacman: a.bin manque dans l'archive ; le dossier est gardé"},
      {{Kind::SizeDiffersFromArchive, "pacman", "a.bin", "", "", 0},
       "pacman: a.bin differs in size from the archive's; the folder is kept",
       "pacman: a.bin n'a pas la taille de celui de l'archive ; le dossier est gardé"},
      {{Kind::ArchiveIsOneWritten, "dkong", "DKONG.zip", "", "", 0},
       "dkong: its archive would be the same file as DKONG.zip, written by this run; the folder is kept",
       "dkong: son archive serait le même fichier que DKONG.zip, que cette opération vient d'écrire ; le dossier est "
       "gardé"},
      {{Kind::ArchiveChangedSinceCheck, "pacman", "pacman.zip", "/zips/pacman.zip", "", 0},
       "pacman: pacman.zip is no longer the archive that was read back; the folder is kept",
       "pacman: pacman.zip n'est plus l'archive qui a été relue ; le dossier est gardé"},
      {{Kind::Said, "galaga", "", "", "", 0, 0, NotTakenItem::None,
        platform::KindFailure(platform::FailureKind::TrashFull, "/r/galaga").failure},
       "galaga: cannot delete /r/galaga: the trash holds too many items of that name",
       "galaga: impossible de supprimer /r/galaga : la corbeille contient trop d'éléments de ce nom"},
  };
  // The failures and the expected lines are gathered in case order, so the result must hold
  // exactly one line per failure, in that order.
  std::vector<RomArchiveFailure> failures;
  std::vector<std::string> englishLines;
  std::vector<std::string> frenchLines;
  for (const Case& c : cases) {
    failures.push_back(c.failure);
    englishLines.push_back(c.english);
    frenchLines.push_back(c.french);
  }
  EXPECT_EQ(RomArchiveFailureLines(UiLanguage::English, failures), englishLines);
  // The language-file setting must give the same lines as English.
  EXPECT_EQ(RomArchiveFailureLines(UiLanguage::LanguageFile, failures), englishLines);
  EXPECT_EQ(RomArchiveFailureLines(UiLanguage::French, failures), frenchLines);
}

}  // namespace
}  // namespace zentrova
