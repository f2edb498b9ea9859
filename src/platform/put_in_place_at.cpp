#include "platform/put_in_place_at.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/file_identity.h"
#include "platform/folder_listing.h"
#include "platform/link_text.h"
#include "platform/nameless_file.h"
#include "platform/no_replace_rename.h"
#include "platform/one_item.h"
#include "platform/owned_fd.h"
#include "platform/place_seam.h"
#include "platform/regular_file.h"
#include "platform/trash.h"

namespace zentrova::platform {

namespace {

using test_seam::PlaceStep;
using test_seam::PlaceStepReached;

// How often a name taken again and again is cleared before the put-in-place gives up.
constexpr int kMaxAttempts = 100;

std::string Shown(const NameInFolder& at) { return at.shown.empty() ? at.name : at.shown.string(); }

// The folder `at` stands in, as messages name it.
std::string FolderShown(const NameInFolder& at) {
  if (at.shown.has_parent_path()) return at.shown.parent_path().string();
  const std::filesystem::path folder = PathOfOpenFolder(at.folderFd);
  return folder.empty() ? "the folder of " + Shown(at) : folder.string();
}

// True when this process may not add or remove names in the open folder: no
// write permission, or a read-only file system.
bool RefusesNames(int folderFd) {
  return ::faccessat(folderFd, ".", W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EPERM || errno == EROFS);
}

// The regular file `name` in `folderFd`, opened for reading; none for anything else.
OwnedFd OpenRegularAt(int folderFd, const std::string& name) { return OwnedFd(OpenRegularFileAt(folderFd, name)); }

bool SameBytes(const OwnedFd& a, const OwnedFd& b) { return a && b && SameOpenFileBytes(a.get(), b.get()); }

// What takes the target's name: the program's finished copy, a user's item on
// its move, a nameless file or a link still to make.
class Finished {
 public:
  virtual ~Finished() = default;
  // Gives the item the target's name, never replacing: 0, or the error (EEXIST
  // when the name is taken).
  virtual int TakeName(const NameInFolder& target) = 0;
  virtual bool IsFolder() const { return false; }
  // When `old`, standing at the target, holds what the item holds: the item is
  // dropped and the answer is true.
  virtual bool DropWhenSame(const NameInFolder& target, const struct stat& old) = 0;
  // Where the item leaves a name of its own to take the target's; none when it
  // has none.
  virtual const NameInFolder* Leaves() const { return nullptr; }
  // Called once the item has the target's name, or was dropped for an equal
  // file: 0, or the error that spoils it even now (a write error reported late).
  virtual int Seal() { return 0; }
  // Takes a spoilt item away from the target's name, only while it holds it.
  virtual void Unname(const NameInFolder&) {}
  // What the item is, as it was made or looked at; nothing for a link still to make.
  virtual struct stat Identity() const { return {}; }
};

// A named item of the program's or of the user's.
class NamedItem : public Finished {
 public:
  NamedItem(const NameInFolder& at, const struct stat& st, bool users) : at_(at), st_(st), users_(users) {}
  int TakeName(const NameInFolder& target) override {
    return RenameWithoutReplacing(at_.folderFd, at_.name, target.folderFd, target.name);
  }
  bool IsFolder() const override { return S_ISDIR(st_.st_mode); }
  const NameInFolder* Leaves() const override { return &at_; }
  struct stat Identity() const override {
    return st_;
  }
  bool DropWhenSame(const NameInFolder& target, const struct stat& old) override {
    if (!S_ISREG(st_.st_mode) || !S_ISREG(old.st_mode)) return false;
    OwnedFd mine = OpenRegularAt(at_.folderFd, at_.name);
    OwnedFd theirs = OpenRegularAt(target.folderFd, target.name);
    struct stat a {};
    struct stat b {};
    if (!mine || !theirs || ::fstat(mine.get(), &a) != 0 || ::fstat(theirs.get(), &b) != 0) return false;
    if (!SameBytes(mine, theirs)) return false;
    PlaceStepReached(PlaceStep::kCompared);
    // A user's file leaves only while both still hold what was compared.
    if (users_ && !(UnchangedAt(at_.folderFd, at_.name, IdentityOf(a)) &&
                    UnchangedAt(target.folderFd, target.name, IdentityOf(b)))) {
      return false;
    }
    if (!users_) {
      (void)RemoveOwnFileAt(at_.folderFd, at_.name, a);  // the program's copy of what stands there
      return true;
    }
    return ::unlinkat(at_.folderFd, at_.name.c_str(), 0) == 0;
  }

