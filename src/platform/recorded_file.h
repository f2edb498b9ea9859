#pragma once
// Temporary files of the program's own (a file being written, a copy not yet in
// place), entered in this run's record just before they are created and known
// there by their device and inode before a byte is written into them
// (run_record.h): a kill at any instant leaves none that no record names, and
// one whose identity the record cannot take (a full disk) goes at once, so no
// later run finds a file it cannot tell for the program's.
#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <string_view>

#include "platform/owned_fd.h"
#include "platform/run_record.h"
#include "platform/temporary_name.h"

namespace zentrova::platform {

struct RecordedFile {
  OwnedFd fd;                // open for writing; empty when there is no file
  std::string name;          // its name in its folder
  struct stat made {};       // its device and inode, as the record has them
  RecordedItem record;       // to be let go once it took its place or went
  int err = 0;               // why there is no file
  bool notRecorded = false;  // the record could not take it (`err` says why): nothing of it is left
};

// A new empty file for `kind` work beside `targetName` (a plain name) in the
// open folder `folderFd`, with the permissions `mode` before the umask, created
// exclusively, never through a link, under the first TemporaryName no item
// holds. A file that could not be identified in the record is removed, only
// while its name still holds it, before the call returns.
RecordedFile MakeRecordedFileAt(int folderFd, std::string_view targetName, TemporaryKind kind, mode_t mode);

namespace test_seam {

// For tests only: the instants of a temporary file's making at which a test
// may act (kill the run, read its record).
enum class TemporaryStep {
  kCreating,  // about to be created as `name`
  kCreated,   // created as `name`, nothing else done since
};
extern void (*atTemporaryStep)(TemporaryStep step, const std::string& name);

}  // namespace test_seam

}  // namespace zentrova::platform
