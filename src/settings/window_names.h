#pragma once
// The given name of each window beside the class that plays its role. The given
// names stay because stored files rely on them: they prefix the window's settings
// keys ("Form6Top"), and they are the Qt object names and the keys of the
// tool-window registry. A name whose window is not built yet opens nothing.
namespace zentrova::given_names {

inline constexpr char kMenuPanel[] = "Form1";             // MenuPanel
inline constexpr char kLanguageDialog[] = "Form2";        // LanguageDialog
inline constexpr char kDatabaseWindow[] = "Form3";        // DatabaseWindow
inline constexpr char kPathWizardWindow[] = "Form4";      // PathWizardWindow
inline constexpr char kGameSheetWindow[] = "Form5";       // GameSheetWindow
inline constexpr char kSearchWindow[] = "Form6";          // SearchWindow
inline constexpr char kListWindow[] = "Form7";            // ListWindow
inline constexpr char kTranslationWindow[] = "Form8";     // TranslationWindow
inline constexpr char kRomZipWindow[] = "Form9";          // RomZipWindow
inline constexpr char kArtworkWindow[] = "Form10";        // ArtworkWindow
inline constexpr char kDoneDialog[] = "Form11";           // DoneDialog
inline constexpr char kOptionsWindow[] = "Form12";        // OptionsWindow
inline constexpr char kPictureHolder[] = "Form13";        // PictureHolder
inline constexpr char kPriorityWindow[] = "Form14";       // PriorityWindow
inline constexpr char kCategoryIniWindow[] = "Form15";    // CategoryIniWindow
inline constexpr char kDataUpdateWindow[] = "Form16";     // DataUpdateWindow
inline constexpr char kExpertLayoutsWindow[] = "Form17";  // ExpertLayoutsWindow
inline constexpr char kNewVersionNotice[] = "Form18";     // NewVersionNotice
inline constexpr char kLayoutsWindow[] = "Form19";        // SimpleLayoutsWindow
inline constexpr char kFolderScanWindow[] = "Form20";     // FolderScanWindow
inline constexpr char kXmlToListWindow[] = "Form21";      // XmlToListWindow
inline constexpr char kCopyTaskWindow[] = "Form22";       // CopyTaskWindow
inline constexpr char kProgressWindow[] = "FrmWorking";   // ProgressWindow
inline constexpr char kAboutDialog[] = "frmAbout";        // AboutDialog
inline constexpr char kUnzipWindow[] = "frmUnZip";        // UnzipWindow
inline constexpr char kMainWindow[] = "MDIForm1";         // MainWindow

}  // namespace zentrova::given_names