 private:
  NameInFolder at_;
  struct stat st_;
  bool users_;
};

class NamelessFile : public Finished {
 public:
  explicit NamelessFile(OwnedFd file) : file_(std::move(file)) {
    if (::fstat(file_.get(), &made_) != 0) made_ = {};
  }
  int TakeName(const NameInFolder& target) override {
    return LinkNamelessFileAt(file_.get(), target.folderFd, target.name);
  }
  bool DropWhenSame(const NameInFolder& target, const struct stat& old) override {
    if (!S_ISREG(old.st_mode)) return false;
    return SameBytes(OwnedFd(ReopenNamelessFile(file_.get())), OpenRegularAt(target.folderFd, target.name));
  }
  int Seal() override { return file_ ? CloseNamelessFile(file_.Release()) : 0; }
  void Unname(const NameInFolder& target) override { (void)RemoveOwnFileAt(target.folderFd, target.name, made_); }
  struct stat Identity() const override {
    return made_;
  }

 private:
  OwnedFd file_;
  struct stat made_ {};
};

class NewLink : public Finished {
 public:
  explicit NewLink(std::string text) : text_(std::move(text)) {}
  int TakeName(const NameInFolder& target) override {
    return ::symlinkat(text_.c_str(), target.folderFd, target.name.c_str()) == 0 ? 0 : errno;
  }
  bool DropWhenSame(const NameInFolder& target, const struct stat& old) override {
    return S_ISLNK(old.st_mode) && LinkTextAt(target.folderFd, target.name) == text_;
  }

