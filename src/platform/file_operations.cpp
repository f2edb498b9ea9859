#include "file_operations.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "platform/atomic_file.h"
#include "platform/checked_copy.h"
#include "platform/file_identity.h"
#include "platform/link_text.h"
#include "platform/nameless_file.h"
#include "platform/one_item.h"
#include "platform/owned_fd.h"
#include "platform/put_in_place_at.h"
#include "platform/recorded_file.h"
#include "platform/regular_file.h"
#include "platform/run_record.h"
#include "platform/temporary_name.h"

namespace zentrova::platform {

namespace fs = std::filesystem;

namespace {

bool Stat(const fs::path& p, struct stat& st) { return ::lstat(p.c_str(), &st) == 0; }

bool IsFolder(const fs::path& p) {
  struct stat st {};
  return Stat(p, st) && S_ISDIR(st.st_mode);
}

fs::path FolderOf(const fs::path& p) { return p.parent_path().empty() ? fs::path(".") : p.parent_path(); }

// A name beside `target` for a copy in progress; the caller creates it
// exclusively and records it.
fs::path PartName(const fs::path& target) {
  return FolderOf(target) / TemporaryName(target.filename().string(), TemporaryKind::kPart);
}

// Copies the rest of the open file `in` (from `source`) into the new file `out`,
// `name` inside `folderFd`, and closes it; `made` learns what it is. On failure
// it is removed, only while the name still holds it.
PlatformResult FillCopyFile(int in, OwnedFd out, int folderFd, const std::string& name, const fs::path& source,
                            struct stat& made) {
  bool copied = ::fstat(out.get(), &made) == 0 && CopyOpenFileBytes(in, out.get());
  int err = errno;
  if (::close(out.Release()) != 0 && copied) {
    copied = false;
    err = errno;
  }
  if (copied) return PlatformResult::Success();
  (void)RemoveOwnFileAt(folderFd, name, made);
  return ErrnoFailure(FailureKind::Copy, source.string(), err);
}

// The text of the link at `link`, as written (never resolved).
std::optional<std::string> LinkText(const fs::path& link) { return LinkTextAt(AT_FDCWD, link.string()); }

// Why `source` (`st` says what it is) cannot be copied or moved to `target`:
// the target is the source itself, or a folder's target lies inside it.
std::optional<PlatformResult> OntoOrIntoItself(const fs::path& source, const struct stat& st, const fs::path& target,
                                               bool move) {
  if (IsOneItem(source, target)) {
    return KindFailure(move ? FailureKind::MoveOntoItself : FailureKind::CopyOntoItself, source.string());
  }
  if (S_ISDIR(st.st_mode) && LiesInsideFolder(target, source)) {
    return KindFailure(move ? FailureKind::MoveIntoItself : FailureKind::CopyIntoItself, source.string());
  }
  return std::nullopt;
}

// `path` as a name inside its open folder; no folder (errno set) when that
// cannot be opened.
struct PathInFolder {
  OwnedFd folder;
  NameInFolder at;
};

PathInFolder OpenFolderOf(fs::path path) {
  if (!path.has_filename()) path = path.parent_path();  // "a/b/" names b
  PathInFolder opened{OwnedFd(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)), {}};
  opened.at = {opened.folder.get(), path.filename().string(), path};
  return opened;
}

PlatformResult CopyInto(const fs::path& source, const fs::path& target, bool folder);

// Copies the regular file `source` to `target` as a file with no name in the
// target's folder (nameless_file.h), which then takes its name by the one
// put-in-place: a killed copy leaves nothing, and needs no record. Nothing
// (and nothing done) where that folder cannot make and name such a file.
std::optional<PlatformResult> CopyFileNameless(const fs::path& source, const NameInFolder& target, Placement* placed) {
  struct stat st {};
  OwnedFd in(OpenRegularFile(source, &st));
  if (!in) return ErrnoFailure(FailureKind::Read, source.string(), errno);
  OwnedFd out(OpenNamelessFileAt(target.folderFd, st.st_mode & 07777));
  if (!out) return std::nullopt;
  if (!CopyOpenFileBytes(in.get(), out.get())) return ErrnoFailure(FailureKind::Copy, source.string(), errno);
  // A write error its close reports late takes back what the put-in-place did.
  return PutNamelessFileInPlaceAt(std::move(out), target, placed);
}

// The named road of a file copy: written beside the target under a recorded
// part name (the first that no file holds: a user's file may carry one), then
// put in place.
PlatformResult CopyFileNamed(const fs::path& source, const NameInFolder& target, Placement* placed) {
  struct stat st {};
  OwnedFd in(OpenRegularFile(source, &st));
  if (!in) return ErrnoFailure(FailureKind::Read, source.string(), errno);
  RecordedFile file = MakeRecordedFileAt(target.folderFd, target.name, TemporaryKind::kPart, st.st_mode & 07777);
  if (!file.fd) {
    return file.notRecorded ? KindFailure(FailureKind::TemporaryNotRecorded, target.shown.string(), file.err)
                            : ErrnoFailure(FailureKind::WriteInto, FolderOf(target.shown).string(), file.err);
  }
  const std::string& part = file.name;
  struct stat& made = file.made;
  if (PlatformResult copied = FillCopyFile(in.get(), std::move(file.fd), target.folderFd, part, source, made);
      !copied) {
    return copied;
  }
  PlatformResult named = PutItemInPlaceAt({target.folderFd, part, {}}, target, placed);
  if (!named) (void)RemoveOwnFileAt(target.folderFd, part, made);  // the failure is what counts
  return named;
}

// A link merged into a folder: made at its name, never replacing; a link of
// the same text stays, anything else of that name goes to the trash first.
PlatformResult MergeLink(const fs::path& link, const fs::path& target) {
  std::optional<std::string> text = LinkText(link);
  if (!text) return ErrnoFailure(FailureKind::ReadLink, link.string(), errno);
  PathInFolder to = OpenFolderOf(target);
  if (!to.folder) return ErrnoFailure(FailureKind::WriteInto, FolderOf(target).string(), errno);
  return PutNewLinkInPlaceAt(*text, to.at);
}

// One item of a folder merged into the folder `target` stands in.
PlatformResult MergeEntry(const fs::path& from, const fs::path& to) {
  struct stat st {};
  if (!Stat(from, st)) return ErrnoFailure(FailureKind::Read, from.string(), errno);
  if (S_ISLNK(st.st_mode)) return MergeLink(from, to);
  if (S_ISDIR(st.st_mode) || S_ISREG(st.st_mode)) return CopyInto(from, to, S_ISDIR(st.st_mode));
  return NotCarried(from, st);
}

// A folder copied onto a folder that exists: merged, item by item.
PlatformResult MergeTree(const fs::path& source, const fs::path& target) {
  std::error_code ec;
  bool keptOld = false;
  for (fs::directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) {
    PlatformResult copied = MergeEntry(it->path(), target / it->path().filename());
    if (!copied) return copied;
    keptOld = keptOld || copied.keptOld;
  }
  if (ec) return ErrnoFailure(FailureKind::Read, source.string(), ec.value());
  PlatformResult done;
  done.keptOld = keptOld;
  return done;
}

// Copies the file or folder `source` by the checked copy under `rules`, as a
// part beside `target` that is in this run's record until it took its name or
// went, then puts it in place. A failure removes the part only while its name
// holds what this copy made.
PlatformResult PlaceCheckedCopy(const fs::path& source, const fs::path& target, const CopyRules& rules) {
  PathInFolder from = OpenFolderOf(source);
  if (!from.folder) return ErrnoFailure(FailureKind::Read, source.string(), errno);
  PathInFolder to = OpenFolderOf(target);
  if (!to.folder) return ErrnoFailure(FailureKind::WriteInto, FolderOf(target).string(), errno);
  const fs::path partPath = PartName(to.at.shown);
  const ItemAt part{to.folder.get(), partPath.filename().string(), partPath};
  CopiedItems copied;
  RecordedItem record;
  PlatformResult placed = WriteCheckedCopy({from.folder.get(), from.at.name, source}, part, copied, &record, rules);
  if (!placed) return placed;
  placed = PutItemInPlaceAt({part.folderFd, part.name, part.shown}, to.at);
  if (!placed) RemoveMadeCopy(part, copied);  // the failure is what counts
  return placed;
}

// `folder` says what `source` is, as its caller found it.
PlatformResult CopyInto(const fs::path& source, const fs::path& target, bool folder) {
  if (folder) {
    if (IsFolder(target)) return MergeTree(source, target);
    return PlaceCheckedCopy(source, target, {.sync = false, .compare = false});  // as cp leaves its copies
  }
  PathInFolder to = OpenFolderOf(target);
  if (!to.folder) return ErrnoFailure(FailureKind::WriteInto, FolderOf(target).string(), errno);
  return CopyFileInto(source, to.at);
}

// The copy a move across file systems leaves at `target`: written, compared
// with its source, then put in place. Unsynced: the source keeps its bytes in
// the trash.
PlatformResult PlaceComparedCopy(const fs::path& source, const fs::path& target) {
  return PlaceCheckedCopy(source, target, {.sync = false, .compare = true});
}

// A move across mounts of the item `source` (`st` says what it is), once seen
// not to be moved onto or into itself: a compared copy at `target`, then the
// source to the trash.
PlatformResult MoveByComparedCopy(const fs::path& source, const struct stat& st, const fs::path& target) {
  PlatformResult placed = S_ISLNK(st.st_mode) ? MergeLink(source, target)  // a link stays a link, as mv keeps it
                                              : PlaceComparedCopy(source, target);
  if (!placed) return placed;
  // The source keeps its bytes in the trash, so it needs no sync of the copy first.
  PlatformResult trashed = MoveToTrash(source);
  if (!trashed) {
    return CarriedFailure(FailureKind::OriginalNotTrashed, source.string(), trashed, target.string());
  }
  if (placed.note.empty()) placed.note = trashed.note;
  return placed;
}

}  // namespace

