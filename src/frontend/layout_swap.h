#pragma once
// Moving staged layouts into the layouts folder, whole or not at all. Each layout
// moves in by renaming its whole folder (staging and layouts share a file
// system). The files of an old folder that the zip does not bring are first
// copied into the staged folder, so the new one keeps them; the old folder is
// set aside, and goes to the trash only once every new layout stands. A move
// that fails, or a trash that cannot take the first old folder, puts everything
// back as it was. The folder of set-aside layouts and each layout in it are in
// the run's record: after a kill the next run gives each old layout its place
// back, or sends it to the trash under that place when a new one stands there.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform_result.h"

namespace zentrova {

// Copies into the staged folder `staged` every file of the installed folder `old`
// that it does not hold (names compared without regard to case; the zip's own
// files win). Links and special files stay behind, kept with the old folder.
// `clash` names the old item that is a file where the zip has a folder, or the reverse.
struct [[nodiscard]] CarriedOver {
  bool ok = false;
  bool changed = false;  // the zip brings a file that is new or differs
  std::string error;
  std::filesystem::path clash;
};
CarriedOver CarryOverOldFiles(const std::filesystem::path& old, const std::filesystem::path& staged);

struct LayoutMove {
  std::filesystem::path staged;  // a file or folder in the staging folder
  std::filesystem::path target;  // its place in the layouts folder, an old one there or not
};

struct [[nodiscard]] LayoutSwap {
  bool ok = false;
  std::string error;
  platform::PlatformFailure why;  // the system's reason a move or a folder of ours failed, when it gave one
  bool trashRefused = false;      // the trash took no old layout: nothing changed
  std::filesystem::path kept;     // where old layouts the trash refused after others stay
};

// Called once the old item at `target` is set aside (`newIn` false) and once
// the new one stands there (`newIn` true): nothing, for the user's installs; a
// test stops the run there to show that the next run puts things right.
using LayoutSwapStep = std::function<void(const std::filesystem::path& target, bool newIn)>;

// Moves every staged item to its target; see above.
LayoutSwap SwapInLayouts(const std::vector<LayoutMove>& moves, const std::filesystem::path& layouts,
                         const LayoutSwapStep& afterStep = {});

}  // namespace zentrova
