#include "platform/checked_copy.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <utility>
#include <vector>

#include "platform/file_sync.h"
#include "platform/folder_listing.h"
#include "platform/link_text.h"
#include "platform/owned_fd.h"
#include "platform/regular_file.h"

namespace zentrova::platform {

namespace fs = std::filesystem;

void (*test_seam::beforeCheckedCopyCompared)(const ItemAt& copy) = nullptr;
void (*test_seam::beforeCopiedSourceRemoved)(const ItemAt& source) = nullptr;

namespace {

constexpr int kOpenFolder = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// The path of `name` inside the item, from the path `folder` of its folder there.
std::string Inside(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + "/" + name;
}

// One end of a copy under way: an entry's folder, its name there, its path
// inside the copied item and its path for messages.
struct SourceEntry {
  int folderFd;
  const std::string& name;
  const std::string& inside;
  const fs::path& shown;
};

// The copy `fd` gets the permissions and times of `st`, where its disk keeps
// them: a FAT stick keeps neither, and a copy there is still whole.
void KeepModeAndTimes(int fd, const struct stat& st) {
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  (void)::fchmod(fd, st.st_mode & 07777);
  (void)::futimens(fd, times);
}

class CheckedCopier {
 public:
  // `record`, when given, holds the copy's own item from before it exists.
  CheckedCopier(CopiedItems& copied, RecordedItem* record, bool sync) : copied_(copied), record_(record), sync_(sync) {}

