#pragma once
// The small file, folder, path and process helpers that every window calls.
// Paths accept "\" and "/" alike; new separators are "/".
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/process_runner.h"

namespace zentrova {

// False for "" and on any failure. "*" and "?" are plain characters of the path.
bool FileExists(std::string_view path);
bool FolderExists(std::string_view path);

// Deletes the files that `path` names (wildcards allowed in the last part);
// every error is ignored.
void RemoveFileQuiet(std::string_view path);

// Permanently: removed for good. Otherwise the item goes to the desktop trash and
// is never deleted for good when that fails. Empty text when done, else why not.
[[nodiscard]] std::string ShellDelete(std::string_view path, bool permanently);

// Copy (op 0 or 2) or move (op 1) of a file or folder. With mustExist, a missing
// source gives false at once. Returns whether it really succeeded; `error` (when
// given) receives why not.
[[nodiscard]] bool ShellCopyMove(std::string_view source, std::string_view dest, int op, bool mustExist, bool isFolder,
                                 std::string* error = nullptr);

// One folder level: false when it exists already, its parent is missing, or on
// any other error. One trailing separator is ignored.
[[nodiscard]] bool MakeFolder(std::string_view path);
// Deletes the file (wildcards delete every match); true when something was deleted.
[[nodiscard]] bool RemoveFile(std::string_view path);
// Renames or moves a file; false when the old one is missing or the new one exists.
[[nodiscard]] bool RenameFile(std::string_view oldPath, std::string_view newPath);

// `path` with "/" appended unless it ends with "/" or "\"; "" gives "/".
std::string AddPathSeparator(std::string_view path);
// `path` with "/" appended unless it ends with a separator; "" stays "".
std::string AddBackslash(std::string_view path);
// `path` without its one trailing separator.
std::string RemoveBackslash(std::string_view path);

// True when `text` names a mount point (a "drive root" of this system).
bool IsLogicalDrive(std::string_view text);
// The folder a folder dialog opens on: "/" for "", the mount point itself, else
// the path without its trailing separator.
std::string GetBrowseStart(std::string_view path);
// Start folder of BrowseFolder for the path shown in a window's text box.
std::string BrowseStartFor(std::string_view currentPath);
// What BrowseFolder returns given the dialog's answer ("" when cancelled).
std::string BrowseResult(std::string_view chosen, std::string_view currentPath, bool emptyOnCancel);

// Sorts items[low..high] in place by bytes; an empty or one-element range is left.
void QuickSort(std::vector<std::string>& items, int64_t low, int64_t high);

// Runs a program and waits, turning `poll` about ten times a second. Returns the
// exit code; a start failure gives 0x80040000 plus the error number (negative);
// a program ended by a signal or cancelled gives -1. `result` gets the details.
int32_t ShellAndWait(const platform::ProcessRequest& request, const std::function<bool()>& poll = {},
                     platform::ProcessResult* result = nullptr);

}  // namespace zentrova
