#pragma once
// What Zip all or Unzip all could not do with one folder or archive, as a kind
// with its values; the window words it in the interface's language and the
// activity log in English.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform_result.h"
#include "zip/archive_problem.h"

namespace zentrova {

enum class RomArchiveFailureKind {
  None,
  // Unzip all; each but the last three keeps the archive.
  Unreadable,             // the archive cannot be read; `problem`: what the reader found, if anything
  EntryNameRefused,       // `value`: an entry whose name can be no file's
  EntriesCollide,         // `value`: the file two entries are extracted as
  EntriesAreOneFile,      // `value`, `otherEntry`: two entries whose files are one where they are extracted
  EntryNotExtracted,      // `value`: an entry not found in the folder
  EntrySizeDiffers,       // `value`: an entry whose file has another size
  NotExtracted,           // `detail`: the unpacker's words, if any
  NotExtractedOverLimit,  // the same, stopped at its output limit (`limit`)
  // `folder`: the folder this run extracted the archive `value` into, which
  // this archive's folder would be on the destination.
  FolderIsOneExtracted,
  // `folder`, the archive's, is no longer the folder that was checked.
  FolderChangedSinceCheck,
  NoFolderName,   // the archive's name is ".zip" alone
  FolderTaken,    // `value`: the archive already extracted into `folder`
  FolderNotMade,  // `folder` could not be made; `failure`: the system's reason, if known
  // Zip all; each but the first keeps the folder.
  NameNotCarried,          // the name holds ">", ends with "|" or holds a quote
  Cancelled,               // the run was cancelled while the folder was under way
  ToolWroteNothing,        // `code`: the tool's exit code; `detail`: its own reason, if any; `value`
                           // with `notTaken`: an item of the folder the tool does not take
  ToolDidNotRun,           // `failure`: why it did not start (else `detail`: why, as given)
  ToolStopped,             // `failure`: it was stopped by a signal, or its end was lost track of
  NoReadBack,              // `problem`: what the reader found
  FolderUnreadable,        // the folder cannot be listed
  FolderHoldsOthers,       // the folder holds items the tool does not take (`value` with `notTaken`: one)
  TwoEntriesNamed,         // `value`: the name two entries share
  DifferentFiles,          // the archive and the folder hold different files
  MissingFromArchive,      // `value`: a file of the folder
  SizeDiffersFromArchive,  // `value`: a file of the folder
  // `value`: the archive this run wrote that the folder's archive would be.
  ArchiveIsOneWritten,
  // `value`, the folder's archive, is no longer the archive that was read back.
  ArchiveChangedSinceCheck,
  // Either: `failure` says it all (what the trash could not do with `name`).
  Said,
};

// Why the zip tool cannot take an item of a folder.
enum class NotTakenItem { None, LinkToNothing, NotAFile };

struct RomArchiveFailure {
  RomArchiveFailureKind kind = RomArchiveFailureKind::None;
  std::string name;    // the archive file or the folder
  std::string value;   // the entry, file or archive the kind speaks of
  std::string folder;  // the folder an archive was to be extracted into
  std::string detail;  // words as given, not translated
  int code = 0;
  uint64_t limit = 0;  // NotExtractedOverLimit: the output limit that stopped the archive
  // Zip all: `value` is an item of the folder (its path below it) that the zip
  // tool cannot take, and this says why.
  NotTakenItem notTaken = NotTakenItem::None;
  platform::PlatformFailure failure = {};  // Said, ToolDidNotRun, ToolStopped, FolderNotMade: the platform's failure
  // Unzip all: the files (paths below `folder`) that the failed archive
  // extracted, which stay there.
  std::vector<std::string> left = {};
  // Unreadable, NoReadBack: the first thing the archive's test pass found wrong.
  std::optional<zip::ArchiveProblem> problem = {};
  // EntriesAreOneFile: the later entry, whose file is `value`'s on the destination.
  std::string otherEntry = {};

  [[nodiscard]] bool Failed() const { return kind != RomArchiveFailureKind::None; }
  bool operator==(const RomArchiveFailure&) const = default;
};

}  // namespace zentrova
