#pragma once
// Artwork management for one image kind: the images of the listed roms copied or
// moved from a source folder (and, when asked, out of the kind's "kind*.zip"
// packs) into a destination folder, or the images of roms that are not listed
// sent to the trash.
//
// Rom names must be plain names (a name such as "../x" is refused and reported);
// image files are found without regard to case ("PacMan.PNG" for "pacman") and
// land under the rom's name with the extension in lower case ("pacman.png").
// A picture taken from the folder is not replaced by a pack's picture of that
// name: the pack's one is skipped and listed. Pictures go by CopyUnderName: a
// destination file of that name with other bytes goes to the trash once the new
// one is complete, then so do the destination's files named like it but for
// case; a failed copy changes nothing there.
// Packs are extracted into a fresh folder of their own under the run's temporary
// folder, so nothing an earlier run left there is taken for this kind's picture;
// those pictures are the program's own, never sent to the trash, and that folder
// is removed at the end. The packs themselves are never touched;
// each may unpack to kArtworkPackOutputLimit at most.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "filetasks/task_files.h"
#include "platform/platform_result.h"
#include "platform/progress.h"
#include "settings/image_kinds.h"

namespace zentrova {

class UnzipService;

struct [[nodiscard]] RomNameList {
  std::vector<std::string> names;
  bool cancelled = false;
};

// The roms present in a rom folder: its zip archives (name without ".zip", lower
// case) first, then its sub-folders (name as it is). Hidden entries are left out.
RomNameList RomListFromFolder(const std::filesystem::path& folder, Progress& progress);

struct ImageTaskRequest {
  int kind = 0;  // 1..6: kImageKinds[kind - 1], named by its folder name ("titles")
  std::filesystem::path source;
  std::filesystem::path destination;
  bool move = false;
  bool fromPacks = false;
  std::filesystem::path tempFolder;  // the run's temporary folder
};

// A picture, rom or pack an image task could not take, as a kind with its
// values; the window words it.
enum class ImageFailureKind {
  NotPlainName,       // a rom name that could be no file name, passed over
  NotPlainImageName,  // an image to delete whose name is no plain file name
  NotRegularFile,     // a picture's name holds no regular file; left where it is
  NoPackFolder,       // no temporary folder to open the packs in
  PackNotExtracted,   // a pack that did not unpack whole; `detail`: the unpacker's words
  PackOverLimit,      // the same, stopped at its output limit (`limit`)
  LookAlikeKept,      // a look-alike of a new picture the trash refused: `failure` says why
  Said,               // `failure` says it all: what the file layer could not do with `name`
};
struct ImageFailure {
  ImageFailureKind kind;
  std::string name;                        // the rom, picture or pack; empty for NoPackFolder
  std::string detail;                      // words as given, not translated
  uint64_t limit = 0;                      // PackOverLimit: the output limit that stopped the pack
  platform::PlatformFailure failure = {};  // LookAlikeKept, Said: the file layer's failure

  bool operator==(const ImageFailure&) const = default;
};

// Why an image task did nothing at all; the window words it.
enum class ImageTaskRefusal { None, NoImageKind, FoldersMissing, SameFolder };

struct [[nodiscard]] ImageTaskReport {
  ImageTaskRefusal refused = ImageTaskRefusal::None;
  std::vector<std::string> done;       // image file names copied or moved, as named in the destination
  std::vector<std::string> skipped;    // pack pictures left out: the folder's own was taken
  std::vector<std::string> replaced;   // destination files put in the trash to make room (look-alikes too)
  std::vector<ImageFailure> failures;  // one per image, rom or pack that failed
  // Pictures of the folder left where they are: another of their name, case
  // aside, was taken (DKONG.png beside dkong.png, for roms DKONG and dkong or
  // for dkong alone).
  std::vector<std::string> leftAside;
  bool cancelled = false;
};

[[nodiscard]] ImageTaskReport CopyMoveImages(const ImageTaskRequest& request, const std::vector<std::string>& roms,
                                             UnzipService& unzip, Progress& progress, const StepLabel& label = {});

// The ".png" files of `source` whose name (without ".png") is no listed rom,
// compared without regard to case. Hidden files are left out.
std::vector<std::string> FindUnneededImages(const std::filesystem::path& source, const std::vector<std::string>& roms);

// Sends the named files of `source` to the trash, one item of progress each.
[[nodiscard]] ImageTaskReport TrashImages(const std::filesystem::path& source, const std::vector<std::string>& names,
                                          Progress& progress, const StepLabel& label = {});

}  // namespace zentrova
