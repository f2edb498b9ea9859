#pragma once
// A game's file copied or moved into a destination folder under the name the
// task gives it (the rom's name and the task's extension), whatever the letter
// case of its source's name: one game, one file.
//
// The file that stood under that name goes to the trash when its bytes differ
// (platform::CopyItem, MoveItem); so does, once the new file stands, every file
// of the destination whose name differs from it only in letter case ("DKONG.ZIP"
// beside the new "dkong.zip"), as long as the folder, listed then, shows it as
// an entry of its own beside the new file. On a file system that ignores case
// the folder lists one entry for both spellings: that is the new file itself,
// and it is left alone. Nothing is overwritten, and a copy that fails sends
// nothing to the trash. The folder is read again only when a look-alike was
// listed.
//
// A copy may be checked once it stands, before any look-alike goes (a read-back
// of its bytes); one the check refuses is taken back (copy_take_back.h) and its
// look-alikes stay.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/case_aside_listing.h"
#include "common/copy_take_back.h"
#include "platform/platform_result.h"

namespace zentrova {

// MoveScratch moves the program's own scratch (pictures unpacked from a pack),
// which never goes to the trash (platform::MoveOwnScratch).
enum class Transfer { Copy, Move, MoveScratch };

// A look-alike the trash refused: it stays beside the new file.
struct KeptLookAlike {
  std::string name;
  std::string why;                         // the trash's own words, in English
  platform::PlatformFailure failure = {};  // the same, for a window to word
};

struct [[nodiscard]] NamedCopyResult {
  platform::PlatformResult placed;       // the copy or the move itself
  std::vector<std::string> replaced;     // names in the destination whose file is in the trash now, as it spelled them
  std::vector<KeptLookAlike> kept;       // each look-alike the trash refused
  std::optional<TakenBackCopy> refused;  // what became of a copy its check refused
};

// Whether the copy standing at `copy` may stay.
using CopyCheck = std::function<bool(const std::filesystem::path& copy)>;

// Copies or moves the file `source` (a copy takes regular files only, or links
// to them) to `name` in `destination`, whose listing follows what it does.
// `name` must be a plain file name. `check`, when given, is asked once a Copy
// stands; a copy it refuses is taken back, and stands still only where the
// destination could not be held open (then nothing tells it is the copy made).
NamedCopyResult CopyUnderName(const std::filesystem::path& source, CaseAsideListing& destination,
                              const std::string& name, Transfer transfer, const CopyCheck& check = {});

}  // namespace zentrova
