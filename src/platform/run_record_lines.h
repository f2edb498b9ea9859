#pragma once
// The lines of a run's record file: one line per item the run made ("made")
// and one when the item took its place or went ("done"). A temporary whose
// device and inode cannot be known before it exists gets a line before it is
// made ("making": its folder, its name and the time) and its made line once it
// is made, for the same id; the reader merges the two. A place line, written
// with either, says on what disk the item's folder lay and what kind of item it
// is, so that a later run tells a folder gone from a disk that is there from a
// disk that is away; entries of older records have none. A disk line after it
// gives the UUID of that disk's file system where the system lists one
// (disk_uuid.h): the device number names a slot, the UUID the disk. A reader
// that knows no making, place or disk line passes it over and still reads the
// made line (and the place line, which the disk line leaves as it was). Each line ends with
// a checksum of the rest and a line break, so that a line cut short by a kill,
// or another line written after such a stump, is passed over, never misread.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zentrova::platform {

enum class RecordedKind {
  kTemporary,  // the run's own file or folder: removed, a folder with its tree
  kSetAside,   // a user's item under a name of the run's: it gets `back` again
  kHolder,     // the run's own folder that holds set-aside items: removed once empty
  kLinked,     // an item given a second name, `back`, by a link: it keeps that one alone
};

struct RecordedEntry {
  uint64_t id = 0;  // unique within its record, never 0
  RecordedKind kind = RecordedKind::kTemporary;
  uint64_t device = 0;  // of the item itself, as lstat gives them
  uint64_t inode = 0;
  std::string folder;  // the absolute path of the folder the item stands in
  std::string name;    // its name in that folder
  std::string back;    // a set-aside item's absolute path to get back, a linked item's second; else empty
  // False for an item recorded just before it was made, of which only the run
  // knew the name: no device and inode, only when it was about to be made.
  bool identified = true;
  int64_t makingTime = 0;  // nanoseconds since the epoch, for an entry not identified
  // From the place line, when the record has one: the device of the item's
  // folder, whether that folder was the top of its disk (its parent on another
  // device: a mount point), and the item's type (S_IFMT bits, 0 while unknown).
  bool placed = false;
  uint64_t folderDevice = 0;
  bool folderIsMountTop = false;
  uint32_t type = 0;
  // From the disk line: the UUID of the file system the folder lay on, empty
  // where none was listed (or the record is older).
  std::string diskUuid{};
};

// The line that records `entry`, and the line that says entry `id` is done.
std::string MadeLine(const RecordedEntry& entry);
std::string DoneLine(uint64_t id);
// The line that records `entry` before its item exists (its device and inode
// are not written). A made line for the same id that follows gives the identity.
std::string MakingLine(const RecordedEntry& entry);
// The line that places `entry` (placed, folderDevice, folderIsMountTop, type).
std::string PlaceLine(const RecordedEntry& entry);
// The line that gives a placed `entry` its disk's UUID (diskUuid, not empty).
std::string DiskLine(const RecordedEntry& entry);
// The lines for `entry` as it stands: its made line, or its making line while
// it is not identified, then its place line when it has one, and its disk line
// when it has a place and a UUID.
std::string EntryLine(const RecordedEntry& entry);

struct ReadRecord {
  std::vector<RecordedEntry> pending;  // made (or about to be) and not done, in the order recorded
  int dropped = 0;                     // lines passed over: cut short, spoilt or unknown
};

// The entries of a record file's text still pending.
ReadRecord ReadRecordLines(std::string_view text);

}  // namespace zentrova::platform
