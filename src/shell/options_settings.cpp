/*
 * Moves the options window's paths and language between the settings store and the window, and
 * handles the "name:address" search-site entries. LoadOptionsPaths reads each key into an
 * OptionsPaths, turning a missing key into "". SaveOptions writes that same set of keys back and
 * switches the interface language in between. The language must be stored in `texts` and in the
 * settings before the texts are reloaded, and the reload must come before any template is written
 * from them.
 */
#include "shell/options_settings.h"

#include "downloads/site_addresses.h"
#include "settings/settings_keys.h"
#include "settings/settings_store.h"
#include "texts/language_choice.h"
#include "texts/language_template.h"
#include "texts/ui_text.h"

namespace zentrova {

std::string ReadSettingOrEmpty(const SettingsStore& settings, std::string_view key) {
  std::string value = settings.ReadSetting(key);
  // A stored value that is literally "-1" cannot be told apart from a missing key, so it also
  // comes back as "".
  return value == "-1" ? std::string() : value;
}

OptionsPaths LoadOptionsPaths(const SettingsStore& settings) {
  OptionsPaths paths;
  paths.mameExecutable = ReadSettingOrEmpty(settings, DataFileSettingKey(kSlotMame));
  paths.romPath = ReadSettingOrEmpty(settings, settings_keys::kRomPath);
  for (int k = 0; k < kOptionsDataFileCount; ++k) {
    // Item k reads slot k + kFirstOptionsDataFile: k = 0 reads slot 2, and the last k,
    // kOptionsDataFileCount - 1, reads slot kDataFileSlotCount.
    paths.DataFileEdits[k] = ReadSettingOrEmpty(settings, DataFileSettingKey(k + kFirstOptionsDataFile));
  }
  for (int k = 0; k < kOptionsImageKindCount; ++k)
    paths.ImageFolderEdits[k] = ReadSettingOrEmpty(settings, kImageKinds[static_cast<size_t>(k)].folderKey);
  return paths;
}

std::string LanguageComboText(UiLanguage language, std::string_view lngFile) {
  switch (language) {
    case UiLanguage::French:
      return std::string(kChoiceFrench);
    case UiLanguage::English:
      return std::string(kChoiceEnglish);
    case UiLanguage::LanguageFile:
      // The last four characters are dropped whatever they are, so "German.lng" gives "German"; a
      // name shorter than four characters gives "".
      return lngFile.size() < 4 ? std::string() : std::string(lngFile.substr(0, lngFile.size() - 4));
    default:
      return {};
  }
}

OptionsSaveResult SaveOptions(SettingsStore& settings, UiText& texts, const std::filesystem::path& programFolder,
                              ErrorReporter* reporter, const OptionsPaths& paths, std::string_view languageText,
                              std::string_view version) {
  OptionsSaveResult result;
  // Taken before anything changes, so that languageChanged compares with the language in force
  // when Save was pressed.
  const UiLanguage before = texts.language;
  settings.WriteSetting(DataFileSettingKey(kSlotMame), paths.mameExecutable);
  settings.WriteSetting(settings_keys::kRomPath, paths.romPath);

  LanguageChoice choice = ChooseLanguage(languageText);
  texts.language = choice.uiLanguage;
  if (choice.uiLanguage == UiLanguage::LanguageFile) {
    texts.LngFile = choice.lngFile;
    settings.WriteSetting(settings_keys::kLanguageFile, choice.lngFile);
  }
  if (!choice.writeTemplate) settings.WriteSetting(settings_keys::kLanguage, LanguageNumber(choice.uiLanguage));
  // Runs after texts.language, LngFile and the language settings are set, so the reload reads the
  // new choice.
  texts.LoadLanguage(programFolder, settings, reporter);
  if (choice.writeTemplate) {
    result.templateError = WriteLanguageTemplate(programFolder, texts, version, TemplateEnd::AllEntries);
    // Counts as written only when WriteLanguageTemplate returned an empty error text.
    result.templateWritten = result.templateError.empty();
  }
  // Compared after the reload, so it uses texts.language as LoadLanguage leaves it.
  result.languageChanged = texts.language != before;

  for (int k = 0; k < kOptionsDataFileCount; ++k) {
    settings.WriteSetting(DataFileSettingKey(k + kFirstOptionsDataFile), paths.DataFileEdits[k]);
  }
  for (int k = 0; k < kOptionsImageKindCount; ++k)
    settings.WriteSetting(kImageKinds[static_cast<size_t>(k)].folderKey, paths.ImageFolderEdits[k]);
  return result;
}

// Without ':' find gives npos, and substr(0, npos) keeps the whole entry.
std::string SearchSiteName(std::string_view entry) { return std::string(entry.substr(0, entry.find(':'))); }

std::string SearchSiteAddress(std::string_view entry) {
  size_t colon = entry.find(':');
  // Only the first ':' splits the entry, so "a:b:c" gives the address "b:c".
  return std::string(colon == std::string_view::npos ? entry : entry.substr(colon + 1));
}

bool AddSearchSite(SiteAddresses& sites, std::string_view name, std::string_view address) {
  if (name.empty() || address.empty() || name.find(':') != std::string_view::npos) return false;
  // The count goes up first, the vector is sized to count + 1 and the entry goes at index count: a
  // count of 3 becomes 4, the size becomes 5 and the entry is stored at [4].
  sites.SearchSiteCount += 1;
  sites.SearchSites.resize(static_cast<size_t>(sites.SearchSiteCount) + 1);
  sites.SearchSites[static_cast<size_t>(sites.SearchSiteCount)] = std::string(name) + ":" + std::string(address);
  return true;
}

// Only "", "\" and "/" are rejected; any other text, such as "C:\", counts as a folder.
bool IsFolderAnswer(std::string_view answer) { return !answer.empty() && answer != "\\" && answer != "/"; }

}  // namespace zentrova
