#pragma once
// Opening a file for reading only when it is a regular file. A path from a
// setting or a request may name a FIFO (the open would wait forever) or a device
// such as /dev/zero (a read would never end): the open does not block, and the
// type is checked before anything is read.
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/platform_result.h"

namespace zentrova::platform {

// A descriptor (O_RDONLY, close-on-exec, blocking reads) of the regular file at
// `path`, links followed; -1 with errno set otherwise: the open's own errno,
// EISDIR for a folder, ENODEV for anything else that is not a regular file.
// `st`, when given, learns what the open file is.
[[nodiscard]] int OpenRegularFile(const std::filesystem::path& path, struct stat* st = nullptr);

// The regular file `name` inside the open folder `folderFd`, opened for reading
// without following a link or waiting on a pipe; -1 with errno set otherwise
// (ELOOP for a link, ENODEV for anything else that is not a regular file).
[[nodiscard]] int OpenRegularFileAt(int folderFd, const std::string& name);

// True when the two open regular files hold the same bytes; reads both from
// where they stand to their ends.
[[nodiscard]] bool SameOpenFileBytes(int first, int second);

// Copies the rest of the open file `in` to the open file `out`: in the kernel
// where the file systems allow it, else through a buffer. False (errno set) on
// a read or write error.
[[nodiscard]] bool CopyOpenFileBytes(int in, int out);

// True when something is at `path` (links followed) and it is not a regular file.
bool IsNonRegularFile(const std::filesystem::path& path);

// True when `path` names a regular file, or a link to one. What a lookup of a
// picture or a data file takes: a FIFO or a folder of the same name is passed over.
bool IsRegularFile(const std::filesystem::path& path);

// What a whole-file read of a user's file may hold, by what the file is: generous,
// so no real file is refused, and bounded, so a path that names a disk image or a
// huge sparse file is refused before a byte of it is read instead of filling the
// memory. Files that can be larger than these (the game list) are streamed.
enum class FileKind {
  kSettings,       // settings, address and request files, small downloaded texts: a few KB
  kLanguage,       // language files and translation dictionaries
  kTemplate,       // page, sheet and mask templates
  kNameList,       // rom lists, ini lists of games, the layout list
  kNotes,          // the user's notes files
  kDataFile,       // history, mameinfo, command and the other data files: a history is ~40 MB
  kIndex,          // the program's index of games
  kProgramOutput,  // what MAME printed for -help or -showconfig
};

inline constexpr uint64_t kMaxSettingsFileBytes = uint64_t{4} << 20;
inline constexpr uint64_t kMaxLanguageFileBytes = uint64_t{32} << 20;
inline constexpr uint64_t kMaxTemplateFileBytes = uint64_t{32} << 20;
inline constexpr uint64_t kMaxNameListFileBytes = uint64_t{64} << 20;
inline constexpr uint64_t kMaxNotesFileBytes = uint64_t{64} << 20;
inline constexpr uint64_t kMaxDataFileBytes = uint64_t{256} << 20;
inline constexpr uint64_t kMaxIndexFileBytes = uint64_t{256} << 20;
inline constexpr uint64_t kMaxProgramOutputBytes = uint64_t{16} << 20;

struct FileKindBound {
  FileKind kind;
  uint64_t maxBytes;
};

inline constexpr FileKindBound kFileKindBounds[] = {
    {FileKind::kSettings, kMaxSettingsFileBytes}, {FileKind::kLanguage, kMaxLanguageFileBytes},
    {FileKind::kTemplate, kMaxTemplateFileBytes}, {FileKind::kNameList, kMaxNameListFileBytes},
    {FileKind::kNotes, kMaxNotesFileBytes},       {FileKind::kDataFile, kMaxDataFileBytes},
    {FileKind::kIndex, kMaxIndexFileBytes},       {FileKind::kProgramOutput, kMaxProgramOutputBytes},
};

[[nodiscard]] uint64_t MaxFileBytes(FileKind kind);

// A whole-file read: the bytes, or nothing and why, as text for the user.
struct BoundedRead {
  std::optional<std::string> bytes;
  std::string error;        // "<file> is too large (N MB at most)", "cannot read <file>: <reason>", ...
  PlatformFailure failure;  // the same as a kind with its values, for the windows

  explicit operator bool() const { return bytes.has_value(); }
};

// Reads the whole regular file at `path` when it holds at most MaxFileBytes(kind);
// its size is asked before anything is read (ReadFileBytes below).
[[nodiscard]] BoundedRead ReadBoundedFile(const std::filesystem::path& path, FileKind kind);

// Writes all `size` bytes to `fd`, going on after short writes and interrupts;
// false (errno set) on a write error.
[[nodiscard]] bool WriteAll(int fd, const char* data, size_t size);

// Reads a whole file as bytes; nullopt (errno set) when it cannot be opened or
// read, or is not a regular file (OpenRegularFile). A file longer than
// `maxBytes` is refused with EFBIG before a byte of it is read (its size is
// asked first, and a file that grows while read is refused as well).
[[nodiscard]] std::optional<std::string> ReadFileBytes(const std::filesystem::path& path,
                                                       uint64_t maxBytes = UINT64_MAX);

}  // namespace zentrova::platform