PlatformResult DeletePermanently(const fs::path& item) {
  if (item.empty()) return KindFailure(FailureKind::DeleteEmptyPath, {});
  std::error_code ec;
  fs::path absolute = fs::absolute(item, ec);
  if (ec || absolute == absolute.root_path() || absolute.relative_path().empty()) {
    return KindFailure(FailureKind::DeleteRefused, item.string());
  }
  fs::remove_all(item, ec);
  if (ec) return ErrnoFailure(FailureKind::Delete, item.string(), ec.value());
  return PlatformResult::Success();
}

PlatformResult PutInPlace(const fs::path& finished, const fs::path& target) {
  PathInFolder from = OpenFolderOf(finished);
  PathInFolder to = OpenFolderOf(target);
  struct stat made {};
  if (!from.folder || ::fstatat(from.folder.get(), from.at.name.c_str(), &made, AT_SYMLINK_NOFOLLOW) != 0) {
    return ErrnoFailure(FailureKind::Write, target.string(), errno);
  }
  PlatformResult placed =
      !to.folder ? ErrnoFailure(FailureKind::Write, target.string(), errno) : PutItemInPlaceAt(from.at, to.at);
  if (placed) return placed;
  // Our own item goes, and only while its name still holds it; the failure is what counts.
  if (S_ISDIR(made.st_mode)) {
    if (UnchangedAt(from.folder.get(), from.at.name, IdentityOf(made))) (void)DeletePermanently(finished);
  } else {
    (void)RemoveOwnFileAt(from.folder.get(), from.at.name, made);
  }
  return placed;
}

