#pragma once
// The staging folder of a layout install and the checks on what a zip put there.
// The staging folder is a hidden folder of the program's own inside the layouts
// folder, so a staged layout moves in by one rename on one file system. It is
// in the run's record while it stands (run_record.h): what a killed install left
// there is cleared by a later run. One the clearing could not prove (a stick
// that numbered it anew), marked as the program's and named by no live run's
// record, goes to the trash whole as the next install starts; an item of that
// name without the mark (the user's) or that a live run names (an install under
// way) is never touched.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/run_record.h"
#include "platform/temporary_name.h"

namespace zentrova {

// The staging folder's name inside the layouts folder; never a layout's name.
inline constexpr auto& kLayoutStagingName = platform::kLayoutStagingFolder;
// The file that marks a staging folder as the program's, for the message when
// another run's install stands there.
inline constexpr char kLayoutStagingMark[] = "made-by-zentrova";

struct [[nodiscard]] LayoutStaging {
  std::filesystem::path root;      // the staging folder, empty when it could not be made
  std::filesystem::path unpacked;  // where the zip is extracted, inside root
  std::string error;               // why there is none
  bool takenByUser = false;        // the user's own item bears the staging folder's name
  platform::RecordedItem record;   // `root` in this run's record
};

// Makes the staging folder inside `layouts`, once what finished runs left is
// cleared, and checks it lies on the layouts folder's file system. An item of
// that name that stays is not replaced: a user's (takenByUser), or another
// install's under way; one an ended install left goes to the trash first.
LayoutStaging OpenLayoutStaging(const std::filesystem::path& layouts);
// Removes a staging folder made by OpenLayoutStaging; nothing when root is empty.
void CloseLayoutStaging(const LayoutStaging& staging);

// Why the layouts the zip left in `unpacked` may not be installed, "" when they
// may. Folders whose names differ only by case are made one, as on the system
// where layouts are made; any other two names that differ only by case, an
// entry under the staging folder's name, an empty zip and, when `layoutFolder`
// is not empty, anything outside that one folder are refused. `reservedName`
// says the refusal is the staging name's.
[[nodiscard]] std::string CheckStagedLayouts(const std::filesystem::path& unpacked, std::string_view layoutFolder,
                                             bool& reservedName);

}  // namespace zentrova
