#pragma once
// What a later run does with the records of runs that are over (run_record.h).
// A record is cleared only when its lock can be taken: the run that kept it has
// ended, or was killed. Of what it lists, only an item that still stands where
// it was recorded and whose name has the form of the program's own items
// (HasOwnItemForm in temporary_name.h) is touched: a temporary is removed (a
// folder with its tree, through descriptors, never following a link nor leaving
// its mount: tree_removal.h); a set-aside item (in a holder folder, or under a
// name of that form) gets its name back, or goes to the trash recorded under
// that name when the name is taken; a holder folder is removed once empty; an
// item a kill left under two names on its way into a trash keeps its name in
// the trash alone, while both names hold it and the trash has its record.
//
// "Still stands": an item is proven its run's by its exact recorded name,
// which carries the run's tag (CarriesRunTag in temporary_name.h), and its
// recorded type; a set-aside item by standing in a holder so named, or under
// such a name, from where it only gets its name back, replacing nothing; a
// holder by being a folder, removed only empty. Device and inode numbers never
// prove an item (a disk hands a freed number to the next item, numbers items
// anew at each mount, or gives a block device's number to whichever stick is in
// its slot): they only stand in for the type in older records, which kept none.
// Any other item at a recorded name of the program's form (an older run's
// untagged names among them) stays, and so does its entry, named in the result
// (SweptRuns::unproven) for the caller to tell the user; so does a holder that
// holds what no entry names.
//
// An entry is done without a word only when its item is gone: its folder
// answers and the name is free, or its folder is gone from a disk that is
// there (its path leads nowhere, or to something else, and the nearest folder
// of that path that stands lies on the disk the folder lay on), or the record
// is spoilt, or its folder lies inside a folder of its run's that the same
// clearing removed whole or found gone (a staging folder's temporaries), even
// once the clearing is asked to stop: a folder is entered in its run's record
// before anything in it, so the clearing meets it first.
// It waits, untouched and named (SweptRuns::waiting), while the disk
// its folder lay on is away: the path leads nowhere on another disk (a mount
// folder the desktop removed), the folder was the top of its disk and is now a
// folder of the disk above (the mount point left bare), or the folder does not
// answer (closed to this user, an I/O error, a lookup that fails with anything
// but "no such entry"); a set-aside item's holder waits with it. The start
// that sees the disk again puts the item back or clears it. Entries of older
// records, which do not say where their folder lay, are told by their item's
// own device. A disk is told by its file system's UUID where its entry
// recorded one (disk_uuid.h): a folder that answers on a disk with another
// UUID, or none, or a path that leads nowhere on such a disk, is another stick
// at the mount folder or in the slot (or the stick reformatted), whatever its
// device number, and the entry waits for its own, named apart where its folder
// answers there (SweptRuns::onAnotherDisk); where the system lists no UUID at
// all, the device number tells. A temporary recorded just before it was made,
// whose run was killed before its device and inode were written, is removed
// only when its name holds what the run made at that instant: an empty file
// (no other name), an empty folder or a link, changed last within seconds of
// the recorded time; anything else there stays, named as unproven; so does a holder folder that
// is not empty. The record file goes when nothing of it is left to do; else it
// keeps only the items that failed (SweptRuns::failures), were not proven or
// wait for their disk, for a later run, and is not written while nothing of it
// is done. Lines cut short or spoilt are passed over and counted.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/disk_uuid.h"

namespace zentrova::platform {

struct SweptRuns {
  int records = 0;                    // records of runs that were over, cleared
  int alive = 0;                      // records left alone: their run holds its lock
  int removed = 0;                    // temporaries removed
  int restored = 0;                   // set-aside items given their name back
  int trashed = 0;                    // set-aside items sent to the trash under their own name
  int unlinked = 0;                   // items left under two names, given their trash name alone
  int foreign = 0;                    // items left alone: not named as the program names its own
  int dropped = 0;                    // record lines passed over
  std::vector<std::string> failures;  // items kept in their record for a later run, and why
  // The paths of items left alone and kept in their record: not proven what a
  // run made in the instant it recorded.
  std::vector<std::string> unproven;
  // The paths of items kept in their record because their folder does not
  // answer, or answers on another disk: they wait for a start that sees their
  // disk again.
  std::vector<std::string> waiting;
  // Of those, the paths of items whose folder answers on another disk than
  // the one their run recorded (another UUID, or none): a stick reformatted, or
  // another in its place.
  std::vector<std::string> onAnotherDisk;
};

// Clears the records of runs that are over in the open run records folder
// `folderFd`. Once `stop` (when given) is set, the clearing ends at its next
// item, also inside a folder's tree: what is not done stays in its record, and
// the records not taken up stay whole, for a later run. `diskUuidLinks` is the
// folder of UUID links that tells the disks (disk_uuid.h).
SweptRuns SweepRunRecordsAt(int folderFd, const std::atomic<bool>* stop = nullptr,
                            const std::filesystem::path& diskUuidLinks = kDiskUuidLinks);

// The same for this user's run records folder (RunRecordFolder in run_record.h):
// what each program calls once as it starts.
SweptRuns ClearFinishedRuns(const std::atomic<bool>* stop = nullptr,
                            const std::filesystem::path& diskUuidLinks = kDiskUuidLinks);

// ClearFinishedRuns on a thread of its own, from the object's making: how a
// program with a window clears as it starts, its interface never waiting for
// a large leftover to go. The object's end asks the clearing to stop at its
// next item, and waits for it.
class FinishedRunsClearing {
 public:
  explicit FinishedRunsClearing(std::filesystem::path diskUuidLinks = kDiskUuidLinks);
  ~FinishedRunsClearing();
  FinishedRunsClearing(const FinishedRunsClearing&) = delete;
  FinishedRunsClearing& operator=(const FinishedRunsClearing&) = delete;

  // Waits until the clearing has ended; what it did.
  const SweptRuns& Wait();
  // True once the clearing has ended: Wait then returns at once.
  bool Ended() const { return ended_.load(std::memory_order_acquire); }

 private:
  std::atomic<bool> stop_{false};
  std::atomic<bool> ended_{false};
  SweptRuns swept_;
  std::thread thread_;
};

// The temporaries that the records of this user's list as pending, the runs
// alive or not: the program's own files, never a user's.
class RecordedTemporaries {
 public:
  // Reads them from this user's run records folder.
  static RecordedTemporaries Read();

  bool empty() const { return listed_.empty(); }
  // True when `item` is one of them: the recorded name, in the recorded folder
  // (the same device and inode), holding the recorded device and inode.
  bool Lists(const std::filesystem::path& item) const;

 private:
  struct Listed {
    uint64_t folderDevice;
    uint64_t folderInode;
    std::string name;
    uint64_t device;
    uint64_t inode;
  };
  std::vector<Listed> listed_;
};

}  // namespace zentrova::platform
