#pragma once
// What the options window edits and saves: the MAME executable, the rom folder,
// the sixteen data files and the six artwork folders (settings, written only on
// Save), the language, and the search sites kept in the site-address file.
// No path is checked or changed: the settings get the texts as they stand.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "settings/data_file_names.h"
#include "settings/image_kinds.h"

namespace zentrova {

class ErrorReporter;
class SettingsStore;
class SiteAddresses;
class UiText;
enum class UiLanguage;

// The data-file list: item k stands for slot k + kFirstOptionsDataFile (DataFile2 ..
// DataFile17), shown as OptionsListDataFileName names it.
inline constexpr int kFirstOptionsDataFile = 2;
inline constexpr int kOptionsDataFileCount = kDataFileSlotCount - kFirstOptionsDataFile + 1;
inline constexpr int kOptionsImageKindCount = kImageKindCount;  // the artwork lists: kImageKinds

// ReadSetting with the missing-key answer "-1" turned into "".
std::string ReadSettingOrEmpty(const SettingsStore& settings, std::string_view key);

// The paths as the window holds them between opening and Save.
struct OptionsPaths {
  std::string mameExecutable;  // DataFile1
  std::string romPath;         // RomPath
  std::array<std::string, kOptionsDataFileCount> DataFileEdits;
  std::array<std::string, kOptionsImageKindCount> ImageFolderEdits;
};

OptionsPaths LoadOptionsPaths(const SettingsStore& settings);

// The language list's text for the language in force: "Français", "English", or
// the language file's name without ".lng"; empty for anything else.
std::string LanguageComboText(UiLanguage language, std::string_view lngFile);

struct [[nodiscard]] OptionsSaveResult {
  bool languageChanged = false;  // the search window must be built anew
  bool templateWritten = false;  // "Other...": tell the user where the template is
  std::string templateError;     // why the template could not be written
};

// Saves everything in the window's order: DataFile1, RomPath, the language
// (reloading the texts), DataFile2..17, then the six artwork folders. Every key is
// written, empty or not. `languageText` is the language list's text: a built-in
// language, "Other..." (English texts and a new "language.lng" template, no
// language setting written), or else a language file name.
[[nodiscard]] OptionsSaveResult SaveOptions(SettingsStore& settings, UiText& texts,
                                            const std::filesystem::path& programFolder, ErrorReporter* reporter,
                                            const OptionsPaths& paths, std::string_view languageText,
                                            std::string_view version);

// A search-site entry is "name:address"; without ":" the whole entry is both.
std::string SearchSiteName(std::string_view entry);
std::string SearchSiteAddress(std::string_view entry);

// Appends "name:address" as a new search site. Adds nothing, and answers false,
// when either text is empty or the name holds ":" (it would split the entry in
// the wrong place).
[[nodiscard]] bool AddSearchSite(SiteAddresses& sites, std::string_view name, std::string_view address);

// The artwork folder answer of a folder dialog that gives "" on cancel: "" and a
// bare separator change nothing.
bool IsFolderAnswer(std::string_view answer);

}  // namespace zentrova
