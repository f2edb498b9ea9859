/*
 * Checks that the settings key constants, built from window names and prefixes, join to exactly
 * the strings that existing settings files hold. Also checks that KeyOf joins a stem with a number
 * or with a part such as kTop.
 */
#include "settings/settings_keys.h"
#include "settings/window_names.h"

#include <gtest/gtest.h>

#include <string_view>

namespace zentrova::settings_keys {
namespace {

// Settings files written by earlier versions hold these bytes: a key built from
// a window's name or prefix must join to exactly them, or the setting is lost.
TEST(SettingsKeysTest, JoinedKeysKeepTheBytesStoredFilesHold) {
  struct Case {
    std::string_view key;
    std::string_view stored;
  };
  const Case cases[] = {
      {kMenuPanelTop, "Form1Top"},
      {kDatabaseWindowLeft, "Form3Left"},
      {kGameSheetWindowTop, "Form5Top"},
      {kGameSheetTitleFontSize, "Frm5TitreFntSize"},
      {kSearchWindowHtml, "Form6HTML"},
      {kSearchWindowSite, "Frm6nSearch"},
      {kListWindowTop, "Form7Top"},
      {kListWindowSeparator, "Frm7Separateur"},
      {kTranslationWindowLeft, "Frm8Left"},
      {kRomZipWindowDeleteWhenDone, "Frm9Effacer"},
      {kArtworkWindowFromPacks, "Frm10Chck2"},
      {kExpertLayoutsWindowWidth, "Frm17Width"},
      {kLayoutsWindowTop, "Frm19Y"},
      {kFolderScanWindowAddAfter, "Frm20ABefore"},
      {kXmlToListWindowNoClones, "XML2List_NoClone"},
      {kCopyTaskAction, "CopyTsk_Action"},
      {kMainWindowState, "MDIState"},
      {kProgressWindowLeft, "FrmWorkLeft"},
  };
  // Compares the joined key's contents with the stored bytes, so only the characters matter, not
  // how the key was built.
  for (const Case& c : cases) EXPECT_EQ(c.key, c.stored);
}

TEST(SettingsKeysTest, KeysMadeAtRunTimeJoinStemAndPart) {
  // A number is appended in decimal with no separator: the stem Frm15Path and 3 give Frm15Path3.
  EXPECT_EQ(KeyOf(kCategoryIniWindowFolder, 3), "Frm15Path3");
  EXPECT_EQ(KeyOf(kTranslationWindowDataFile, 0), "Frm8DataFile0");
  EXPECT_EQ(KeyOf(kArtworkWindowSourceFolder, 12), "Frm10SourcePath12");
  // A part constant such as kTop is appended as its text; a window name from given_names serves as
  // a stem too.
  EXPECT_EQ(KeyOf(kRomZipWindowPrefix, kTop), "Frm9Top");
  EXPECT_EQ(KeyOf(given_names::kSearchWindow, kLeft), "Form6Left");
}

}  // namespace
}  // namespace zentrova::settings_keys
