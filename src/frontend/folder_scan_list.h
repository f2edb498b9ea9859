#pragma once
// The folder-scan list maker: a front-end list INI (front_end_list_ini.h) of the
// names of a folder's sub-folders, or of its files with a chosen extension, each
// name optionally without its extension and with a text put after and before it.
//
// Names come sorted as the platform's wildcard listing gives them. Entries whose
// name starts with "." (hidden ones, "." and "..") are skipped, and so are those
// whose list name the INI file would misread (IsIniEntryName: a line break, a
// leading "[" ...). Removing the
// extension cuts exactly the extension: in files mode the typed one (the name's
// own when none is typed), in sub-folders mode the folder name's own; a name
// without one is kept whole.
#include <filesystem>
#include <string>
#include <vector>
#include "platform/platform_result.h"
#include "platform/progress.h"

namespace zentrova {

struct FolderScanRequest {
  std::filesystem::path folder;
  bool subfolders = false;  // false: files
  std::string extension;    // files mode only; empty: any
  bool removeExtension = false;
  bool addAfter = false;
  std::string afterText;
  bool addBefore = false;
  std::string beforeText;
};

enum class [[nodiscard]] FolderScanOutcome {
  Written,           // the list replaced the destination (the old one kept as ".bak")
  Cancelled,         // nothing written; the destination is untouched
  FolderMissing,     // the folder does not exist: nothing written
  FolderUnreadable,  // the folder could not be read: nothing written; see error
  Failed,            // the list could not be written; see error
};

struct [[nodiscard]] FolderScanResult {
  FolderScanOutcome outcome = FolderScanOutcome::Failed;
  std::vector<std::string> names;          // what the list holds (or would have held)
  std::vector<std::string> skipped;        // entries left out: the INI would misread their list name
  std::string error;                       // the system's own words
  platform::PlatformFailure failure = {};  // the same, for a window to word
};

// The name as it goes into the list: the extension cut, then the after text,
// then the before text, as the request asks.
std::string FolderScanListName(const FolderScanRequest& request, const std::string& entry);

// The names of the folder's entries for the list, in listing order. Outcome
// Written means only "read"; nothing is written here.
FolderScanResult ScanFolderNames(const FolderScanRequest& request, Progress& progress);

// Scans and writes the list to `destination` whole.
FolderScanResult ScanFolderToList(const FolderScanRequest& request, const std::filesystem::path& destination,
                                  Progress& progress);

}  // namespace zentrova
