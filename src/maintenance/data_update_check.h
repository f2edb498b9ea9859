#pragma once
// The online data-update check. The program's own site (the "PROGRAM_SITE"
// address of the site-address file) publishes "version.txt", the latest program
// version, and "update.txt": the MAME version line of a ready-made database, the
// address of a zip archive holding it, and two optional messages ("|" a line
// break) shown before and after the update. When the published version line
// differs from the database's, the user is offered the archive; it is unpacked
// into "DataFiles" and its index loaded.
//
// Every question and message goes through UpdateCheckDialogs, so the check runs
// the same with windows and in tests. With `noPrompt` (the start-up check) the
// permission question is not asked and the closing boxes are not shown.
//
// The update is all or nothing: an archive that does not extract whole, or whose
// index does not load, changes no file and leaves the database in memory as it
// was, and is reported as a failure. Such an archive is deleted when reading
// it, or its index, proved it faulty (ArchiveMayGo); when a disk was at fault
// (one that could not take its files, or would not read back the archive or its
// index) it stays, and the activity log names the system's reason in the
// interface's language. Downloads can be cancelled through the shared
// Progress; a cancelled check ends without a message.
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace zentrova {

class ErrorReporter;
class GameDatabase;
class UiText;
class UnzipService;

class UpdateCheckDialogs {
 public:
  virtual ~UpdateCheckDialogs() = default;
  // A question with Yes and No; true for Yes.
  virtual bool Ask(const std::string& text) = 0;
  virtual void Inform(const std::string& text) = 0;
  virtual void Warn(const std::string& text) = 0;
  // The notice that a new program version exists; returns when it is closed.
  virtual void ShowNewVersion() = 0;
  // Shows the progress window with `text` (or changes its text), and closes it.
  virtual void ShowProgress(const std::string& text) = 0;
  virtual void CloseProgress() = 0;
  // Called just before the database in memory is replaced by the downloaded
  // one: windows that show its records let go of them.
  virtual void ReplacingIndex() {}
};

struct UpdateCheckContext {
  std::filesystem::path programFolder;
  std::string site;            // base address of the program's site
  std::string programVersion;  // "2.20"
  GameDatabase& database;
  UnzipService& unzip;  // its Progress is the one the dialogs show
  const UiText& texts;
  ErrorReporter* log = nullptr;  // the activity log
  std::chrono::seconds connectTimeout{20};
  std::chrono::seconds stallTimeout{60};
};

enum class [[nodiscard]] UpdateCheckOutcome {
  NotAllowed,      // the user refused the access to the Internet
  NoSite,          // no site address is set, or it is no web address
  NoUpdateFile,    // update.txt could not be fetched
  UpToDate,        // same version line, and no download wanted
  BadUpdateFile,   // no version line or no archive address
  BadArchiveName,  // the archive address names no plain file
  Declined,        // the user did not want the new data
  DownloadFailed,
  Cancelled,
  UnzipFailed,
  IndexFailed,
  Updated,
};

struct [[nodiscard]] UpdateCheckResult {
  UpdateCheckOutcome outcome = UpdateCheckOutcome::NotAllowed;
  std::string detail;  // what went wrong, as logged; for NoSite, the address that is no web address
};

// The lines of update.txt as the check uses them: line 1 without CR or LF,
// lines 2 to 4 as read, missing ones empty.
struct UpdateFile {
  std::string version;
  std::string archiveUrl;
  std::string before;
  std::string after;
};
UpdateFile ParseUpdateFile(std::string_view bytes);

// The message text of update.txt's lines 3 and 4: every "|" a line break.
std::string UpdateMessage(std::string_view line);

// How the main window's start runs the check, from the setting kDataUpdateCheck:
// with the number 1 (rounded) without asking, else only on the first launch.
enum class StartupCheck { None, Ask, NoPrompt };
StartupCheck StartupDataCheck(const std::string& setting, bool firstLaunch);

[[nodiscard]] UpdateCheckResult CheckDataUpdate(bool noPrompt, const UpdateCheckContext& context,
                                                UpdateCheckDialogs& dialogs);

// The fixed English texts of the check.
inline constexpr const char* kUpdateCheckingText = "Cheking data update...";
inline constexpr const char* kUpdateDownloadingText = "Downloading data...";
inline constexpr const char* kUpdateUnzipWarning = "WARNING! Error while unzipping. See Log file.";

}  // namespace zentrova
