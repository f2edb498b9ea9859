/*
 * Turns a failure, stored as a kind plus its values, into the English sentence kept in
 * PlatformResult::error. The kind picks a form from a table, FillFailureForm puts the values into
 * it, and EnglishFailureSentence adds carried failures, the system's words for the errno value and
 * the failures of any undo. The KindFailure, CarriedFailure and WordedFailure helpers build a
 * PlatformFailure and let PlatformResult::Failure write its sentence. Also appends one more
 * failure to both the sentence and the structure, so the two stay in step.
 */
#include "platform/platform_result.h"

#include <locale.h>

#include <array>
#include <cstring>

namespace zentrova::platform {

namespace {

using Kind = FailureKind;

// One form per FailureKind, looked up by the enumerator's numeric value. Entries must therefore
// stay in the enum's order: an entry inserted or dropped here shifts every later kind onto the
// wrong sentence. %1 is the path, %2 the other path and %3 the detail or carried failure.
constexpr std::array<const char*, kFailureKindCount> kEnglishForms = {
    "%3",                                                                             // Said
    "cannot read %1",                                                                 // Read
    "cannot read the link %1",                                                        // ReadLink
    "cannot write %1",                                                                // Write
    "cannot write into %1",                                                           // WriteInto
    "cannot write %1: no file name",                                                  // WriteNoFileName
    "cannot write %1: a patch past the end",                                          // WritePatchPastEnd
    "cannot write %1: its name is taken again and again",                             // NameTakenAgain
    "cannot write the copy of %1",                                                    // WriteCopyOf
    "cannot make durable the copy of %1",                                             // SyncCopyOf
    "cannot create a temporary file beside %1",                                       // CreateTemporary
    "cannot set the permissions of %1",                                               // SetPermissions
    "wrote %1, but its folder cannot be synced",                                      // FolderNotSynced
    "cannot replace %1",                                                              // Replace
    "cannot replace %1: a folder stands there",                                       // FolderStandsThere
    "cannot replace %1: a file stands there",                                         // FileStandsThere
    "the file already at %1 cannot be kept in the trash (%3); it is not replaced",    // OldFileNotKept
    "the folder already at %1 cannot be kept in the trash (%3); it is not replaced",  // OldFolderNotKept
    "cannot copy %1",                                                                 // Copy
    "cannot copy %1 onto itself",                                                     // CopyOntoItself
    "cannot copy %1 into itself",                                                     // CopyIntoItself
    "cannot copy %1: it is a FIFO",                                                   // CopyFifo
    "cannot copy %1: it is a socket",                                                 // CopySocket
    "cannot copy %1: it is a device",                                                 // CopyDevice
    "cannot copy %1: it is not a file, a folder or a link",                           // CopyOtherItem
    "the copy of %1 differs from it; the original is kept",                           // CopyDiffers
    "cannot move %1",                                                                 // Move
    "cannot move to %1",                                                              // MoveTo
    "cannot move %1 to %2",                                                           // MoveOnto
    "cannot move %1 onto itself",                                                     // MoveOntoItself
    "cannot move %1 into itself",                                                     // MoveIntoItself
    "copied %1 to %2, but the original cannot go to the trash: %3",                   // OriginalNotTrashed
    "%1 is not removed whole: %3",                                                    // NotRemovedWhole
    "%1 is not removed whole: what was added or changed during its copy stays (%3)",  // ChangedDuringCopyStays
    "cannot remove %1",                                                               // Remove
    "cannot delete %1",                                                               // Delete
    "refused to delete %1",                                                           // DeleteRefused
    "refused to delete an empty path",                                                // DeleteEmptyPath
    "refused to delete an empty name",                                                // DeleteEmptyName
    "cannot delete %1: its folder has no path",                                       // DeleteNoFolderPath
    "cannot delete %1: the trash holds too many items of that name",                  // TrashFull
    "cannot delete %1: no trash can take it (%3)",                                    // NoTrashTakesIt
    "cannot delete %1: no trash folder can be used (%3)",                             // NoTrashFolder
    "cannot write the trash record in %1",                                            // TrashRecord
    "cannot move %1 to the trash",                                                    // MoveToTrash
    "cannot copy %1 to the trash: %3",                                                // CopyToTrash
    "cannot make the copy of %1 in the trash durable; it is kept",                    // TrashCopyNotDurable
    "%1 is in the trash as it was copied, but not trashed whole: %3",                 // TrashedNotWhole
    "cannot put %1 back from the trash",                                              // PutBack
    "cannot put %1 back from the trash (it stays %2)",                                // PutBackStays
    "cannot put %1 back from the trash (it is %2)",                                   // PutBackIs
    "cannot put %1 back from the trash durably (it stays %2)",                        // PutBackNotDurable
    "cannot start %1",                                                                // Start
    "cannot start %1: no such executable program",                                    // NoSuchProgram
    "cannot keep what %1 says",                                                       // KeepOutput
    "%1 is too large (%3 MB at most)",                                                // TooLarge
    "%1 is not a regular file",                                                       // NotRegularFile
    "cannot create %1",                                                               // Create
    "cannot open %1",                                                                 // Open
    "%1 is not a folder (a link or a file stands there)",                             // NotAFolder
    "%1 belongs to another user",                                                     // OthersFolder
    "%1 is writable by others",                                                       // WritableByOthers
    "there is no home folder for the trash",                                          // NoHomeTrash
    "%1 lies on another file system",                                                 // OnOtherFileSystem
    "cannot write %1: not a plain file name",                                         // WriteNotPlainName
    "lost track of %1",                                                               // LostTrack
    "%1 was stopped by signal %3",                                                    // StoppedBySignal
    "cannot make a temporary for %1: the run record cannot take it",                  // TemporaryNotRecorded
    "cannot delete %1: the disk is read-only",                                        // DeleteFromReadOnlyDisk
    "cannot delete %1: you may not change the folder %2",                             // FolderNotChangeable
    "cannot move %1 to the trash: %3",                                                // NotMovedToTrash
    "cannot delete %1: %2 is marked immutable or append-only",                        // ItemLocked
};

}  // namespace

const char* EnglishFailureForm(FailureKind kind) {
  // The enum is cast to its underlying integer, so a value outside the declared enumerators still
  // reaches the bounds check below.
  const auto index = static_cast<size_t>(kind);
  // A kind past the table falls back to "%3", so the sentence is the detail alone, as for Said.
  // For example, kind value 200 yields just the detail words.
  return index < kEnglishForms.size() ? kEnglishForms[index] : "%3";
}

// The form is scanned once, left to right, and the inserted values are never rescanned. With form
// "cannot move %1 to %2", path "a" and other "b%3", the result is "cannot move a to b%3".
std::string FillFailureForm(std::string_view form, std::string_view path, std::string_view other,
                            std::string_view detail) {
  std::string text;
  // This is the final size when each placeholder appears at most once. A form that repeats one
  // only makes the string grow past it.
  text.reserve(form.size() + path.size() + other.size() + detail.size());
  for (size_t i = 0; i < form.size(); ++i) {
    // Only %1, %2 and %3 are placeholders. A lone trailing '%' or "%4" falls to the else branch
    // and is copied as written.
    if (form[i] == '%' && i + 1 < form.size() && form[i + 1] >= '1' && form[i + 1] <= '3') {
      text += form[i + 1] == '1' ? path : form[i + 1] == '2' ? other : detail;
      // Skips the digit just consumed, so it is not copied as a literal.
      ++i;
    } else {
      text += form[i];
    }
  }
  return text;
}

std::string EnglishErrorWords(int err) {
  // The C locale is created once and shared by all later calls, whatever locale the process
  // switches to afterwards.
  static const locale_t english = ::newlocale(LC_ALL_MASK, "C", nullptr);
  // newlocale returns a zero locale_t on failure. In that case the words come from std::strerror,
  // in the process's current locale.
  return english != locale_t{} ? ::strerror_l(err, english) : std::strerror(err);
}

std::string EnglishFailureSentence(const PlatformFailure& failure) {
  std::string inner = failure.detail;
  // A carried failure's full sentence replaces `detail` as the %3 value. The loop overwrites on
  // each pass, so with several inner entries only the last one is used.
  for (const PlatformFailure& carried : failure.inner) inner = EnglishFailureSentence(carried);
  std::string text = FillFailureForm(EnglishFailureForm(failure.kind), failure.path, failure.other, inner);
  // The separator is left out when the filled form is empty. For example, a Said failure with no
  // detail and err ENOENT gives just "No such file or directory", while Write on "x" with ENOSPC
  // gives "cannot write x: No space left on device".
  if (failure.err != 0) text += (text.empty() ? "" : ": ") + EnglishErrorWords(failure.err);
  // Each undo failure follows as its own full sentence. Recursion means its own carried and undo
  // failures are spelled out too.
  for (const PlatformFailure& more : failure.also) text += "; " + EnglishFailureSentence(more);
  return text;
}

void PlatformResult::Also(const PlatformResult& more) {
  // This appends the same "; " and sentence that EnglishFailureSentence would produce for the
  // pushed failure, keeping `error` equal to the sentence of `failure`. `ok` is left as it was.
  error += "; " + more.error;
  failure.also.push_back(more.failure);
}

PlatformResult KindFailure(FailureKind kind, std::string path, int err, std::string other) {
  // No detail and no carried failure, so %3 fills with nothing. With err 0, no system words are
  // added.
  return PlatformResult::Failure(PlatformFailure{kind, std::move(path), std::move(other), err, {}, {}, {}});
}

PlatformResult CarriedFailure(FailureKind kind, std::string path, const PlatformResult& inner, std::string other) {
  // The inner result's failure becomes %3. When `inner` is a success, its failure is an empty
  // Said, so %3 comes out empty.
  return PlatformResult::Failure(PlatformFailure{kind, std::move(path), std::move(other), 0, {}, {inner.failure}, {}});
}

PlatformResult WordedFailure(FailureKind kind, std::string path, std::string words, std::string other) {
  // The words fill %3 untranslated. Here the errno value is always 0, so no system words are
  // appended.
  return PlatformResult::Failure(PlatformFailure{kind, std::move(path), std::move(other), 0, std::move(words), {}, {}});
}

}  // namespace zentrova::platform