 private:
  std::string text_;
};

// The put-in-place itself, for every kind of finished item; `placed`, when
// given, learns what a success did.
PlatformResult Place(Finished& item, const NameInFolder& target, bool* crossDevice, Placement* placed = nullptr) {
  PlatformResult kept;  // keptOld and the trash's notes
  TrashedItem last;
  int sent = 0;  // items sent to the trash
  auto undo = [&](PlatformResult why) {
    why.note = kept.note;
    if (sent > 0) {
      // Under the spelling the trash recorded, which on a file system that
      // ignores case may differ from the target's.
      const std::string name = last.recorded.has_filename() ? last.recorded.filename().string() : target.name;
      PlatformResult back = PutBackFromTrashAt(last, target.folderFd, name);
      if (!back) why.Also(back);
      why.keptOld = !back || sent > 1;  // what stays in the trash
    }
    return why;
  };
  // The item took the name, or was dropped for a file with its bytes.
  auto sealed = [&](bool named) {
    const int err = item.Seal();
    if (err == 0) {
      if (placed != nullptr) {
        *placed = Placement{};
        placed->named = named;
        if (named) placed->item = item.Identity();
        placed->oldTrashed = sent > 0;
        placed->old = last;
      }
      return kept;
    }
    PlatformResult why = ErrnoFailure(FailureKind::Write, Shown(target), err);
    if (named) {
      item.Unname(target);
      return undo(why);
    }
    why.keptOld = kept.keptOld;
    why.note = kept.note;
    return why;
  };
  for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
    PlaceStepReached(PlaceStep::kNaming);
    const int err = item.TakeName(target);
    if (err == 0) {
      PlaceStepReached(PlaceStep::kNamed);
      return sealed(true);
    }
    if (err == EXDEV && crossDevice != nullptr && !kept.keptOld) {
      *crossDevice = true;
      return ErrnoFailure(FailureKind::MoveTo, Shown(target), err);
    }
    if (err == EACCES || err == EPERM || err == EROFS) {
      // Named for the folder that refuses: the one the item leaves, else the target's.
      const NameInFolder* left = item.Leaves();
      const NameInFolder* refusing = left != nullptr && RefusesNames(left->folderFd) ? left
                                     : RefusesNames(target.folderFd)                 ? &target
                                                                                     : nullptr;
      if (refusing != nullptr) return undo(ErrnoFailure(FailureKind::WriteInto, FolderShown(*refusing), err));
    }
    if (err != EEXIST && err != ENOTEMPTY) return undo(ErrnoFailure(FailureKind::Write, Shown(target), err));
    struct stat old {};
    if (::fstatat(target.folderFd, target.name.c_str(), &old, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno == ENOENT) continue;  // gone meanwhile
      return undo(ErrnoFailure(FailureKind::Replace, Shown(target), errno));
    }
    // On a file system that ignores case, the item's own name may reach the
    // target's entry under another spelling: then the item stands there already,
    // and neither the drop of an equal file nor the trash may take it.
    if (const NameInFolder* left = item.Leaves();
        left != nullptr && IsOneEntryAt(left->folderFd, left->name, target.folderFd, target.name)) {
      return undo(KindFailure(FailureKind::MoveOntoItself, Shown(*left)));
    }
    const bool oldIsFolder = S_ISDIR(old.st_mode);
    if (oldIsFolder != item.IsFolder()) {
      return undo(
          KindFailure(oldIsFolder ? FailureKind::FolderStandsThere : FailureKind::FileStandsThere, Shown(target)));
    }
    if (item.DropWhenSame(target, old)) return sealed(false);
    PlaceStepReached(PlaceStep::kTrashingOld);
    TrashedItem went;
    PlatformResult trashed = MoveToTrashAt(target.folderFd, target.name, &went);
    if (!trashed) {
      struct stat now {};
      if (::fstatat(target.folderFd, target.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT) {
        continue;  // taken away meanwhile, by another run or the user
      }
      return undo(CarriedFailure(oldIsFolder ? FailureKind::OldFolderNotKept : FailureKind::OldFileNotKept,
                                 Shown(target), trashed));
    }
    last = went;
    ++sent;
    kept.keptOld = true;
    if (!trashed.note.empty()) kept.note += (kept.note.empty() ? "" : "; ") + trashed.note;
    PlaceStepReached(PlaceStep::kOldTrashed);
  }
  return undo(KindFailure(FailureKind::NameTakenAgain, Shown(target)));
}

// What `at` is; a failure that says so when it is not there.
PlatformResult StatOf(const NameInFolder& at, struct stat& st) {
  if (::fstatat(at.folderFd, at.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    return ErrnoFailure(FailureKind::Read, Shown(at), errno);
  }
  return PlatformResult::Success();
}

}  // namespace

PlatformResult PutItemInPlaceAt(const NameInFolder& finished, const NameInFolder& target, Placement* placed) {
  struct stat st {};
  if (PlatformResult there = StatOf(finished, st); !there) return there;
  NamedItem item(finished, st, false);
  return Place(item, target, nullptr, placed);
}

PlatformResult MoveIntoPlaceAt(const NameInFolder& item, const NameInFolder& target, bool& crossDevice) {
  crossDevice = false;
  struct stat st {};
  if (PlatformResult there = StatOf(item, st); !there) return there;
  NamedItem moved(item, st, true);
  return Place(moved, target, &crossDevice);
}

PlatformResult PutNamelessFileInPlaceAt(OwnedFd file, const NameInFolder& target, Placement* placed) {
  NamelessFile item(std::move(file));
  return Place(item, target, nullptr, placed);
}

PlatformResult PutNewLinkInPlaceAt(const std::string& text, const NameInFolder& target) {
  NewLink item(text);
  return Place(item, target, nullptr);
}

}  // namespace zentrova::platform
