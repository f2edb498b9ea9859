#pragma once
// What a platform call that can fail returns: whether it did what was asked and,
// when not, why. A failure carries its reason twice: as an English sentence for
// the activity log (`error`), and as a kind with its values (`failure`) that the
// windows word in the interface's language.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zentrova::platform {

// What failed, each kind one English sentence of this layer (EnglishFailureForm):
// `path` stands for %1, `other` for %2, the inner failure (or `detail`) for %3.
enum class FailureKind {
  Said,                    // `detail` says it all, as given
  Read,                    // cannot read %1
  ReadLink,                // cannot read the link %1
  Write,                   // cannot write %1
  WriteInto,               // cannot write into %1
  WriteNoFileName,         // cannot write %1: no file name
  WritePatchPastEnd,       // cannot write %1: a patch past the end
  NameTakenAgain,          // cannot write %1: its name is taken again and again
  WriteCopyOf,             // cannot write the copy of %1
  SyncCopyOf,              // cannot make durable the copy of %1
  CreateTemporary,         // cannot create a temporary file beside %1
  SetPermissions,          // cannot set the permissions of %1
  FolderNotSynced,         // wrote %1, but its folder cannot be synced
  Replace,                 // cannot replace %1
  FolderStandsThere,       // cannot replace %1: a folder stands there
  FileStandsThere,         // cannot replace %1: a file stands there
  OldFileNotKept,          // the file already at %1 cannot be kept in the trash (%3); it is not replaced
  OldFolderNotKept,        // the folder already at %1 ...
  Copy,                    // cannot copy %1
  CopyOntoItself,          // cannot copy %1 onto itself
  CopyIntoItself,          // cannot copy %1 into itself
  CopyFifo,                // cannot copy %1: it is a FIFO
  CopySocket,              // ... a socket
  CopyDevice,              // ... a device
  CopyOtherItem,           // ... not a file, a folder or a link
  CopyDiffers,             // the copy of %1 differs from it; the original is kept
  Move,                    // cannot move %1
  MoveTo,                  // cannot move to %1
  MoveOnto,                // cannot move %1 to %2
  MoveOntoItself,          // cannot move %1 onto itself
  MoveIntoItself,          // cannot move %1 into itself
  OriginalNotTrashed,      // copied %1 to %2, but the original cannot go to the trash: %3
  NotRemovedWhole,         // %1 is not removed whole: %3
  ChangedDuringCopyStays,  // %1 is not removed whole: what was added or changed during its copy stays (%3)
  Remove,                  // cannot remove %1
  Delete,                  // cannot delete %1
  DeleteRefused,           // refused to delete %1
  DeleteEmptyPath,         // refused to delete an empty path
  DeleteEmptyName,         // refused to delete an empty name
  DeleteNoFolderPath,      // cannot delete %1: its folder has no path
  TrashFull,               // cannot delete %1: the trash holds too many items of that name
  NoTrashTakesIt,          // cannot delete %1: no trash can take it (%3)
  NoTrashFolder,           // cannot delete %1: no trash folder can be used (%3)
  TrashRecord,             // cannot write the trash record in %1
  MoveToTrash,             // cannot move %1 to the trash
  CopyToTrash,             // cannot copy %1 to the trash: %3
  TrashCopyNotDurable,     // cannot make the copy of %1 in the trash durable; it is kept
  TrashedNotWhole,         // %1 is in the trash as it was copied, but not trashed whole: %3
  PutBack,                 // cannot put %1 back from the trash
  PutBackStays,            // cannot put %1 back from the trash (it stays %2)
  PutBackIs,               // cannot put %1 back from the trash (it is %2)
  PutBackNotDurable,       // cannot put %1 back from the trash durably (it stays %2)
  Start,                   // cannot start %1
  NoSuchProgram,           // cannot start %1: no such executable program
  KeepOutput,              // cannot keep what %1 says
  TooLarge,                // %1 is too large (%3 MB at most)
  NotRegularFile,          // %1 is not a regular file
  Create,                  // cannot create %1
  Open,                    // cannot open %1
  NotAFolder,              // %1 is not a folder (a link or a file stands there)
  OthersFolder,            // %1 belongs to another user
  WritableByOthers,        // %1 is writable by others
  NoHomeTrash,             // there is no home folder for the trash
  OnOtherFileSystem,       // %1 lies on another file system
  WriteNotPlainName,       // cannot write %1: not a plain file name
  LostTrack,               // lost track of %1 (a program this process started)
  StoppedBySignal,         // %1 was stopped by signal %3
  TemporaryNotRecorded,    // cannot make a temporary for %1: the run record cannot take it
  DeleteFromReadOnlyDisk,  // cannot delete %1: the disk is read-only
  FolderNotChangeable,     // cannot delete %1: you may not change the folder %2
  NotMovedToTrash,         // cannot move %1 to the trash: %3
  ItemLocked,              // cannot delete %1: %2 is marked immutable or append-only
};
inline constexpr int kFailureKindCount = static_cast<int>(FailureKind::ItemLocked) + 1;

