#pragma once
// Whole-file writes that never leave a half-written file: the bytes go to a
// temporary file in the target's folder (or a file with no name yet), which takes
// the target's name only when everything was written. A failed or abandoned
// write leaves the old file; a kill before the file takes its name leaves the
// old file, after it the new one (synced first only with
// Durability::kSyncOnCommit).
#include <sys/stat.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform_result.h"
#include "platform/regular_file.h"  // the whole-file reads beside the whole-file writes
#include "platform/run_record.h"
#include "platform/temporary_name.h"

namespace zentrova::platform {

// What becomes of the file a write replaces. The program's own files (settings,
// index, logs, pages it made) are simply replaced; a user's file that is written
// over (a copy, an unzipped entry, a download) goes to the trash when its bytes
// differ, and the new file takes its name never replacing anything, not even a
// file put there at the last moment (PutItemInPlaceAt in put_in_place_at.h).
enum class OldFile { kReplace, kKeepInTrash };

// When the written bytes reach the disk.
enum class Durability {
  // Synced before the file takes its name, and its folder synced after: a file
  // that replaces another for good (the program's own settings and index) must
  // outlive a crash, or the old one would be lost with it.
  kSyncOnCommit,
  // Left to the system's writeback, as cp and unzip leave what they write: a
  // task's copies, extracted entries and archives (what they replace is in the
  // trash), and files the next run makes again (pages). Killed or crashed
  // before the writeback, such a file may be empty or missing, never the old
  // one lost.
  kLeftToSystem,
};

struct WriteOptions {
  unsigned mode = 0666;  // of a new file, before the umask; a replaced regular file passes its own on
  OldFile old = OldFile::kReplace;
  Durability durability = Durability::kSyncOnCommit;
  // A target that does not exist yet is written as a nameless file of its
  // folder that is given the target's name once whole (no temporary name, no
  // rename). Where the folder's file system cannot, a temporary name is used.
  bool namelessWhenNew = false;
  // With namelessWhenNew and OldFile::kKeepInTrash, a target that exists is
  // written nameless too: the old one goes to the trash only as the whole new
  // file takes its name, and a kill before leaves nothing at all.
  bool namelessOverOld = false;
  TemporaryKind kind = TemporaryKind::kTmp;  // of the temporary's name
};

// Writes one file whole: the bytes go to a temporary file beside the target
// (TemporaryName, created exclusively, never through a link, and in this run's
// record from just before it is made until it took its name or went), which
// takes the target's name only when everything was written. A failed or
// abandoned write leaves the old file as it was; a killed one leaves its
// temporary for a later run to clear (run_record.h). A file written without a
// name leaves nothing.
class AtomicFileWriter {
 public:
  // Creates the temporary file at once; check ok() before writing. `mode` is the
  // permission of a new file before the umask; a file that exists keeps its own.
  explicit AtomicFileWriter(std::filesystem::path target, unsigned mode = 0666, OldFile old = OldFile::kReplace);
  AtomicFileWriter(std::filesystem::path target, const WriteOptions& options);
  // The file `name` (a plain name) inside the open folder `folderFd`, which the
  // caller keeps open until Commit or Abandon: no link on the way is followed.
  // `shown` names the file in messages.
  AtomicFileWriter(int folderFd, std::string name, const WriteOptions& options, std::filesystem::path shown);
  ~AtomicFileWriter();  // abandons the temporary file unless Commit succeeded
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // False once anything failed: later writes do nothing, and Commit reports it.
  bool ok() const { return fd_ >= 0 && error_.empty(); }
  // The first failure, as text for the user; empty while all is well.
  const std::string& error() const { return error_; }
  // The same first failure as a kind with its values.
  const PlatformFailure& failure() const { return failure_; }
  // The error number of the first failure, 0 when it has none.
  int errorNumber() const { return errno_; }

  void Write(std::string_view bytes);
  void Write(const void* data, size_t size);
  // Bytes written so far: the offset of the next byte.
  uint64_t Position() const { return flushed_ + buffer_.size(); }
  // Overwrites bytes already written, from `offset` on; false when they were not.
  [[nodiscard]] bool Patch(uint64_t offset, std::string_view bytes);
  // The file's modification time, set at Commit.
  void SetModificationTime(std::time_t mtime) { mtime_ = mtime; }

  // Flushes and gives the file the target's name; a failure keeps the old file
  // and always says why (error() says the same). Once the file stands under its
  // name the result is a success: with kKeepInTrash its keptOld says the old file
  // went to the trash, and its note carries what the trash said and, with
  // kSyncOnCommit, a folder that could not be synced after. A nameless file is
  // linked under the target's name with no temporary name at any moment, so a
  // kill leaves nothing behind. A disk that keeps no permissions leaves the file
  // with its own.
  PlatformResult Commit();
  // The first half of Commit: every byte written out (and synced with
  // kSyncOnCommit), so a full disk fails here, while the file has no name of
  // the target's yet; nothing may be written after. For a caller that must do
  // one more thing before the file takes its name: Commit then only names it.
  // A failure abandons the file as Commit's does.
  PlatformResult Finish();
  // Drops the temporary file; the target stays as it was.
  void Abandon();

  const std::filesystem::path& target() const { return shown_; }

 private:
  void Create();
  bool CreateNameless();
  bool Flush();
  bool LinkNameless();
  bool MakeDurable();
  PlatformResult GiveName();
  void Fail(FailureKind what, std::string path, int err);
  void Fail(const PlatformResult& failed);
  PlatformResult Failed() const;

  std::filesystem::path shown_;  // the target's path, for messages
  WriteOptions options_;
  int at_ = -1;         // the folder the names below are in
  bool ownAt_ = false;  // `at_` was opened here
  std::string name_;
  std::string temp_;     // empty while the file has no name (nameless) or none is left
  RecordedItem record_;  // `temp_` in this run's record
  int fd_ = -1;
  struct stat made_ {};  // the file written, known by its device and inode
  bool nameless_ = false;
  bool finished_ = false;  // Finish succeeded: only the name is left to give
  std::time_t mtime_ = -1;
  uint64_t flushed_ = 0;  // bytes already in the file
  std::string buffer_;
  std::string error_;
  PlatformFailure failure_;
  int errno_ = 0;
};

// Writes `bytes` as the whole content of `target`.
PlatformResult WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes, unsigned mode = 0666,
                                   OldFile old = OldFile::kReplace);

namespace test_seam {

// For tests only: the steps at which a test may act between two steps of the
// writer, as another program could, on the name its file holds.
enum class WriterStep {
  kNamelessLinked,  // the nameless file holds `name` (the target's or a temporary), before its close
  kAbandoning,      // before the temporary `name` is removed
};
extern void (*atWriterStep)(WriterStep step, int folderFd, const std::string& name);

inline void ReachWriterStep(WriterStep step, int folderFd, const std::string& name) {
  if (atWriterStep) atWriterStep(step, folderFd, name);
}

}  // namespace test_seam

}  // namespace zentrova::platform
