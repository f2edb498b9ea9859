#include "export/skin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "texts/ui_text.h"

namespace zentrova {
namespace {

// With no skin saved, the skin of the interface language, else the first.
TEST(DefaultSkin, IsTheSkinOfTheInterfaceLanguageElseTheFirst) {
  const std::vector<std::string> shipped = {"Default_EN.skin.zip", "Default_FR.skin.zip"};
  struct Case {
    std::vector<std::string> skins;
    UiLanguage language;
    std::string chosen;
  } cases[] = {
      {shipped, UiLanguage::French, "Default_FR.skin.zip"},
      {shipped, UiLanguage::English, "Default_EN.skin.zip"},
      {{"Default_FR.skin.zip", "Default_EN.skin.zip"}, UiLanguage::English, "Default_EN.skin.zip"},
      {shipped, UiLanguage::LanguageFile, "Default_EN.skin.zip"},  // no language of its own: the first
      {{"Blue.skin", "Amber.skin.zip"}, UiLanguage::French, "Blue.skin"},
      {{"Blue.skin", "mine_fr.SKIN", "Default_FR.skin.zip"}, UiLanguage::French, "mine_fr.SKIN"},
      {{"Blue.skin", "Frame_FRx.skin.zip", "fr.skin"}, UiLanguage::French, "Blue.skin"},  // marks end the name
      {{"Blue.skin", "Default_FR.skin.zip"}, LanguageFromNumber(7), "Blue.skin"},
      {{}, UiLanguage::French, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DefaultSkin(c.skins, c.language), c.chosen) << c.chosen << " " << LanguageNumber(c.language);
  }
}

}  // namespace
}  // namespace zentrova
