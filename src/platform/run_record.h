#pragma once
// This run's record of what it makes that is not yet in its place: temporaries
// (files being written, copies not yet put in place, the program's own work
// folders) and a user's items it sets aside under another name. Each item is
// known by its device and inode, its folder's path and its name; a set-aside
// item also by the path it must get back. Its entry also says on what disk its
// folder lay: the device number, and the file system's UUID where the system
// lists one (disk_uuid.h).
//
// The record is one file per run in the run records folder (RunRecordFolder),
// locked (flock) for the run's whole life: a later run clears what it lists only
// once that lock is free, so a run that is alive, in any pid namespace, is never
// taken for a dead one (run_record_sweep.h). A temporary is entered before it is
// made, by the name it is about to get and the time (RecordMakingAt), and gets its
// device and inode once made (RecordedItem::Made): no instant leaves one that
// nothing names. A set-aside item is entered before it is moved. An entry is
// marked done when the item took its place or went. The file goes at a normal
// exit when nothing is pending. A temporary is written into only once its
// identity is in the record: when its line cannot be written (a full disk),
// the item is not made, or, made, goes at once, and its work fails
// (RecordedItem::error).
//
// The record opens at the first item this process records. The records of
// runs that are over are cleared by each program once as it starts, and before
// work that meets what a killed run left (ClearFinishedRuns, run_record_sweep.h),
// never by a record on its way. A record that cannot be kept at all (no state
// folder, or none this user may write) leaves items unrecorded: the run goes
// on, and what it leaves after a kill then stays where it is. A process made by
// fork keeps a record of its own.
#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace zentrova::platform {

// An item in this run's record. Done() (or the handle going) marks it done:
// call it, or let the handle go, only once the item took its place or is gone.
class [[nodiscard]] RecordedItem {
 public:
  RecordedItem() = default;
  ~RecordedItem() { Done(); }
  RecordedItem(RecordedItem&& other) noexcept;
  RecordedItem& operator=(RecordedItem&& other) noexcept;
  RecordedItem(const RecordedItem&) = delete;
  RecordedItem& operator=(const RecordedItem&) = delete;

  void Done();
  // Lets the handle go with the entry still pending: for an item made that
  // could be neither identified nor removed. The record then outlives the run,
  // and a later start clears the item only when it is what this run made then.
  void LeaveForALaterStart();
  // For an item entered before it was made (RecordMakingAt): it was made, and
  // `st` (its fstat, or lstat) gives the entry its device and inode. False when
  // the record could not take them (error() says why): the caller removes the
  // item, by that identity, before writing anything into it, and fails.
  [[nodiscard]] bool Made(const struct stat& st);
  // False when the item could not be recorded (or is done).
  bool recorded() const { return id_ != 0; }
  // Why this run's record could not take the item's line (ENOSPC for a full
  // disk), 0 when it did or when no record is kept at all. Not 0 on entering:
  // the item is not to be made, and its work fails.
  int error() const { return error_; }

 private:
  friend RecordedItem MakeRecordedItem(uint64_t id, int error);
  uint64_t id_ = 0;
  pid_t owner_ = 0;  // the process whose record holds the entry
  int error_ = 0;
};

// Records that this run is about to make the temporary `name` inside the open
// folder `folderFd`: call it just before the exclusive create (O_EXCL, mkdir),
// then Made() on the handle once the create succeeded, or Done() (or let the
// handle go) when it failed. Killed in between, a later run clears the item only
// when it is what the run made at that instant (run_record_sweep.h).
RecordedItem RecordMakingAt(int folderFd, const std::string& name);
// The same for the item at `item`.
RecordedItem RecordMaking(const std::filesystem::path& item);
// The same for the folder `folder` this run is about to make to hold set-aside
// items: cleared only once it is empty.
RecordedItem RecordHolderMaking(const std::filesystem::path& folder);
// Records the nameless file `st` describes (nameless_file.h) as the temporary it
// becomes once it gets the name `name` inside `folderFd`: call it before the link.
RecordedItem RecordNamingAt(int folderFd, const std::string& name, const struct stat& st);
// Records that the user's item at `item` is about to be moved to `aside`: call
// it before the move. After a kill it gets `item` back, or goes to the trash
// recorded as `item` when that name is taken.
RecordedItem RecordSetAside(const std::filesystem::path& item, const std::filesystem::path& aside);
// Records that the item `from` of the open folder `fromFd` is about to get the
// second name `to` of `toFd` by a link, on its way to losing `from` (a rename
// where the file system has no never-replacing one): call it before the link.
// After a kill that left the item under both names, it keeps `to` alone.
RecordedItem RecordLinked(int fromFd, const std::string& from, int toFd, const std::string& to);

// How the record files in the run records folder are named: "<pid>-<tag>.run".
inline constexpr char kRunRecordSuffix[] = ".run";

// The folder of the run records: $XDG_STATE_HOME/zentrova, else
// ~/.local/state/zentrova. Empty when neither can be told.
std::filesystem::path RunRecordFolder();

// Opens the run records folder `folder`, made as needed (0700): a real folder of
// this user's, never reached through a link at its last step; -1 otherwise.
int OpenRunRecordFolder(const std::filesystem::path& folder);

namespace test_seam {

// For tests only: called with the name of a temporary this run has just made,
// before its device and inode reach the record; a test kills the run there.
// The hook records nothing itself.
extern void (*beforeTemporaryIdentified)(const std::string& name);
// For tests only: asked with each line before it is written into this run's
// record; an error number other than 0 refuses the line as a full disk does.
extern int (*recordLineRefused)(const std::string& line);
// For tests only: the folder of UUID links the record reads in place of the
// system's (kDiskUuidLinks in disk_uuid.h) when not null.
extern const char* diskUuidLinks;

}  // namespace test_seam

}  // namespace zentrova::platform
