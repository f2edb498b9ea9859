#pragma once
// The small file, folder, path and process helpers that every window calls.
// Paths accept "\" and "/" alike; new separators are "/".
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/process_runner.h"

namespace zentrova {

// False for "" and on any failure. "*" and "?" are plain characters of the path.
bool FileExists(std::string_view path);
bool FolderExists(std::string_view path);

// One folder level: false when it exists already, its parent is missing, or on
// any other error. One trailing separator is ignored.
[[nodiscard]] bool MakeFolder(std::string_view path);

// `path` with "/" appended unless it ends with "/" or "\"; "" gives "/".
std::string AddPathSeparator(std::string_view path);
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

// Runs a program and waits, turning `poll` about ten times a second. Returns the
// exit code; a start failure gives 0x80040000 plus the error number (negative);
// a program ended by a signal or cancelled gives -1. `result` gets the details.
int32_t ShellAndWait(const platform::ProcessRequest& request, const std::function<bool()>& poll = {},
                     platform::ProcessResult* result = nullptr);

}  // namespace zentrova