PlatformResult ReplaceOwnFile(const fs::path& finished, const fs::path& target) {
  if (IsFolder(target)) return KindFailure(FailureKind::FolderStandsThere, target.string());
  if (::rename(finished.c_str(), target.c_str()) != 0)
    return ErrnoFailure(FailureKind::Replace, target.string(), errno);
  return PlatformResult::Success();
}

PlatformResult CopyItem(const fs::path& source, const fs::path& target) {
  struct stat st {};
  if (!Stat(source, st)) return ErrnoFailure(FailureKind::Copy, source.string(), errno);
  if (std::optional<PlatformResult> refused = OntoOrIntoItself(source, st, target, false)) return *refused;
  return CopyInto(source, target, S_ISDIR(st.st_mode));
}

PlatformResult CopyFileInto(const fs::path& source, const NameInFolder& target, Placement* placed) {
  if (std::optional<PlatformResult> copied = CopyFileNameless(source, target, placed)) return *copied;
  return CopyFileNamed(source, target, placed);
}

PlatformResult MoveItemByCopy(const fs::path& source, const fs::path& target) {
  struct stat st {};
  if (!Stat(source, st)) return ErrnoFailure(FailureKind::Move, source.string(), errno);
  // Its copy would find the source itself at the target, and the source would go.
  if (std::optional<PlatformResult> refused = OntoOrIntoItself(source, st, target, true)) return *refused;
  return MoveByComparedCopy(source, st, target);
}

PlatformResult MoveItem(const fs::path& source, const fs::path& target) {
  struct stat st {};
  if (!Stat(source, st)) return ErrnoFailure(FailureKind::Move, source.string(), errno);
  if (std::optional<PlatformResult> refused = OntoOrIntoItself(source, st, target, true)) return *refused;
  PathInFolder from = OpenFolderOf(source);
  PathInFolder to = OpenFolderOf(target);
  if (!from.folder || !to.folder) return KindFailure(FailureKind::MoveOnto, source.string(), errno, target.string());
  bool crossDevice = false;
  PlatformResult moved = MoveIntoPlaceAt(from.at, to.at, crossDevice);
  return crossDevice ? MoveByComparedCopy(source, st, target) : moved;
}

PlatformResult MoveOwnScratch(const fs::path& own, const fs::path& target) {
  if (::renameat2(AT_FDCWD, own.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
    return PlatformResult::Success();
  }
  PlatformResult copied = CopyItem(own, target);
  if (copied) (void)DeletePermanently(own);  // ours, and still in the pack it came from
  return copied;
}

bool SameFolder(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return fs::is_directory(a, ec) && fs::is_directory(b, ec) && IsOneItem(a, b);
}

bool LiesInsideFolder(const fs::path& inner, const fs::path& folder) {
  std::error_code ec;
  fs::path at = fs::weakly_canonical(inner, ec);
  if (ec) at = inner;
  for (; !at.empty(); at = at.parent_path()) {
    if (IsOneItem(at, folder)) return true;
    if (at == at.parent_path()) break;
  }
  return false;
}

bool SameFileBytes(const fs::path& a, const fs::path& b) {
  int first = OpenRegularFile(a);
  if (first < 0) return false;
  int second = OpenRegularFile(b);
  bool same = second >= 0 && SameOpenFileBytes(first, second);
  ::close(first);
  if (second >= 0) ::close(second);
  return same;
}

}  // namespace zentrova::platform
