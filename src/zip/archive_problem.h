#pragma once
// What the test pass of an archive found wrong, as a kind with its values. The
// zip layer holds no words: a layer with the text table words each kind in the
// interface's language (and in English for the activity log).
#include <string>
#include <utility>

namespace zentrova::zip {

enum class ArchiveProblemKind {
  // The archive as a whole; `subject` is its path.
  CannotOpen,          // it cannot be opened (`err`: the system's reason)
  NotZip,              // no end record and directory that check out
  SplitOverDisks,      // its directory says it spans several disks
  DirectoryBreaksOff,  // the directory ends before the records it announces
  // One entry; `subject` is its name as listed.
  NameRefused,     // a name that can be no file's
  Link,            // a symbolic link
  Encrypted,       // its data is encrypted
  DamagedHeader,   // its local header is not where the directory says
  DataCutShort,    // its compressed data ends early
  DamagedData,     // its compressed data does not decode
  SizeDiffers,     // it decodes to another size than the directory's
  CrcDiffers,      // it decodes to another CRC-32 than the directory's
  UnknownMethod,   // a compression method the reader does not know
  DataUnreadable,  // its data cannot be read
  // The pass was cancelled; no subject.
  Cancelled,
};
inline constexpr int kArchiveProblemKindCount = static_cast<int>(ArchiveProblemKind::Cancelled) + 1;

struct ArchiveProblem {
  ArchiveProblem() = default;
  ArchiveProblem(ArchiveProblemKind what, std::string about, int errnoValue = 0)
      : kind(what), subject(std::move(about)), err(errnoValue) {}

  ArchiveProblemKind kind = ArchiveProblemKind::NotZip;
  std::string subject;  // the archive's path or the entry's name, as the kind says
  int err = 0;          // CannotOpen: the errno value, 0 when none
  bool operator==(const ArchiveProblem&) const = default;
};

}  // namespace zentrova::zip
