#pragma once
// The staging folder of a layout install and the checks on what a zip put there.
// The staging folder is a hidden folder of the program's own inside the layouts
// folder, so a staged layout moves in by one rename on one file system. Its name
// carries its run's tag (StagingFolderName in temporary_name.h), and it is in
// the run's record while it stands (run_record.h): what a killed install left
// there is cleared by a later run, proven by that name, and no two runs ever
// meet at one name. An install holds a lock on its folder's mark for its whole
// life, so that two installs into one layouts folder never interleave, whatever
// state folder each keeps: the later one sees the other's lock and stops.
#include <filesystem>
#include <string>
#include <string_view>

#include "maintenance/archive_unpack.h"
#include "platform/owned_fd.h"
#include "platform/platform_result.h"
#include "platform/run_record.h"
#include "platform/temporary_name.h"

namespace zentrova {

// The stem of the staging folders' names inside the layouts folder; never a layout's name.
inline constexpr auto& kLayoutStagingName = platform::kLayoutStagingFolder;
// The file that marks a staging folder as the program's; its install holds a lock on it.
inline constexpr char kLayoutStagingMark[] = "made-by-zentrova";

struct [[nodiscard]] LayoutStaging {
  std::filesystem::path root;      // the staging folder, empty when it could not be made
  std::filesystem::path unpacked;  // where the zip is extracted, inside root
  std::string error;               // why there is none
  platform::PlatformFailure why;   // the system's reason for it, when it gave one
  bool otherInstall = false;       // another install into `layouts` is under way
  platform::RecordedItem record;   // `root` in this run's record
  platform::OwnedFd lock;          // the mark, locked while the install lives
};

// Makes a staging folder of this run's inside `layouts`, once what finished
// runs left is cleared, and checks it lies on the layouts folder's file system.
// None when another install into `layouts` is under way (otherInstall): one
// whose staging folder's mark is locked, or one that keeps this run's mark from
// being locked beyond the instant of its own look. A staging folder of an install that is
// over stays for the clearing of the run that recorded it.
LayoutStaging OpenLayoutStaging(const std::filesystem::path& layouts);
// Ends the install's lock and removes a staging folder made by
// OpenLayoutStaging; nothing when root is empty.
void CloseLayoutStaging(LayoutStaging& staging);

namespace test_seam {

// The steps of OpenLayoutStaging a test may act at.
enum class StagingStep {
  kMarked,   // the staging folder's mark is written, not yet locked
  kLocking,  // the lock was refused for now: it is tried again
  kLooking,  // about to look for another install under way
};
// For tests only: called at each step with the staging folder.
extern void (*atStagingStep)(StagingStep step, const std::filesystem::path& root);

}  // namespace test_seam

// Why the layouts the zip left in `unpacked` may not be installed, nothing when
// they may. Folders whose names differ only by case are made one, as on the
// system where layouts are made; any other two names that differ only by case,
// an entry under the staging folder's name, an empty zip and, when
// `layoutFolder` is not empty, anything outside that one folder are refused.
// `reservedName` says the refusal is the staging name's; a staging folder its
// disk would not list, or a staged item it would not move, is that disk's
// fault (the answer's `diskFailure`).
[[nodiscard]] StagedCheck CheckStagedLayouts(const std::filesystem::path& unpacked, std::string_view layoutFolder,
                                             bool& reservedName);

}  // namespace zentrova