  // Copies the entry `from` as the new entry `to`, whatever it is.
  PlatformResult Copy(const SourceEntry& from, int toFolder, const std::string& toName) {
    struct stat st {};
    if (::fstatat(from.folderFd, from.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      return ErrnoFailure(FailureKind::Read, from.shown.string(), errno);
    }
    if (S_ISREG(st.st_mode)) return CopyFile(from, toFolder, toName);
    if (S_ISDIR(st.st_mode)) return CopyFolder(from, toFolder, toName);
    if (S_ISLNK(st.st_mode)) return CopyLink(from, st, toFolder, toName);
    return NotCarried(from.shown, st);
  }

 private:
  // The bytes, permissions and times of a regular file, synced by the rules.
  PlatformResult CopyFile(const SourceEntry& from, int toFolder, const std::string& toName) {
    OwnedFd in(OpenRegularFileAt(from.folderFd, from.name));
    struct stat st {};
    if (!in || ::fstat(in.get(), &st) != 0) return ErrnoFailure(FailureKind::Read, from.shown.string(), errno);
    copied_.Note(from.inside, st);  // as it is before a byte is read
    if (std::optional<PlatformResult> refused = Making(from, toFolder, toName)) return *refused;
    int out = ::openat(toFolder, toName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out < 0) return ErrnoFailure(FailureKind::WriteCopyOf, from.shown.string(), errno);
    if (std::optional<PlatformResult> refused = Made(from, toFolder, toName)) {
      ::close(out);
      return *refused;  // the caller removes the copy, by its identity, before a byte is in it
    }
    bool done = CopyOpenFileBytes(in.get(), out);
    if (done) KeepModeAndTimes(out, st);
    FailureKind step = FailureKind::Copy;
    if (done && sync_ && !SyncFile(out)) {
      done = false;
      step = FailureKind::SyncCopyOf;
    }
    int err = errno;
    if (::close(out) != 0 && done) {
      done = false;
      err = errno;
    }
    return done ? PlatformResult::Success() : ErrnoFailure(step, from.shown.string(), err);
  }

  // A folder with all it holds; it gets its permissions and time, and is synced
  // by the rules, once filled.
  PlatformResult CopyFolder(const SourceEntry& from, int toFolder, const std::string& toName) {
    OwnedFd in(::openat(from.folderFd, from.name.c_str(), kOpenFolder));
    struct stat st {};
    if (!in || ::fstat(in.get(), &st) != 0) return ErrnoFailure(FailureKind::Read, from.shown.string(), errno);
    copied_.Note(from.inside, st);
    std::optional<std::vector<std::string>> names = NamesInFolder(in.get());
    if (!names) return ErrnoFailure(FailureKind::Read, from.shown.string(), errno);
    if (std::optional<PlatformResult> refused = Making(from, toFolder, toName)) return *refused;
    if (::mkdirat(toFolder, toName.c_str(), 0700) != 0) {
      return ErrnoFailure(FailureKind::WriteCopyOf, from.shown.string(), errno);
    }
    if (std::optional<PlatformResult> refused = Made(from, toFolder, toName)) return *refused;
    OwnedFd out(::openat(toFolder, toName.c_str(), kOpenFolder));
    if (!out) return ErrnoFailure(FailureKind::WriteCopyOf, from.shown.string(), errno);
    for (const std::string& name : *names) {
      const std::string inside = Inside(from.inside, name);
      const fs::path shown = from.shown / name;
      if (PlatformResult copied = Copy({in.get(), name, inside, shown}, out.get(), name); !copied) return copied;
    }
    KeepModeAndTimes(out.get(), st);
    if (sync_ && !SyncFile(out.get())) return ErrnoFailure(FailureKind::SyncCopyOf, from.shown.string(), errno);
    return PlatformResult::Success();
  }

  // A link as a link, with the same text; its name is made durable with its folder.
  PlatformResult CopyLink(const SourceEntry& from, const struct stat& st, int toFolder, const std::string& toName) {
    std::optional<std::string> text = LinkTextAt(from.folderFd, from.name);
    if (!text) return ErrnoFailure(FailureKind::ReadLink, from.shown.string(), errno);
    copied_.Note(from.inside, st);
    if (std::optional<PlatformResult> refused = Making(from, toFolder, toName)) return *refused;
    if (::symlinkat(text->c_str(), toFolder, toName.c_str()) != 0) {
      return ErrnoFailure(FailureKind::WriteCopyOf, from.shown.string(), errno);
    }
    if (std::optional<PlatformResult> refused = Made(from, toFolder, toName)) return *refused;
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    (void)::utimensat(toFolder, toName.c_str(), times, AT_SYMLINK_NOFOLLOW);  // a link's time is not its content
    return PlatformResult::Success();
  }

  // The copy's own item goes into the record before it is made as `name` in
  // `folderFd`: a kill right after its making never leaves it unnamed. A
  // record that cannot take it refuses the copy.
  std::optional<PlatformResult> Making(const SourceEntry& from, int folderFd, const std::string& name) {
    if (!from.inside.empty() || record_ == nullptr) return std::nullopt;
    *record_ = RecordMakingAt(folderFd, name);
    if (record_->error() == 0) return std::nullopt;
    return NotRecorded(from, record_->error());
  }

  // The copy's own item, just made, is known by its device and inode, in the
  // record too, before anything goes into it; a record that cannot take them
  // refuses the copy, whose caller then removes it by that identity.
  std::optional<PlatformResult> Made(const SourceEntry& from, int folderFd, const std::string& name) {
    if (!from.inside.empty()) return std::nullopt;
    struct stat st {};
    if (::fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      return ErrnoFailure(FailureKind::WriteCopyOf, from.shown.string(), errno);
    }
    copied_.Made(st);
    if (record_ == nullptr || record_->Made(st)) return std::nullopt;
    return NotRecorded(from, record_->error());
  }

  PlatformResult NotRecorded(const SourceEntry& from, int err) const {
    return KindFailure(FailureKind::TemporaryNotRecorded, from.shown.string(), err);
  }

  CopiedItems& copied_;
  RecordedItem* record_;
  const bool sync_;
};

// True when the copy entry `copyName` of `copyFolder` is the same kind of item as
// the source entry and holds the same: a file's bytes, a link's text, and for a
// folder as many entries as the source's, each the same there. `entries` counts
// the entries of the copy seen.
bool SameAsSource(int sourceFolder, const std::string& sourceName, int copyFolder, const std::string& copyName,
                  size_t& entries) {
  struct stat source {
  }, copy{};
  if (::fstatat(sourceFolder, sourceName.c_str(), &source, AT_SYMLINK_NOFOLLOW) != 0 ||
      ::fstatat(copyFolder, copyName.c_str(), &copy, AT_SYMLINK_NOFOLLOW) != 0 ||
      (source.st_mode & S_IFMT) != (copy.st_mode & S_IFMT)) {
    return false;
  }
  ++entries;
  if (S_ISLNK(copy.st_mode)) {
    std::optional<std::string> text = LinkTextAt(sourceFolder, sourceName);
    return text && text == LinkTextAt(copyFolder, copyName);
  }
  if (S_ISREG(copy.st_mode)) {
    OwnedFd a(OpenRegularFileAt(sourceFolder, sourceName));
    OwnedFd b(OpenRegularFileAt(copyFolder, copyName));
    return a && b && SameOpenFileBytes(a.get(), b.get());
  }
  if (!S_ISDIR(copy.st_mode)) return false;
  OwnedFd a(::openat(sourceFolder, sourceName.c_str(), kOpenFolder));
  OwnedFd b(::openat(copyFolder, copyName.c_str(), kOpenFolder));
  std::optional<std::vector<std::string>> names = b ? NamesInFolder(b.get()) : std::nullopt;
  std::optional<std::vector<std::string>> sourceNames = a ? NamesInFolder(a.get()) : std::nullopt;
  if (!names || !sourceNames || sourceNames->size() != names->size()) return false;
  for (const std::string& name : *names) {
    if (!SameAsSource(a.get(), name, b.get(), name, entries)) return false;
  }
  return true;
}

// Entry-by-entry removal by descriptor: an entry goes only when `copied` says it
// is unchanged (every entry, with no `copied`: a copy of our own).
class Remover {
 public:
  explicit Remover(const CopiedItems* copied) : copied_(copied) {}

