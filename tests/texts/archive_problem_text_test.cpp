/*
 * Checks that ArchiveProblemText words every archive problem kind in English and in French. Each
 * row of a table pairs a problem with the exact text expected in each language, and each row is
 * checked under three languages. A flag per kind then proves the table covers every kind the enum
 * counts.
 */
#include "texts/archive_problem_text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "texts/platform_failure_text.h"
#include "texts/ui_text.h"

namespace zentrova {
namespace {

using zip::ArchiveProblem;
using Kind = zip::ArchiveProblemKind;

// Every kind in both languages, the archive or entry put in as it is (a "%2"
// in it included) and the system's reason in the language asked.
TEST(ArchiveProblemText, EachKindIsWordedInBothLanguages) {
  const std::string archive = "/r/%2 pacman.zip";
  // One row: the problem, and the whole text expected for it in each language, so any change in
  // wording, spacing or punctuation fails.
  struct Case {
    ArchiveProblem problem;
    std::string english;
    std::string french;
  } cases[] = {
      {{Kind::CannotOpen, archive, EACCES},
       archive + ": cannot be opened: Permission denied",
       archive + " : ne peut pas être ouverte : " + SystemErrorWords(UiLanguage::French, EACCES)},
      {{Kind::CannotOpen, archive}, archive + ": cannot be opened", archive + " : ne peut pas être ouverte"},
      {{Kind::NotZip, archive}, archive + ": not a zip archive", archive + " : ce n'est pas une archive zip"},
      {{Kind::SplitOverDisks, archive},
       archive + ": split over several disks",
       archive + " : répartie sur plusieurs disques"},
      {{Kind::DirectoryBreaksOff, archive},
       archive + ": the directory breaks off",
       archive + " : le répertoire s'interrompt"},
      {{Kind::NameRefused, "..\\x"}, "..\\x: name refused", "..\\x : nom refusé"},
      {{Kind::Link, "a.bin"}, "a.bin: a link", "a.bin : un lien"},
      {{Kind::Encrypted, "a.bin"}, "a.bin: encrypted", "a.bin : chiffrée"},
      {{Kind::DamagedHeader, "a.bin"}, "a.bin: damaged entry header", "a.bin : en-tête d'entrée endommagé"},
      {{Kind::DataCutShort, "a.bin"}, "a.bin: data cut short", "a.bin : données tronquées"},
      {{Kind::DamagedData, "a.bin"}, "a.bin: damaged compressed data", "a.bin : données compressées endommagées"},
      {{Kind::SizeDiffers, "a.bin"},
       "a.bin: size differs from the directory",
       "a.bin : la taille diffère de celle du répertoire"},
      {{Kind::CrcDiffers, "a.bin"},
       "a.bin: CRC differs from the directory",
       "a.bin : le CRC diffère de celui du répertoire"},
      {{Kind::UnknownMethod, "a.bin"},
       "a.bin: unsupported compression method",
       "a.bin : méthode de compression non prise en charge"},
      {{Kind::DataUnreadable, "a.bin"}, "a.bin: cannot be read", "a.bin : illisible"},
      {{Kind::Cancelled, {}}, "cancelled", "annulé"},
  };
  // One flag per kind, indexed by the kind's integer value, so a kind added without a row of its
  // own is caught by the final loop.
  bool seen[zip::kArchiveProblemKindCount] = {};
  for (const Case& c : cases) {
    seen[static_cast<int>(c.problem.kind)] = true;
    EXPECT_EQ(ArchiveProblemText(UiLanguage::English, c.problem), c.english);
    // LanguageFile is expected to give the same English text as English for every kind.
    EXPECT_EQ(ArchiveProblemText(UiLanguage::LanguageFile, c.problem), c.english);
    // For a problem with a system error, the French text must carry the French words from
    // SystemErrorWords for that errno, not the English "Permission denied".
    EXPECT_EQ(ArchiveProblemText(UiLanguage::French, c.problem), c.french);
  }
  // Names each kind with no row by its number, for example "kind 3".
  for (int kind = 0; kind < zip::kArchiveProblemKindCount; ++kind) EXPECT_TRUE(seen[kind]) << "kind " << kind;
}

}  // namespace
}  // namespace zentrova
