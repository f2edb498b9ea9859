/*
 * Tests how platform failures are worded in each interface language. A PlatformFailure carries a
 * kind, a path, a second path, an errno value, a tool's own words and two lists of further
 * failures. PlatformFailureText must give the very sentence EnglishFailureSentence makes in
 * English and under a language file, and sentences of its own in French. SystemErrorWords gives
 * the system's reason for an errno value, in French through the C library under a French locale
 * when one is installed.
 */
#include "texts/platform_failure_text.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "texts/ui_text.h"

namespace zentrova {
namespace {

using platform::FailureKind;
using platform::PlatformFailure;

// The system's words for `err` under the named locale, as the C library gives them.
std::string WordsUnder(const char* localeName, int err) {
  // newlocale returns null when the locale is not installed. The empty result then tells the
  // caller to skip.
  locale_t locale = ::newlocale(LC_ALL_MASK, localeName, nullptr);
  if (locale == nullptr) return {};
  // The string strerror_l returns may become invalid once the locale is freed, so it is copied
  // into a std::string before freelocale.
  std::string words = ::strerror_l(err, locale);
  ::freelocale(locale);
  return words;
}

// A failure of one kind with a path, an optional errno value and a second path. The tool's words
// and both failure lists stay empty.
PlatformFailure Kind(FailureKind kind, std::string path, int err = 0, std::string other = {}) {
  return {kind, std::move(path), std::move(other), err, {}, {}, {}};
}

// Every kind has its words in both languages: in English the very sentence the
// log takes, in French words of its own; the paths are put in as they are,
// a "%2" or a "|" in them included.
TEST(PlatformFailureText, EveryKindIsWordedInBothLanguages) {
  // Both paths hold "|" and "%" marks. Substituting a second time or splitting at "|" would
  // visibly change them in the output.
  const std::string path = "/r|oms/%2 x";
  const std::string other = "/b|%1";
  // Kind 0 is left out; every kind from 1 up to kFailureKindCount - 1 is checked.
  for (int i = 1; i < platform::kFailureKindCount; ++i) {
    PlatformFailure failure = Kind(static_cast<FailureKind>(i), path, 0, other);
    failure.detail = "words as given";
    SCOPED_TRACE(platform::EnglishFailureForm(failure.kind));
    const std::string english = PlatformFailureText(UiLanguage::English, failure);
    const std::string french = PlatformFailureText(UiLanguage::French, failure);
    EXPECT_EQ(english, platform::EnglishFailureSentence(failure));
    EXPECT_NE(french, english);
    const std::string form = platform::EnglishFailureForm(failure.kind);
    for (const std::string& words : {english, french}) {
      EXPECT_EQ(words.find('\n'), std::string::npos) << words;
      // A value is required in the words only when the English form holds its mark: %1 for the
      // path, %2 for the second path, %3 for the detail.
      const auto holds = [&](const char* mark, const std::string& value) {
        return form.find(mark) == std::string::npos || words.find(value) != std::string::npos;
      };
      EXPECT_TRUE(holds("%1", path) && holds("%2", other) && holds("%3", "words as given")) << words;
    }
  }
}

TEST(PlatformFailureText, WordsTheSystemsReasonAndWhatAFailureCarries) {
  // The French reason comes from SystemErrorWords itself, so these cases hold whether or not
  // French system messages are installed.
  const std::string noSpaceEnglish = std::strerror(ENOSPC);
  std::string noSpaceFrench = SystemErrorWords(UiLanguage::French, ENOSPC);
  // A failure that nests: its inner failure appears in parentheses after the main clause. The
  // further failure follows after "; it is not replaced;".
  PlatformFailure kept = Kind(FailureKind::OldFileNotKept, "/i/pacman.png");
  kept.inner.push_back(Kind(FailureKind::TrashFull, "/i/pacman.png"));
  kept.also.push_back(Kind(FailureKind::PutBackIs, "pacman.png", ENOSPC, "/t/files/pacman.png"));
  struct Case {
    PlatformFailure failure;
    std::string english;
    std::string french;
  };
  const Case cases[] = {
      {Kind(FailureKind::FolderStandsThere, "/i/pacman.png"), "cannot replace /i/pacman.png: a folder stands there",
       "impossible de remplacer /i/pacman.png : un dossier s'y trouve"},
      {Kind(FailureKind::WriteInto, "/roms", ENOSPC), "cannot write into /roms: " + noSpaceEnglish,
       "impossible d'écrire dans /roms : " + noSpaceFrench},
      {kept,
       "the file already at /i/pacman.png cannot be kept in the trash (cannot delete /i/pacman.png: the trash holds "
       "too many items of that name); it is not replaced; cannot put pacman.png back from the trash (it is "
       "/t/files/pacman.png): " +
           noSpaceEnglish,
       "le fichier déjà présent en /i/pacman.png ne peut pas être gardé dans la corbeille (impossible de supprimer "
       "/i/pacman.png : la corbeille contient trop d'éléments de ce nom) ; il n'est pas remplacé ; impossible de "
       "remettre pacman.png en place depuis la corbeille (il s'agit de /t/files/pacman.png) : " +
           noSpaceFrench},
      {PlatformFailure{FailureKind::Said, {}, {}, 0, "the zip tool's own words", {}, {}}, "the zip tool's own words",
       "the zip tool's own words"},
      {PlatformFailure{FailureKind::Said, {}, {}, ENOSPC, {}, {}, {}}, noSpaceEnglish, noSpaceFrench},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlatformFailureText(UiLanguage::English, c.failure), c.english);
    // A language file takes the English sentences.
    EXPECT_EQ(PlatformFailureText(UiLanguage::LanguageFile, c.failure), c.english);
    EXPECT_EQ(PlatformFailureText(UiLanguage::French, c.failure), c.french);
  }
}

// The system's words follow the interface: strerror_l under a French locale,
// where the system has one with its messages.
TEST(PlatformFailureText, TheSystemsWordsAreFrenchUnderAFrenchLocale) {
  // Skips rather than fails when the system cannot give French words: either fr_FR.UTF-8 is
  // missing, or its words equal those of the C locale.
  const std::string french = WordsUnder("fr_FR.UTF-8", ENOENT);
  if (french.empty()) GTEST_SKIP() << "the locale fr_FR.UTF-8 is missing: run scripts/install-dependencies.sh";
  if (french == WordsUnder("C", ENOENT)) GTEST_SKIP() << "the C library's French messages are not installed";
  EXPECT_EQ(SystemErrorWords(UiLanguage::French, ENOENT), french);
  // English takes the words of the C locale.
  EXPECT_EQ(SystemErrorWords(UiLanguage::English, ENOENT), WordsUnder("C", ENOENT));
  EXPECT_EQ(PlatformFailureText(UiLanguage::French, Kind(FailureKind::Read, "/x", ENOENT)),
            "impossible de lire /x : " + french);
}

}  // namespace
}  // namespace zentrova
