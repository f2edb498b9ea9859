#pragma once
// Every key of the settings file, named once: callers and tests use these names,
// never a copy of the text. A window's keys are its given name (window_names.h)
// joined to what they hold ("Form6" + "Top"). Where stored files give a window's
// keys another prefix ("Frm17Width", "MDITop"), that prefix keeps its bytes under
// a name of its own, said beside it. The image kinds' folder keys and the
// data-file slots' keys stand in tables of their own.
#include <cstddef>
#include <string>
#include <string_view>

#include "settings/window_names.h"

namespace zentrova::settings_keys {

// A key joined at compile time; it is taken wherever a key is (std::string_view).
template <std::size_t N>
struct JoinedKey {
  char text[N + 1]{};
  constexpr operator std::string_view() const { return {text, N}; }
};

// `head` followed by `tail`, both string literals or arrays ending in a NUL.
template <std::size_t A, std::size_t B>
consteval JoinedKey<A + B - 2> Joined(const char (&head)[A], const char (&tail)[B]) {
  JoinedKey<A + B - 2> key;
  for (std::size_t i = 0; i + 1 < A; ++i) key.text[i] = head[i];
  for (std::size_t i = 0; i + 1 < B; ++i) key.text[A - 1 + i] = tail[i];
  return key;
}

// `stem` followed by `part`, for keys made at run time: a window's place under a
// prefix it is given, or one key of a numbered family ("Frm15Path" + "3").
[[nodiscard]] std::string KeyOf(std::string_view stem, std::string_view part);
[[nodiscard]] std::string KeyOf(std::string_view stem, int number);

// What follows a window's prefix for its place and size, in twips.
inline constexpr char kTop[] = "Top";
inline constexpr char kLeft[] = "Left";
inline constexpr char kWidth[] = "Width";
inline constexpr char kHeight[] = "Height";

// Settings of the whole program.
inline constexpr char kRomPath[] = "RomPath";
inline constexpr char kLanguage[] = "Language";       // the interface language's number
inline constexpr char kLanguageFile[] = "LngFile";    // a translation file chosen instead
inline constexpr char kDataUpdateCheck[] = "ChckDataUpdate";
inline constexpr char kLayoutPreview[] = "LayoutPreview";
inline constexpr char kDeleteLayoutZipAfter[] = "DeleteZipAfter";
inline constexpr char kLayoutListUrl[] = "URL_LayoutsTXT";
inline constexpr char kLayoutZipUrl[] = "URL_LayoutsZIP";
inline constexpr char kLayoutPictureUrl[] = "URL_LayoutsJPG";

// Main window: stored files use "MDI", not its given name "MDIForm1".
inline constexpr char kMainWindowPrefix[] = "MDI";
inline constexpr auto kMainWindowTop = Joined(kMainWindowPrefix, kTop);
inline constexpr auto kMainWindowLeft = Joined(kMainWindowPrefix, kLeft);
inline constexpr auto kMainWindowState = Joined(kMainWindowPrefix, "State");

inline constexpr auto kMenuPanelTop = Joined(given_names::kMenuPanel, kTop);
inline constexpr auto kMenuPanelLeft = Joined(given_names::kMenuPanel, kLeft);

inline constexpr auto kDatabaseWindowTop = Joined(given_names::kDatabaseWindow, kTop);
inline constexpr auto kDatabaseWindowLeft = Joined(given_names::kDatabaseWindow, kLeft);

// Game sheet: its place is kept under its given name, its choices under "Frm5".
inline constexpr auto kGameSheetWindowTop = Joined(given_names::kGameSheetWindow, kTop);
inline constexpr auto kGameSheetWindowLeft = Joined(given_names::kGameSheetWindow, kLeft);
inline constexpr char kGameSheetPrefix[] = "Frm5";
inline constexpr auto kGameSheetFontName = Joined(kGameSheetPrefix, "FontName");
inline constexpr auto kGameSheetFontSize = Joined(kGameSheetPrefix, "FontSize");
inline constexpr auto kGameSheetTitleFontName = Joined(kGameSheetPrefix, "TitreFntName");
inline constexpr auto kGameSheetTitleFontSize = Joined(kGameSheetPrefix, "TitreFntSize");
inline constexpr auto kGameSheetArtwork = Joined(kGameSheetPrefix, "Artwork");

// Search window: place and ticks under its given name, the chosen site under "Frm6".
inline constexpr auto kSearchWindowTop = Joined(given_names::kSearchWindow, kTop);
inline constexpr auto kSearchWindowLeft = Joined(given_names::kSearchWindow, kLeft);
inline constexpr auto kSearchWindowHtml = Joined(given_names::kSearchWindow, "HTML");
inline constexpr auto kSearchWindowImagesOnline = Joined(given_names::kSearchWindow, "ImagesOnline");
inline constexpr char kSearchWindowPrefix[] = "Frm6";
inline constexpr auto kSearchWindowSite = Joined(kSearchWindowPrefix, "nSearch");

// List window: place under its given name, choices under "Frm7". The skin is
// shared with the search window.
inline constexpr auto kListWindowTop = Joined(given_names::kListWindow, kTop);
inline constexpr auto kListWindowLeft = Joined(given_names::kListWindow, kLeft);
inline constexpr char kListWindowPrefix[] = "Frm7";
inline constexpr auto kListWindowSeparator = Joined(kListWindowPrefix, "Separateur");
inline constexpr auto kListWindowOtherSeparator = Joined(kListWindowPrefix, "CarSep");
inline constexpr auto kListWindowQuotes = Joined(kListWindowPrefix, "Check1");
inline constexpr auto kListWindowFields = Joined(kListWindowPrefix, "List1");
inline constexpr auto kListWindowSkin = Joined(kListWindowPrefix, "Skin");
inline constexpr auto kListWindowFolder = Joined(kListWindowPrefix, "Path");

// Translation window: all under "Frm8"; the data files by row, "Frm8DataFile0"...
inline constexpr char kTranslationWindowPrefix[] = "Frm8";
inline constexpr auto kTranslationWindowTop = Joined(kTranslationWindowPrefix, kTop);
inline constexpr auto kTranslationWindowLeft = Joined(kTranslationWindowPrefix, kLeft);
inline constexpr auto kTranslationWindowDataFile = Joined(kTranslationWindowPrefix, "DataFile");

// Rom zip window: all under "Frm9", its place included.
inline constexpr char kRomZipWindowPrefix[] = "Frm9";
inline constexpr auto kRomZipWindowSource = Joined(kRomZipWindowPrefix, "Source");
inline constexpr auto kRomZipWindowDestination = Joined(kRomZipWindowPrefix, "Destination");
inline constexpr auto kRomZipWindowDeleteWhenDone = Joined(kRomZipWindowPrefix, "Effacer");

// Artwork window: all under "Frm10", its place included; folders by kind number.
inline constexpr char kArtworkWindowPrefix[] = "Frm10";
inline constexpr auto kArtworkWindowSourceFolder = Joined(kArtworkWindowPrefix, "SourcePath");
inline constexpr auto kArtworkWindowDestinationFolder = Joined(kArtworkWindowPrefix, "DestPath");
inline constexpr auto kArtworkWindowUseFolder = Joined(kArtworkWindowPrefix, "Chck1");
inline constexpr auto kArtworkWindowFromPacks = Joined(kArtworkWindowPrefix, "Chck2");
inline constexpr auto kArtworkWindowLastFolder = Joined(kArtworkWindowPrefix, "Folder");

// Category INI window: all under "Frm15"; ticks and folders by file number.
inline constexpr char kCategoryIniWindowPrefix[] = "Frm15";
inline constexpr auto kCategoryIniWindowMode = Joined(kCategoryIniWindowPrefix, "Radio");
inline constexpr auto kCategoryIniWindowFileChosen = Joined(kCategoryIniWindowPrefix, "Chk");
inline constexpr auto kCategoryIniWindowFolder = Joined(kCategoryIniWindowPrefix, "Path");

// Expert layouts window: its size under "Frm17".
inline constexpr char kExpertLayoutsWindowPrefix[] = "Frm17";
inline constexpr auto kExpertLayoutsWindowWidth = Joined(kExpertLayoutsWindowPrefix, kWidth);
inline constexpr auto kExpertLayoutsWindowHeight = Joined(kExpertLayoutsWindowPrefix, kHeight);

// Simple layouts window: its place under "Frm19", as "X" and "Y".
inline constexpr char kLayoutsWindowPrefix[] = "Frm19";
inline constexpr auto kLayoutsWindowLeft = Joined(kLayoutsWindowPrefix, "X");
inline constexpr auto kLayoutsWindowTop = Joined(kLayoutsWindowPrefix, "Y");

// Folder scan window: all under "Frm20". The add-text keys are crossed against
// their meaning as stored files have them: "ABefore"/"TBefore" hold the AFTER
// option and its text, "AAfter"/"TAfter" the BEFORE option and its text.
inline constexpr char kFolderScanWindowPrefix[] = "Frm20";
inline constexpr auto kFolderScanWindowFolder = Joined(kFolderScanWindowPrefix, "ScanDir");
inline constexpr auto kFolderScanWindowSubfolders = Joined(kFolderScanWindowPrefix, "Folder");
inline constexpr auto kFolderScanWindowExtension = Joined(kFolderScanWindowPrefix, "Ext");
inline constexpr auto kFolderScanWindowRemoveExtension = Joined(kFolderScanWindowPrefix, "RmvExt");
inline constexpr auto kFolderScanWindowAddAfter = Joined(kFolderScanWindowPrefix, "ABefore");
inline constexpr auto kFolderScanWindowAfterText = Joined(kFolderScanWindowPrefix, "TBefore");
inline constexpr auto kFolderScanWindowAddBefore = Joined(kFolderScanWindowPrefix, "AAfter");
inline constexpr auto kFolderScanWindowBeforeText = Joined(kFolderScanWindowPrefix, "TAfter");

// XML-to-list window: all under "XML2List_".
inline constexpr char kXmlToListWindowPrefix[] = "XML2List_";
inline constexpr auto kXmlToListWindowSource = Joined(kXmlToListWindowPrefix, "File");
inline constexpr auto kXmlToListWindowRomNames = Joined(kXmlToListWindowPrefix, "RomName");
inline constexpr auto kXmlToListWindowGameNames = Joined(kXmlToListWindowPrefix, "GameName");
inline constexpr auto kXmlToListWindowAddZip = Joined(kXmlToListWindowPrefix, "AddZip");
inline constexpr auto kXmlToListWindowNoClones = Joined(kXmlToListWindowPrefix, "NoClone");

// Copy-tasks window: all under "CopyTsk_".
inline constexpr char kCopyTaskWindowPrefix[] = "CopyTsk_";
inline constexpr auto kCopyTaskRomExtension = Joined(kCopyTaskWindowPrefix, "Ext1");
inline constexpr auto kCopyTaskCompareExtension = Joined(kCopyTaskWindowPrefix, "Ext2");
inline constexpr auto kCopyTaskSourceExtension = Joined(kCopyTaskWindowPrefix, "Ext3");
inline constexpr auto kCopyTaskRomList = Joined(kCopyTaskWindowPrefix, "ListOfRom");
inline constexpr auto kCopyTaskRomListFile = Joined(kCopyTaskWindowPrefix, "ListFile");
inline constexpr auto kCopyTaskRomListFolder = Joined(kCopyTaskWindowPrefix, "ListFolder");
inline constexpr auto kCopyTaskRomListSubfolders = Joined(kCopyTaskWindowPrefix, "ListSub");
inline constexpr auto kCopyTaskCompareList = Joined(kCopyTaskWindowPrefix, "CompList");
inline constexpr auto kCopyTaskCompareFile = Joined(kCopyTaskWindowPrefix, "CompFile");
inline constexpr auto kCopyTaskCompareFolder = Joined(kCopyTaskWindowPrefix, "CompFolder");
inline constexpr auto kCopyTaskCompareSubfolders = Joined(kCopyTaskWindowPrefix, "CompSub");
inline constexpr auto kCopyTaskSource = Joined(kCopyTaskWindowPrefix, "Source");
inline constexpr auto kCopyTaskDestination = Joined(kCopyTaskWindowPrefix, "Dest");
inline constexpr auto kCopyTaskAction = Joined(kCopyTaskWindowPrefix, "Action");

// Progress window: stored files use "FrmWork", not its given name "FrmWorking".
inline constexpr char kProgressWindowPrefix[] = "FrmWork";
inline constexpr auto kProgressWindowTop = Joined(kProgressWindowPrefix, kTop);
inline constexpr auto kProgressWindowLeft = Joined(kProgressWindowPrefix, kLeft);

}  // namespace zentrova::settings_keys
