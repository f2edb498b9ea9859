#pragma once
// ReplaceOwnFile (file_operations.h) that can be taken back: for a program's own
// file that must stay in step with another one written after it (the game list
// and the index file whose records point into it). The new file is synced and
// takes the target's name at once; the file it replaced waits aside, under a
// temporary name in this run's record, until the caller keeps the replacement
// (the old file then goes for good) or takes it back (the old file gets its
// name again). Where the disk makes links the old file gets its second name
// before the new one takes the target's, so the target never stands empty;
// elsewhere it is renamed aside first. Killed before either, a later start
// clears the old file (run_record_sweep.h): linked aside, it goes as this run's
// temporary; renamed aside, it gets its name back where that is free, and goes
// to the trash where it is not.
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/owned_fd.h"
#include "platform/platform_result.h"
#include "platform/run_record.h"

namespace zentrova::platform {

class OwnFileReplacement {
 public:
  OwnFileReplacement() = default;
  // A replacement neither kept nor taken back is taken back.
  ~OwnFileReplacement();
  OwnFileReplacement(const OwnFileReplacement&) = delete;
  OwnFileReplacement& operator=(const OwnFileReplacement&) = delete;

  // Gives the finished file `finished` the name `target` (one file system),
  // the old file at `target` set aside. A folder at `target` is refused. On
  // failure both stay as they were.
  [[nodiscard]] PlatformResult Replace(const std::filesystem::path& finished, const std::filesystem::path& target);
  // The new file stays; the old one goes for good.
  void Keep();
  // The old file gets its name back over the new one, which goes for good;
  // with no old file the new one goes. Only while `target` still holds the new
  // file: what stands there otherwise stays, and so does the old file, aside
  // (for a later start to clear). Nothing to undo is a success.
  [[nodiscard]] PlatformResult Undo();

 private:
  void Forget();

  OwnedFd folder_;         // the target's folder
  std::string name_;       // the target's name in it
  std::string target_;     // its path, for messages
  struct stat placed_ {};  // the new file, as it took the name
  struct stat old_ {};     // the old file, as it was set aside
  std::string aside_;      // the old file's name while aside; empty with no old file
  RecordedItem record_;    // `aside_` in this run's record
  bool pending_ = false;   // replaced, neither kept nor taken back yet
};

namespace test_seam {

// For tests only: called once the new file took the name `target`, before the
// caller keeps the replacement or takes it back, as another program could act.
extern void (*afterOwnFileReplaced)(const std::filesystem::path& target);

}  // namespace test_seam

}  // namespace zentrova::platform
