/*
 * Turns a folder's listing into list names and, when asked, writes them as a front-end list INI.
 * ScanFolderNames checks the folder, lists either sub-folders or the files matching the trimmed
 * extension, passes each entry through FolderScanListName and then IsIniEntryName, and sorts it
 * into names or skipped. ScanFolderToList runs that scan and hands the names to
 * WriteFrontEndListIni only when the scan ended as Written. The progress object is reset to the
 * entry count and ticked once per entry, so a cancel takes effect at the next entry.
 */
#include "frontend/folder_scan_list.h"

#include <cctype>

#include "frontend/front_end_list_ini.h"
#include "frontend/ini_entry_name.h"
#include "platform/progress.h"
#include "platform/wildcard.h"

namespace zentrova {

namespace fs = std::filesystem;

namespace {

// Compares the tail byte by byte after tolower, so "PAC.ZIP" ends with ".zip"; a tail longer than
// the text never matches.
bool EndsWithIgnoringCase(const std::string& text, const std::string& tail) {
  if (tail.size() > text.size()) return false;
  for (size_t i = 0; i < tail.size(); ++i) {
    unsigned char a = static_cast<unsigned char>(text[text.size() - tail.size() + i]);
    unsigned char b = static_cast<unsigned char>(tail[i]);
    if (std::tolower(a) != std::tolower(b)) return false;
  }
  return true;
}

// Only spaces are cut, not tabs: "  zip " gives "zip", and a text of spaces alone gives empty,
// which callers read as any extension.
std::string TrimmedExtension(const std::string& typed) {
  size_t first = typed.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  size_t last = typed.find_last_not_of(' ');
  return typed.substr(first, last - first + 1);
}

// The name without its own extension: the text before its last "."; the name
// whole when it has none (a leading "." is no extension).
std::string WithoutOwnExtension(const std::string& name) {
  size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return name;
  return name.substr(0, dot);
}

}  // namespace

std::string FolderScanListName(const FolderScanRequest& request, const std::string& entry) {
  std::string name = entry;
  if (request.removeExtension) {
    // In sub-folders mode the typed extension plays no part, so the folder name's own extension is
    // cut, just as when none or "*" is typed.
    const std::string extension = request.subfolders ? std::string() : TrimmedExtension(request.extension);
    if (extension.empty() || extension == "*") {
      name = WithoutOwnExtension(entry);
    } else if (EndsWithIgnoringCase(entry, "." + extension) && entry.size() > extension.size() + 1) {
      name = entry.substr(0, entry.size() - extension.size() - 1);
    }
  }
  if (request.addAfter) name += request.afterText;
  if (request.addBefore) name = request.beforeText + name;
  return name;
}

FolderScanResult ScanFolderNames(const FolderScanRequest& request, Progress& progress) {
  FolderScanResult result;
  std::error_code ec;
  // With an error code given, is_directory reports a failed status check as false, so such a
  // folder is also reported as FolderMissing rather than throwing.
  if (request.folder.empty() || !fs::is_directory(request.folder, ec)) {
    result.outcome = FolderScanOutcome::FolderMissing;
    return result;
  }
  // The listing gives nothing for a folder it cannot read; say why instead.
  fs::directory_iterator probe(request.folder, ec);
  if (ec) {
    result.outcome = FolderScanOutcome::FolderUnreadable;
    result.error = ec.message();
    result.failure.err = ec.value();  // the system's words alone
    return result;
  }
  std::string extension = TrimmedExtension(request.extension);
  // An empty extension becomes "*", so the files pattern is then "*.*".
  if (extension.empty()) extension.push_back('*');
  std::vector<std::string> entries =
      request.subfolders ? platform::ListMatching(request.folder, "*.*", platform::EntryKind::Folders)
                         : platform::ListMatching(request.folder, "*." + extension, platform::EntryKind::Files);
  progress.ProgressMax = static_cast<int64_t>(entries.size());
  progress.ProgressValue = 0;
  for (const std::string& entry : entries) {
    // On a cancel, the names gathered so far stay in the result, but the outcome is Cancelled, so
    // ScanFolderToList writes nothing.
    if (!progress.Tick()) {
      result.outcome = FolderScanOutcome::Cancelled;
      return result;
    }
    if (entry.empty() || entry.front() == '.') continue;
    std::string name = FolderScanListName(request, entry);
    // The test is on the finished list name, texts before and after included; a before text
    // starting with "[" therefore sends every entry to skipped, which keeps the raw entry, not the
    // list name.
    if (!IsIniEntryName(name)) {
      result.skipped.push_back(entry);
      continue;
    }
    result.names.push_back(std::move(name));
  }
  result.outcome = FolderScanOutcome::Written;
  return result;
}

FolderScanResult ScanFolderToList(const FolderScanRequest& request, const fs::path& destination, Progress& progress) {
  FolderScanResult result = ScanFolderNames(request, progress);
  // Cancelled, FolderMissing and FolderUnreadable return here untouched, so only a complete read
  // ever reaches the writer.
  if (result.outcome != FolderScanOutcome::Written) return result;
  platform::PlatformResult written = WriteFrontEndListIni(destination, result.names);
  // On a failed write the names are kept, so the caller can still show what the list would have
  // held.
  if (!written) {
    result.outcome = FolderScanOutcome::Failed;
    result.error = written.error;
    result.failure = written.failure;
  }
  return result;
}

}  // namespace zentrova
