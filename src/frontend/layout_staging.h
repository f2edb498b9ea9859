#pragma once
// The staging folder of a layout install and the checks on what a zip put there.
// The staging folder is a hidden folder of the program's own inside the layouts
// folder, so a staged layout moves in by one rename on one file system. It is
// known as ours by the mark file it holds: anything else of that name is the
// user's, and is never touched.
#include <filesystem>
#include <string>
#include <string_view>

namespace zentrova {

// The staging folder's name inside the layouts folder; never a layout's name.
inline constexpr char kLayoutStagingName[] = ".zentrova-install";
// The file that marks a staging folder as the program's own.
inline constexpr char kLayoutStagingMark[] = "made-by-zentrova";

struct [[nodiscard]] LayoutStaging {
  std::filesystem::path root;      // the staging folder, empty when it could not be made
  std::filesystem::path unpacked;  // where the zip is extracted, inside root
  std::string error;               // why there is none
  bool takenByUser = false;        // the user's own item bears the staging folder's name
};

// Makes the staging folder afresh inside `layouts` (a leftover of ours is
// removed first) and checks it lies on the layouts folder's file system.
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
