#pragma once
// The lines of a run's record file: one line per item the run made ("made")
// and one when the item took its place or went ("done"). Each line ends with a
// checksum of the rest and a line break, so that a line cut short by a kill, or
// another line written after such a stump, is passed over, never misread.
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
};

// The line that records `entry`, and the line that says entry `id` is done.
std::string MadeLine(const RecordedEntry& entry);
std::string DoneLine(uint64_t id);

struct ReadRecord {
  std::vector<RecordedEntry> pending;  // made and not done, in the order made
  int dropped = 0;                     // lines passed over: cut short, spoilt or unknown
};

// The entries of a record file's text still pending.
ReadRecord ReadRecordLines(std::string_view text);

}  // namespace zentrova::platform