  void Remove(int folderFd, const std::string& name, const std::string& inside, const fs::path& shown) {
    struct stat st {};
    if (::fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) Failed(FailureKind::Read, shown, errno);
      return;
    }
    if (S_ISDIR(st.st_mode)) {
      RemoveFolder(folderFd, name, inside, shown);
    } else if (!MayGo(inside, st)) {
      kept.push_back(shown);
    } else if (::unlinkat(folderFd, name.c_str(), 0) == 0) {
      ++removed;
    } else if (errno != ENOENT) {
      Failed(FailureKind::Remove, shown, errno);
    }
  }

  std::vector<fs::path> kept;          // what was added or changed since the copy
  std::vector<PlatformResult> errors;  // what could not be removed, and why
  size_t removed = 0;                  // entries removed

 private:
  bool MayGo(const std::string& inside, const struct stat& st) const {
    return copied_ == nullptr || copied_->Unchanged(inside, st);
  }

  void Failed(FailureKind what, const fs::path& shown, int err) {
    errors.push_back(ErrnoFailure(what, shown.string(), err));
  }

  // Its entries first; the folder itself goes only while it is the one emptied.
  void RemoveFolder(int folderFd, const std::string& name, const std::string& inside, const fs::path& shown) {
    OwnedFd folder(::openat(folderFd, name.c_str(), kOpenFolder));
    struct stat opened {};
    if (!folder || ::fstat(folder.get(), &opened) != 0) {
      if (errno != ENOENT) Failed(FailureKind::Read, shown, errno);
      return;
    }
    if (!MayGo(inside, opened)) {
      kept.push_back(shown);
      return;
    }
    if (copied_ == nullptr) (void)::fchmod(folder.get(), 0700);  // our own copy may carry a read-only folder
    std::optional<std::vector<std::string>> names = NamesInFolder(folder.get());
    if (!names) {
      Failed(FailureKind::Read, shown, errno);
      return;
    }
    const size_t keptBefore = kept.size(), errorsBefore = errors.size();
    for (const std::string& entry : *names) Remove(folder.get(), entry, Inside(inside, entry), shown / entry);
    if (!HoldsItemAt(folderFd, name, opened)) return;  // gone, or another item took its name meanwhile: that one stays
    if (::unlinkat(folderFd, name.c_str(), AT_REMOVEDIR) == 0) {
      ++removed;
      return;
    }
    if (errno == ENOENT) return;
    if (errno == ENOTEMPTY || errno == EEXIST) {
      // What keeps it was named below, unless it came after the folder was read.
      if (kept.size() == keptBefore && errors.size() == errorsBefore) kept.push_back(shown);
      return;
    }
    Failed(FailureKind::Remove, shown, errno);
  }

