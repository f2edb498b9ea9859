/*
 * Takes stat snapshots and compares them later, to tell whether a name still holds the same item.
 * Comparisons match kind, device and inode, and also size and times for non-folders. The *At
 * helpers stat a name inside an open folder without following links before comparing or removing
 * it.
 */
#include "platform/file_identity.h"

#include <fcntl.h>
#include <unistd.h>

namespace zentrova::platform {

FileIdentity IdentityOf(const struct stat& st) {
  // Only the type bits are kept, so a permission change alone leaves kind equal.
  return {static_cast<mode_t>(st.st_mode & S_IFMT), st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

bool Unchanged(const FileIdentity& was, const struct stat& now) {
  if (!UnchangedSizeAndTime(was, now)) return false;
  return S_ISDIR(now.st_mode) ||
         (now.st_ctim.tv_sec == was.changed.tv_sec && now.st_ctim.tv_nsec == was.changed.tv_nsec);
}

bool UnchangedSizeAndTime(const FileIdentity& was, const struct stat& now) {
  if ((now.st_mode & S_IFMT) != was.kind || now.st_dev != was.device || now.st_ino != was.inode) return false;
  // A folder matches on kind, device and inode only.
  if (S_ISDIR(now.st_mode)) return true;
  return now.st_size == was.size && now.st_mtim.tv_sec == was.modified.tv_sec &&
         now.st_mtim.tv_nsec == was.modified.tv_nsec;
}

bool SameItem(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool HoldsItemAt(int folderFd, const std::string& name, const struct stat& st) {
  struct stat now {};
  return ::fstatat(folderFd, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && SameItem(now, st);
}

bool UnchangedAt(int folderFd, const std::string& name, const FileIdentity& was) {
  struct stat now {};
  return ::fstatat(folderFd, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && Unchanged(was, now);
}

bool RemoveOwnFileAt(int folderFd, const std::string& name, const struct stat& made) {
  return HoldsItemAt(folderFd, name, made) && ::unlinkat(folderFd, name.c_str(), 0) == 0;
}

bool RemoveOwnEmptyFolderAt(int folderFd, const std::string& name, const struct stat& made) {
  // unlinkat with AT_REMOVEDIR fails on a folder that still holds entries, which keeps a non-empty
  // folder in place.
  return S_ISDIR(made.st_mode) && HoldsItemAt(folderFd, name, made) &&
         ::unlinkat(folderFd, name.c_str(), AT_REMOVEDIR) == 0;
}

}  // namespace zentrova::platform
