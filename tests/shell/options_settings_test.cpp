/*
 * Tests saving and loading the Options dialog's settings. The cases cover which keys SaveOptions
 * writes and in what order, how the chosen language text changes the UI language and its keys, how
 * stored paths read back, and the search-site helpers. OptionsSaveTest shares one temporary
 * folder, a SettingsStore on Zentrova.inf, a UiText and an OptionsPaths among its helpers. It
 * checks results through a fresh store, so only what reached the file counts. The later tests each
 * make their own folder.
 */
#include "shell/options_settings.h"

#include <gtest/gtest.h>

#include "downloads/site_addresses.h"
#include "settings/data_file_names.h"
#include "settings/settings_keys.h"
#include "settings/settings_store.h"
#include "support/temp_dir.h"
#include "texts/ui_text.h"

namespace zentrova {
namespace {

class OptionsSaveTest : public ::testing::Test {
 protected:
  // The keys of the settings file in the order of its lines.
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    // A line without '=' keeps its whole text, since find gives npos and substr then takes
    // everything.
    for (auto& line : SplitLines(dir.Read("Zentrova.inf"))) keys.push_back(line.substr(0, line.find('=')));
    return keys;
  }
  std::string Stored(std::string_view key) const {
    // A new store loaded from the file gives the value on disk, not one held in memory by
    // settings.
    SettingsStore stored(dir / "Zentrova.inf", nullptr);
    stored.LoadSettings();
    return stored.ReadSetting(key);
  }
  OptionsSaveResult Save(std::string_view language) {
    return SaveOptions(settings, texts, dir.path(), nullptr, paths, language, "2.20");
  }
  testing::TempDir dir;
  SettingsStore settings{dir / "Zentrova.inf", nullptr};
  UiText texts;
  OptionsPaths paths;
};

// Every data file slot and image folder key is written even when empty, led by the executable
// slot, the rom path and the language. An empty value reads back as "", not as the "-1" of a
// missing key.
TEST_F(OptionsSaveTest, WritesEveryKeyInOrderEvenWhenEmpty) {
  paths.mameExecutable = "/usr/games/mame";
  paths.romPath = "/roms";  // no separator is added
  // Index 1 of each array lands on the mameinfo slot and on SnapPath, as the checks below show.
  paths.DataFileEdits[1] = "/data/mameinfo.dat";
  paths.ImageFolderEdits[1] = "/art/snap/";
  EXPECT_EQ(Save("English").templateError, "");
  std::vector<std::string> expected{DataFileSettingKey(kSlotMame), settings_keys::kRomPath, settings_keys::kLanguage};
  // Slots run from kSlotHistory through kDataFileSlotCount inclusive.
  for (int slot = kSlotHistory; slot <= kDataFileSlotCount; ++slot) expected.push_back(DataFileSettingKey(slot));
  for (const ImageKind& kind : kImageKinds) expected.push_back(std::string(kind.folderKey));
  EXPECT_EQ(Keys(), expected);
  EXPECT_EQ(Stored(settings_keys::kRomPath), "/roms");
  EXPECT_EQ(Stored(DataFileSettingKey(kSlotMameinfo)), "/data/mameinfo.dat");
  EXPECT_EQ(Stored(DataFileSettingKey(kSlotVersion)), "");
  EXPECT_EQ(Stored("SnapPath"), "/art/snap/");
  EXPECT_EQ(Stored("TitlesPath"), "");
}

TEST_F(OptionsSaveTest, LanguageChoices) {
  struct Case {
    UiLanguage before;
    std::string lngBefore;
    std::string text;
    UiLanguage after;
    std::string lngFile;   // setting "LngFile", "-1" when not written
    std::string language;  // setting "Language", "-1" when not written
    bool changed;
  };
  // "Français" and "English" switch the built-in language, storing Language 0 and 1. Any other
  // text, matched exactly, becomes a .lng file name with Language 2. Choosing the file already in
  // force reports no change.
  const std::vector<Case> cases{
      {UiLanguage::English, "", "Français", UiLanguage::French, "-1", "0", true},
      {UiLanguage::French, "", "English", UiLanguage::English, "-1", "1", true},
      {UiLanguage::LanguageFile, "German.lng", "German", UiLanguage::LanguageFile, "German.lng", "2", false},
      // exact comparison: a file name
      {UiLanguage::English, "", "english", UiLanguage::LanguageFile, "english.lng", "2", true},
      {UiLanguage::English, "", "", UiLanguage::LanguageFile, ".lng", "2", true},
      // kept inside the program folder
      {UiLanguage::English, "", "../../etc/passwd", UiLanguage::LanguageFile, "passwd.lng", "2", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Each case starts from a removed file and a fresh store, so keys from the previous case
    // cannot show through.
    std::filesystem::remove(dir / "Zentrova.inf");
    settings = SettingsStore(dir / "Zentrova.inf", nullptr);
    texts.language = c.before;
    texts.LngFile = c.lngBefore;
    OptionsSaveResult result = Save(c.text);
    EXPECT_EQ(texts.language, c.after);
    EXPECT_EQ(Stored(settings_keys::kLanguageFile), c.lngFile);
    EXPECT_EQ(Stored(settings_keys::kLanguage), c.language);
    EXPECT_EQ(result.languageChanged, c.changed);
    // None of these choices writes a template.
    EXPECT_FALSE(result.templateWritten);
  }
}

// A language whose .lng file exists is loaded, and the single entry in that file is what
// GameDatabase then shows.
TEST_F(OptionsSaveTest, TheLanguageFileReloadsTheTexts) {
  dir.Write("German.lng", "x=Sprache\r\n");
  EXPECT_TRUE(Save("German").languageChanged);
  EXPECT_EQ(texts.LngFile, "German.lng");
  EXPECT_EQ(texts(TextId::GameDatabase), "Sprache");
}

// "Other..." writes language.lng as a template, falls back to English and writes neither language
// key. languageChanged is true only when the language was not already English.
TEST_F(OptionsSaveTest, OtherWritesTheWholeTemplateAndNoLanguageSetting) {
  for (UiLanguage before : {UiLanguage::English, UiLanguage::French}) {
    SCOPED_TRACE(LanguageNumber(before));
    texts.language = before;
    OptionsSaveResult result = Save("Other...");
    EXPECT_TRUE(result.templateWritten) << result.templateError;
    EXPECT_EQ(result.languageChanged, before != UiLanguage::English);
    EXPECT_EQ(texts.language, UiLanguage::English);
    EXPECT_EQ(Stored(settings_keys::kLanguage), "-1");
    EXPECT_EQ(Stored(settings_keys::kLanguageFile), "-1");
    auto lines = SplitLines(dir.Read("language.lng"));
    size_t entries = 0;
    // Every line that is empty or does not start with ';' counts as an entry, and the count must
    // match the number of UI texts.
    for (auto& line : lines) entries += line.empty() || line[0] != ';' ? 1 : 0;
    EXPECT_EQ(entries, static_cast<size_t>(kUiTextCount));
  }
}

// A stored "-1" and a missing key both read as empty. Any other value, leading space included,
// reads as it stands. DataFile1 fills the executable, DataFile17 fills DataFileEdits[15] and
// FlyersPath fills ImageFolderEdits[5].
TEST(OptionsPathsTest, MissingKeysReadEmptyAndStoredOnesAsTheyStand) {
  testing::TempDir dir;
  dir.Write("Zentrova.inf", "DataFile1=/opt/mame/mame\r\nRomPath=-1\r\nDataFile17= v.ini\r\nFlyersPath=/f\r\n");
  SettingsStore settings(dir / "Zentrova.inf", nullptr);
  settings.LoadSettings();
  OptionsPaths paths = LoadOptionsPaths(settings);
  EXPECT_EQ(paths.mameExecutable, "/opt/mame/mame");
  EXPECT_EQ(paths.romPath, "");
  EXPECT_EQ(paths.DataFileEdits[0], "");
  EXPECT_EQ(paths.DataFileEdits[15], " v.ini");
  EXPECT_EQ(paths.ImageFolderEdits[5], "/f");
  EXPECT_EQ(paths.ImageFolderEdits[0], "");
}

// The combo shows the built-in language's name, or the .lng file name without its extension when a
// file is in force. A name that is only "lng", or a language number outside the known ones, shows
// empty.
TEST(OptionsLanguageTextTest, ShowsTheLanguageInForce) {
  EXPECT_EQ(LanguageComboText(UiLanguage::French, ""), "Français");
  EXPECT_EQ(LanguageComboText(UiLanguage::English, "German.lng"), "English");
  EXPECT_EQ(LanguageComboText(UiLanguage::LanguageFile, "German.lng"), "German");
  EXPECT_EQ(LanguageComboText(UiLanguage::LanguageFile, "lng"), "");
  EXPECT_EQ(LanguageComboText(LanguageFromNumber(3), "German.lng"), "");
}

// An entry is "name:address" split at the first colon only, so the address keeps its own colons.
// With no colon, both parts are the whole text.
TEST(SearchSiteTest, SplitsAtTheFirstColon) {
  EXPECT_EQ(SearchSiteName("MAWS:http://x/#ROMNAME#"), "MAWS");
  EXPECT_EQ(SearchSiteAddress("MAWS:http://x/#ROMNAME#"), "http://x/#ROMNAME#");
  EXPECT_EQ(SearchSiteName("plain"), "plain");
  EXPECT_EQ(SearchSiteAddress("plain"), "plain");
}

// A site is added only with a non-empty name free of ':' and a non-empty address. It lands at
// index count + 1 of SearchSites and survives a write and reload.
TEST(SearchSiteTest, AddsOnlyACompleteEntry) {
  testing::TempDir dir;
  SiteAddresses sites(dir / "Zentrova.url.inf", dir / "maws.inf", nullptr);
  sites.LoadUrlFile();
  const int count = sites.SearchSiteCount;
  EXPECT_FALSE(AddSearchSite(sites, "", "http://a/#ROMNAME#"));
  EXPECT_FALSE(AddSearchSite(sites, "A", ""));
  EXPECT_FALSE(AddSearchSite(sites, "A:B", "http://a/"));
  EXPECT_EQ(sites.SearchSiteCount, count);
  ASSERT_TRUE(AddSearchSite(sites, "Mine", "https://m/?q=#GAMENAME#"));
  EXPECT_EQ(sites.SearchSiteCount, count + 1);
  EXPECT_EQ(sites.SearchSites[static_cast<size_t>(count + 1)], "Mine:https://m/?q=#GAMENAME#");
  // Even with no url file in the folder, the loaded list has a MAWS entry at index 1.
  EXPECT_EQ(sites.SearchSites[1].rfind("MAWS:", 0), 0u);
  ASSERT_TRUE(sites.WriteUrlFile());
  SiteAddresses again(dir / "Zentrova.url.inf", dir / "maws.inf", nullptr);
  again.LoadUrlFile();
  EXPECT_EQ(again.SearchSiteCount, count + 1);
  EXPECT_EQ(again.SearchSites.back(), "Mine:https://m/?q=#GAMENAME#");
}

// An empty answer, or one made of a single separator of either kind, is not taken as a folder.
TEST(FolderAnswerTest, EmptyAndBareSeparatorChangeNothing) {
  EXPECT_FALSE(IsFolderAnswer(""));
  EXPECT_FALSE(IsFolderAnswer("\\"));
  EXPECT_FALSE(IsFolderAnswer("/"));
  EXPECT_TRUE(IsFolderAnswer("/art/snap/"));
}

}  // namespace
}  // namespace zentrova