  const CopiedItems* copied_;
};

std::string Listed(const std::vector<fs::path>& items) {
  constexpr size_t kNamed = 3;
  std::string text;
  for (size_t i = 0; i < items.size() && i < kNamed; ++i) text += (i == 0 ? "" : ", ") + items[i].string();
  if (items.size() > kNamed) text += " and " + std::to_string(items.size() - kNamed) + " more";
  return text;
}

}  // namespace

PlatformResult NotCarried(const fs::path& item, const struct stat& st) {
  const FailureKind what = S_ISFIFO(st.st_mode)                         ? FailureKind::CopyFifo
                           : S_ISSOCK(st.st_mode)                       ? FailureKind::CopySocket
                           : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? FailureKind::CopyDevice
                                                                        : FailureKind::CopyOtherItem;
  return KindFailure(what, item.string());
}

void CopiedItems::Note(const std::string& inside, const struct stat& st) { items_[inside] = IdentityOf(st); }

bool CopiedItems::Unchanged(const std::string& inside, const struct stat& now) const {
  auto it = items_.find(inside);
  // Its change time aside: a file with two names in the tree moves it as the first name goes.
  return it != items_.end() && platform::UnchangedSizeAndTime(it->second, now);
}

bool CopiedItems::MadeIsAt(int folderFd, const std::string& name) const {
  return made_ && HoldsItemAt(folderFd, name, *made_);
}

PlatformResult WriteCheckedCopy(const ItemAt& source, const ItemAt& copy, CopiedItems& copied, RecordedItem* record,
                                const CopyRules& rules) {
  copied = CopiedItems();
  struct stat st {};
  if (::fstatat(copy.folderFd, copy.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    return ErrnoFailure(FailureKind::Write, copy.shown.string(), EEXIST);  // only a copy of ours is removed
  }
  const std::string top;
  CheckedCopier copier(copied, record, rules.sync);
  PlatformResult result = copier.Copy({source.folderFd, source.name, top, source.shown}, copy.folderFd, copy.name);
  if (result && rules.compare) {
    if (test_seam::beforeCheckedCopyCompared) test_seam::beforeCheckedCopyCompared(copy);
    size_t entries = 0;
    if (!(SameAsSource(source.folderFd, source.name, copy.folderFd, copy.name, entries) && entries == copied.size())) {
      result = KindFailure(FailureKind::CopyDiffers, source.shown.string());
    }
  }
  if (!result) {
    RemoveMadeCopy(copy, copied);  // the failure is what counts
    if (record) record->Done();
  }
  return result;
}

void RemoveOwnCopy(const ItemAt& copy) {
  Remover remover(nullptr);
  remover.Remove(copy.folderFd, copy.name, "", copy.shown);
}

void RemoveMadeCopy(const ItemAt& copy, const CopiedItems& copied) {
  if (copied.MadeIsAt(copy.folderFd, copy.name)) RemoveOwnCopy(copy);
}

PlatformResult RemoveCopiedSource(const ItemAt& source, const CopiedItems& copied, bool* removedAny) {
  if (test_seam::beforeCopiedSourceRemoved) test_seam::beforeCopiedSourceRemoved(source);
  Remover remover(&copied);
  remover.Remove(source.folderFd, source.name, "", source.shown);
  if (removedAny) *removedAny = remover.removed > 0;
  if (remover.kept.empty() && remover.errors.empty()) return PlatformResult::Success();
  if (remover.kept.empty())
    return CarriedFailure(FailureKind::NotRemovedWhole, source.shown.string(), remover.errors.front());
  PlatformResult why = WordedFailure(FailureKind::ChangedDuringCopyStays, source.shown.string(), Listed(remover.kept));
  if (!remover.errors.empty()) why.Also(remover.errors.front());
  return why;
}

}  // namespace zentrova::platform
