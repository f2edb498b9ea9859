#pragma once
// What a later run does with the records of runs that are over (run_record.h).
// A record is cleared only when its lock can be taken: the run that kept it has
// ended, or was killed. Of what it lists, only an item that still stands where
// it was recorded, with the same device and inode, is touched: a temporary is
// removed (a folder with its tree, through descriptors, never following a link
// nor leaving its file system); a set-aside item gets its name back, or goes to
// the trash recorded under that name when the name is taken; a holder folder is
// removed once empty. An item that is gone, or whose name now holds another
// item, is left alone. The record file goes when nothing of it is left to do;
// else it keeps only the items that failed, for a later run. Lines cut short or
// spoilt are passed over and counted.
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zentrova::platform {

// How the record files in the run records folder are named: "<pid>-<tag>.run".
inline constexpr char kRunRecordSuffix[] = ".run";

struct SweptRuns {
  int records = 0;                    // records of runs that were over, cleared
  int alive = 0;                      // records left alone: their run holds its lock
  int removed = 0;                    // temporaries removed
  int restored = 0;                   // set-aside items given their name back
  int trashed = 0;                    // set-aside items sent to the trash under their own name
  int dropped = 0;                    // record lines passed over
  std::vector<std::string> failures;  // items kept in their record for a later run, and why
};

// Clears the records of runs that are over in the open run records folder `folderFd`.
SweptRuns SweepRunRecordsAt(int folderFd);

// The same for this user's run records folder (RunRecordFolder in run_record.h).
SweptRuns ClearFinishedRuns();

// The device and inode of every temporary that a record of this user's lists as
// pending, the runs alive or not: the program's own files, never a user's.
std::set<std::pair<uint64_t, uint64_t>> RecordedTemporaries();

}  // namespace zentrova::platform
