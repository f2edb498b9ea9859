#pragma once
// The one tree copier: how a file or a folder with all it holds is copied, by
// descriptor, links carried as links and never followed, permissions and
// modification times kept (as mv keeps them). Its rules (CopyRules) say whether
// the copy is compared with its source and made durable.
//
// On the road of a removal for good (how an item reaches a trash on another file
// system, and how it comes back from one) the copy is written, compared byte by
// byte with its source and made durable (fsync of every file and folder it made)
// before anything of the source is removed; then only what was copied is removed,
// entry by entry and by descriptor, so a file added to the item or changed in it
// while it was copied stays where it is. Killed midway, the source is whole until
// the removal starts; from then on each entry is in the source or, synced, in the
// copy.
//
// A move across file systems compares its copy but leaves it to the system's
// writeback, as mv does: its source keeps its bytes in the trash. A folder copy
// neither compares nor syncs, as cp does.
#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/file_identity.h"
#include "platform/platform_result.h"
#include "platform/run_record.h"

namespace zentrova::platform {

// One item named `name` inside the open folder `folderFd` (which the caller keeps
// open), shown in messages as `shown`.
struct ItemAt {
  int folderFd;
  std::string name;
  std::filesystem::path shown;
};

// What a checked copy read: each file, folder and link of the source by its path
// inside the item ("" for the item itself), as it was when it was copied; and
// the item the copy made.
class CopiedItems {
 public:
  void Note(const std::string& inside, const struct stat& st);
  // True when `now` is the entry noted at `inside`: the same kind, device and
  // inode, and for a file or a link the same size and modification time too.
  [[nodiscard]] bool Unchanged(const std::string& inside, const struct stat& now) const;
  size_t size() const { return items_.size(); }

  // The copy's own item, known by its device and inode once it is made.
  void Made(const struct stat& st) { made_ = st; }
  // True while `name` in `folderFd` holds the item the copy made.
  [[nodiscard]] bool MadeIsAt(int folderFd, const std::string& name) const;

 private:
  std::unordered_map<std::string, FileIdentity> items_;
  std::optional<struct stat> made_;
};

// How a checked copy is made; the defaults are those of a removal for good.
struct CopyRules {
  // Every file and folder of the copy synced as it is made. Only a removal for
  // good depends on it; a copy whose source stays, in place or in the trash, is
  // left to the system's writeback as cp leaves it.
  bool sync = true;
  // The copy compared with its source (every file's bytes, every link's text,
  // and in every folder the same entries, none more or fewer on either side)
  // before it counts as written.
  bool compare = true;
};

// The failure of a copy that meets `item`, which is no file, folder or link
// (`st` is what it is): only those hold what a user keeps.
PlatformResult NotCarried(const std::filesystem::path& item, const struct stat& st);

// Writes a copy of `source` (a file, a folder with all it holds, or a link,
// carried as a link and never followed) as the new item `copy`, keeping
// permissions and modification times; by `rules`, every file and folder of the
// copy synced as it is made, then the copy compared with the source. The folder
// that holds the copy is the caller's to sync once the copy has its last name.
// `copied` learns what was copied and what the copy made. On failure the copy's
// own item is removed (what another put at its name meanwhile stays) and the
// source is untouched. With `record`, the copy is a temporary of this run's
// record from just before it is made; the caller marks it done once the copy took
// its name or went.
PlatformResult WriteCheckedCopy(const ItemAt& source, const ItemAt& copy, CopiedItems& copied,
                                RecordedItem* record = nullptr, const CopyRules& rules = {});

// Removes for good what `copied` lists of `source`: an entry goes only while it is
// unchanged (CopiedItems::Unchanged), a folder only once empty; links are removed,
// never followed. Anything added or changed since the copy stays, with the
// folders that hold it, and the result then fails naming what stayed: the item
// is not removed whole. An entry already gone is no failure. `removedAny`, when
// given, learns whether any entry went.
PlatformResult RemoveCopiedSource(const ItemAt& source, const CopiedItems& copied, bool* removedAny = nullptr);

// Removes for good a copy WriteCheckedCopy made, whole (its read-only folders
// made writable first); what cannot go stays.
void RemoveOwnCopy(const ItemAt& copy);

// The same, only while `copy` still holds the item that copy made (`copied`
// knows it): what another put at that name meanwhile stays.
void RemoveMadeCopy(const ItemAt& copy, const CopiedItems& copied);

}  // namespace zentrova::platform

namespace zentrova::platform::test_seam {

// For tests only: nothing outside the process can reach the instants between a
// checked copy's writing and its comparison, or between its sync and the removal
// of its source; a test sets these hooks to spoil the copy, or to change the
// source, there.
extern void (*beforeCheckedCopyCompared)(const ItemAt& copy);
extern void (*beforeCopiedSourceRemoved)(const ItemAt& source);

}  // namespace zentrova::platform::test_seam
