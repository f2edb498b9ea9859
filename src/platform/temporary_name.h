#pragma once
// The names of the program's own work in progress beside a target: a file
// being written, a copy not yet in place, an old folder set aside. One form
// for all of them, ".<target>.<kind>-<pid>-<tag>-<serial>", hidden and telling
// the user what it is for; the tag, eight hex digits drawn once per process,
// keeps apart runs of separate pid namespaces that share a home (older runs
// wrote no tag; their names still count as the program's). A name alone says
// nothing a later run acts on: the program knows its own items by its run
// record (run_record.h), and a user's file of that form is the user's. A target
// name too long to carry the rest within a file name's 255 bytes is cut
// (between UTF-8 characters) and the kind is then set off with "~" instead of
// ".", so the cut shows.
#include <string>
#include <string_view>

namespace zentrova::platform {

enum class TemporaryKind {
  kPart,   // a copy not yet in place
  kTmp,    // a file being written
  kOld,    // a user's old folder set aside until the new one stands
  kUnzip,  // an entry being extracted
};

// A fresh name for `kind` work beside the file named `targetName` (a plain
// name, no folder): this process's id and tag, and a serial no earlier call
// returned.
std::string TemporaryName(std::string_view targetName, TemporaryKind kind);

// The program's other own folders: the one a layout install stages its files
// in, those that hold old layouts set aside, and private work folders in the
// system's temporary folder (the prefix, then the six letters or digits mkdtemp
// gives). The first two carry their run's tag as temporaries do:
// "<stem>-<pid>-<tag>-<serial>"; older runs named them by the stem alone (and
// "<stem>-<n>" for old layouts).
inline constexpr char kLayoutStagingFolder[] = ".zentrova-install";
inline constexpr char kAsideFolderStem[] = ".zentrova-old";
inline constexpr char kPrivateFolderPrefix[] = "zentrova-";

// A fresh name for a layout install's staging folder, and for a folder of old
// layouts set aside: this process's id and tag, and a serial.
std::string StagingFolderName();
std::string AsideFolderName();

// True when `name` is a staging folder's, of this form or an older run's.
bool HasStagingFolderForm(std::string_view name);

// True when `name` has the form of a name above or of TemporaryName's, of
// this version or an older one. A later run touches a recorded item only when
// its name has one (run_record_sweep.h), so a spoilt or hand-made record never
// removes a user's photo.jpg.
bool HasOwnItemForm(std::string_view name);

// True when `name` has TemporaryName's form with a process tag: a name no other
// run makes, so that it still tells the run's item on a disk that numbers its
// items anew at each mount. The older form, without a tag, does not.
bool HasTaggedTemporaryForm(std::string_view name);

// True when `name` carries the tag of the run that made it: a tagged
// temporary, staging folder or folder of old layouts, or a work folder, whose
// random part its run drew. Such a name, exactly as recorded, is what proves
// an item the run's: no other run makes it, whatever numbers a disk gives.
bool CarriesRunTag(std::string_view name);

}  // namespace zentrova::platform
