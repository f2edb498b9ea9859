#pragma once
// ZipWriter: a zip archive under construction. Files are added by path or
// wildcard (FileAdd) and read only when the archive is written (WriteZip), each
// streamed through raw deflate into the archive, never held whole.
//
// Entry names are UTF-8 with general-purpose flag bit 11 when they are not plain
// ASCII, and always use "/" separators; an empty file is a stored entry of size 0;
// modification times are held to the range MS-DOS dates can say; ZIP64 records
// are written where a size, an offset or the entry count needs them. The archive
// is written with no name (or, where the disk cannot, under a temporary name) and
// takes its name at the end, so a failed run leaves the old archive as it was.
#include <atomic>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/atomic_file.h"
#include "zip/zip_file.h"

namespace zentrova::zip {

// How FileAdd names an entry.
enum PathChoice : int {
  kBareName = 0,           // the file's own name (also any value but 1 and 2)
  kWholePath = 1,          // the absolute path, without its leading "/"
  kRelativeToCurrent = 2,  // the path below the current folder, else the whole path
};

class ZipWriter {
 public:
  // `level` is zlib's deflate level (1..9); 6 is zlib's and Info-ZIP's default.
  explicit ZipWriter(int level = 6);

  int64_t FileCount() const { return static_cast<int64_t>(entries_.size()); }
  const std::string& Comment() const { return comment_; }
  // At most 65,535 bytes are kept, all the end record can hold.
  void SetComment(std::string_view comment);

  // "" or 0 for an Index outside 1..FileCount.
  std::string FileName(int64_t Index) const;
  uint64_t SizeCompressed(int64_t Index) const;
  uint64_t SizeUncompressed(int64_t Index) const;
  // Removes entry Index; false (nothing changed) outside 1..FileCount.
  [[nodiscard]] bool FileDel(int64_t Index);

  // Adds the file that FilePath names, or, when its last part holds wildcards,
  // every file of its folder that matches (names compared without regard to case,
  // "*.*" matching every name, in name order). With RecurseDirectories the same
  // last part is looked for in every folder below, depth first, each folder's own
  // files before its subfolders; a folder reached twice through links is walked
  // once. Only regular files are taken. Returns how many were added.
  int64_t FileAdd(std::string_view FilePath, int PathChoice, bool RecurseDirectories = false);

  // Writes the archive. An existing file of that name is replaced only with
  // Overwrite, and only once the new archive is complete; one with other bytes
  // goes to the trash first (KeptOld says so). False with LastError() on any
  // failure (a source that cannot be read fails the whole archive; an old
  // archive that cannot be kept in the trash fails it too, and stays). The bytes
  // are synced before the archive takes its name only with kSyncOnCommit.
  [[nodiscard]] bool WriteZip(std::string_view FilePath, bool Overwrite = false,
                              platform::Durability durability = platform::Durability::kLeftToSystem);

  // Once `asked` (when given) is set, WriteZip stops between two pieces of its
  // files and writes no archive: the old one stays as it was, and nothing of
  // the new one is left. LastError() is then kStoppedError.
  void StopWhen(const std::atomic<bool>* asked) { stopAsked_ = asked; }

  const std::string& LastError() const { return lastError_; }
  // True when the last WriteZip sent a different old archive to the trash.
  bool KeptOld() const { return keptOld_; }
  // What the last WriteZip has to tell beside a written archive (the trash's
  // note, a folder that could not be synced); empty when nothing.
  const std::string& Note() const { return note_; }
  const std::vector<ZipFile>& Entries() const { return entries_; }

 private:
  int64_t AddFromFolder(const std::filesystem::path& folder, const std::string& leaf, int pathChoice, bool recurse,
                        std::set<std::pair<uint64_t, uint64_t>>& visited);
  int64_t AddFileEntry(const std::filesystem::path& path, int pathChoice);

  int level_;
  std::vector<ZipFile> entries_;
  std::string comment_;
  std::string lastError_;
  bool keptOld_ = false;
  std::string note_;
  const std::atomic<bool>* stopAsked_ = nullptr;
};

// The stored name of `path` for a PathChoice; `currentFolder` is the folder
// relative paths start from. The result is valid UTF-8 (bytes that are not are
// read as Windows-1252) and has "/" separators and no leading "/".
std::string StoredName(const std::filesystem::path& path, int pathChoice, const std::filesystem::path& currentFolder);

}  // namespace zentrova::zip
