#pragma once
// A copy that took a name but must not stay there (it does not read back equal
// to its source) is taken back: it leaves the name only while the name still
// holds the very file the copy made (its device and inode), and what it
// replaced comes back from the trash under the spelling the trash recorded.
// Anything else standing at the name is left alone. The result says what the
// folder holds afterwards.
#include <filesystem>
#include <string>

#include "platform/platform_result.h"
#include "platform/put_in_place_at.h"

namespace zentrova {

enum class TakeBackEnd {
  TakenBack,   // the copy is off the name, and what it replaced, if anything, is back
  OldInTrash,  // the copy is off the name, but what it replaced stays in the trash
  CopyStands,  // the copy still stands under the name
};

struct [[nodiscard]] TakenBackCopy {
  TakeBackEnd end = TakeBackEnd::TakenBack;
  std::string back;                  // TakenBack: the name what it replaced has again; empty when none
  std::filesystem::path oldInTrash;  // OldInTrash, CopyStands: where what it replaced is; empty when none
  platform::PlatformFailure why;     // OldInTrash, CopyStands: what could not be done, when the system said
};

// Takes back the copy at `copy`, whose put-in-place did `placed`.
TakenBackCopy TakeBackCopy(const platform::NameInFolder& copy, const platform::Placement& placed);

}  // namespace zentrova