// A failure as a kind with its values. Its sentence is the kind's form with
// the values put in, then ": " and the system's words for `err` when not 0
// (alone for a Said with no words),
// then "; " and each of `also` (what the undo of the failed step met).
struct PlatformFailure {
  FailureKind kind = FailureKind::Said;
  std::string path;                    // %1, as the user sees it
  std::string other;                   // %2: a second path
  int err = 0;                         // the errno value; 0 when no system error
  std::string detail;                  // %3 (or all, for Said): words as given, not translated
  std::vector<PlatformFailure> inner;  // %3 instead of `detail`: the failure this one carries
  std::vector<PlatformFailure> also;

  // True for no failure at all: no kind, no words, no errno value.
  [[nodiscard]] bool IsEmpty() const {
    return kind == FailureKind::Said && err == 0 && detail.empty() && inner.empty();
  }
  bool operator==(const PlatformFailure&) const = default;
};

// The English form of `kind`, with %1, %2 and %3 to fill.
[[nodiscard]] const char* EnglishFailureForm(FailureKind kind);

// `form` with %1, %2 and %3 replaced by their values in one pass: a value that
// holds "%2" keeps it.
[[nodiscard]] std::string FillFailureForm(std::string_view form, std::string_view path, std::string_view other,
                                          std::string_view detail);

// The system's English words for the errno value `err`, those of the C locale
// whatever locale the process runs under (Qt sets the desktop's).
[[nodiscard]] std::string EnglishErrorWords(int err);

// The English sentence of `failure`, the system's words for its errno value
// those of EnglishErrorWords.
[[nodiscard]] std::string EnglishFailureSentence(const PlatformFailure& failure);

struct [[nodiscard]] PlatformResult {
  bool ok = true;
  std::string error;     // empty on success: the English sentence of `failure`
  bool keptOld = false;  // a different file stood at the target; it is in the trash now
  std::string note;      // something the caller may tell the user, such as a trash reached by copy
  PlatformFailure failure;

  explicit operator bool() const { return ok; }

  static PlatformResult Success() { return {}; }
  // A failure of words alone, as given.
  static PlatformResult Failure(std::string why) {
    if (why.empty()) why = "the operation failed";
    PlatformFailure said{FailureKind::Said, {}, {}, 0, why, {}, {}};
    return {false, std::move(why), false, {}, std::move(said)};
  }
  static PlatformResult Failure(PlatformFailure failure) {
    std::string sentence = EnglishFailureSentence(failure);
    return {false, std::move(sentence), false, {}, std::move(failure)};
  }

  // Adds what an undo met to this failure, in both of its forms.
  void Also(const PlatformResult& more);
};

// A failure of `kind` about `path` (and `other`), for the errno value `err` (0: none).
PlatformResult KindFailure(FailureKind kind, std::string path, int err = 0, std::string other = {});

// The same, carrying the failure `inner` (or, with none, words as given).
PlatformResult CarriedFailure(FailureKind kind, std::string path, const PlatformResult& inner, std::string other = {});
PlatformResult WordedFailure(FailureKind kind, std::string path, std::string words, std::string other = {});

// A failure that says what was being done and the system's reason for `err`
// (an errno value): "cannot write x: No space left on device".
inline PlatformResult ErrnoFailure(FailureKind kind, std::string path, int err) {
  return KindFailure(kind, std::move(path), err);
}

}  // namespace zentrova::platform
