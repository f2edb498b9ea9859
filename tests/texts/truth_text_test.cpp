#include "texts/truth_text.h"

#include <gtest/gtest.h>

#include "texts/ui_text.h"

namespace zentrova {
namespace {

// A French system writes "Vrai" and "Faux"; an English one, and the English
// under a language file, "True" and "False".
TEST(TruthText, FollowsTheInterfaceLanguage) {
  struct Case {
    UiLanguage language;
    const char* yes;
    const char* no;
  } cases[] = {
      {UiLanguage::French, "Vrai", "Faux"},
      {UiLanguage::English, "True", "False"},
      {UiLanguage::LanguageFile, "True", "False"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TruthText(true, LanguageNumber(c.language)), c.yes) << LanguageNumber(c.language);
    EXPECT_EQ(TruthText(false, LanguageNumber(c.language)), c.no) << LanguageNumber(c.language);
  }
}

}  // namespace
}  // namespace zentrova
