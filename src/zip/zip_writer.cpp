/*
 * Collects file entries for a zip archive and then writes them out. FileAdd splits a path or
 * pattern into a folder and a last part. AddFromFolder walks that folder, and its subfolders when
 * asked. AddFileEntry stats each regular file and records its source, stored name, time, mode and
 * size in entries_. WriteZip checks the target, opens an ArchiveOutput, has an ArchiveBuilder
 * write every local entry and then the directory, and commits. Entries are numbered from 1 by the
 * accessors and FileDel.
 */
#include "zip/zip_writer.h"

#include <sys/stat.h>

#include "platform/display_text.h"
#include "platform/path_names.h"
#include "platform/wildcard.h"
#include "zip/archive_builder.h"
#include "zip/archive_output.h"
#include "zip/name_pattern.h"
#include "zip/zip_format.h"

namespace zentrova::zip {

namespace fs = std::filesystem;

namespace {

// Text counts as valid UTF-8 when decoding it for display gives back the very same bytes.
bool IsValidUtf8(std::string_view text) { return platform::DecodeForDisplay(text) == text; }

std::string WithoutLeadingSlashes(std::string text) {
  // "///a/b" gives "a/b"; a text of slashes only gives "", which AddFileEntry then refuses.
  size_t first = text.find_first_not_of('/');
  return first == std::string::npos ? std::string() : text.substr(first);
}

bool StatRegular(const fs::path& path, struct stat& st) {
  // stat follows links, so a link to a regular file counts; a failed stat is false.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

// Example for kRelativeToCurrent: "/home/u/docs/a.txt" with current folder "/home/u" gives
// "docs/a.txt". For kBareName, "/x/y/a.txt" gives "a.txt".
std::string StoredName(const fs::path& path, int pathChoice, const fs::path& currentFolder) {
  std::string full = platform::ToForwardSlashes(path.string());
  std::string name;
  if (pathChoice == kWholePath) {
    name = WithoutLeadingSlashes(full);
  } else if (pathChoice == kRelativeToCurrent) {
    std::string current = platform::ToForwardSlashes(currentFolder.string());
    if (!current.empty() && current.back() != '/') current += '/';
    // The strict ">" keeps the current folder itself from becoming an empty name; the prefix is
    // compared ignoring case.
    if (full.size() > current.size() && platform::EqualsIgnoreCase(full.substr(0, current.size()), current)) {
      name = full.substr(current.size());
    } else {
      name = WithoutLeadingSlashes(full);
    }
  } else {
    size_t slash = full.rfind('/');
    name = slash == std::string::npos ? full : full.substr(slash + 1);
  }
  // A name that fails the check is replaced by its display decoding, so stored names always pass
  // it.
  return IsValidUtf8(name) ? name : platform::DecodeForDisplay(name);
}

// A level outside 1..9, such as 0 or 12, becomes 6.
ZipWriter::ZipWriter(int level) : level_(level < 1 || level > 9 ? 6 : level) {}

void ZipWriter::SetComment(std::string_view comment) {
  // Longer comments are cut to kMaxCommentLength bytes; shorter ones are kept whole.
  comment_ = std::string(comment.substr(0, zip::kMaxCommentLength));
}

// One-based: Index 1 is entries_[0].
std::string ZipWriter::FileName(int64_t Index) const {
  return Index >= 1 && Index <= FileCount() ? entries_[static_cast<size_t>(Index - 1)].name : std::string();
}

uint64_t ZipWriter::SizeCompressed(int64_t Index) const {
  return Index >= 1 && Index <= FileCount() ? entries_[static_cast<size_t>(Index - 1)].compressedSize : 0;
}

uint64_t ZipWriter::SizeUncompressed(int64_t Index) const {
  return Index >= 1 && Index <= FileCount() ? entries_[static_cast<size_t>(Index - 1)].uncompressedSize : 0;
}

bool ZipWriter::FileDel(int64_t Index) {
  if (Index < 1 || Index > FileCount()) return false;
  // Later entries move down one place, so deleting several must go from the last index to the
  // first.
  entries_.erase(entries_.begin() + (Index - 1));
  return true;
}

int64_t ZipWriter::AddFileEntry(const fs::path& path, int pathChoice) {
  struct stat st {};
  // Folders, missing paths and other non-regular files add nothing and return 0.
  if (!StatRegular(path, st)) return 0;
  ZipFile entry;
  entry.source = path;
  std::error_code ec;
  entry.name = StoredName(path, pathChoice, fs::current_path(ec));
  // An empty stored name adds nothing, so no entry is ever stored under "".
  if (entry.name.empty()) return 0;
  entry.modified = st.st_mtime;
  // The whole st_mode is kept, file type bits included.
  entry.unixMode = static_cast<uint32_t>(st.st_mode);
  entry.uncompressedSize = static_cast<uint64_t>(st.st_size);
  entries_.push_back(std::move(entry));
  return 1;
}

int64_t ZipWriter::AddFromFolder(const fs::path& folder, const std::string& leaf, int pathChoice, bool recurse,
                                 std::set<std::pair<uint64_t, uint64_t>>& visited) {
  struct stat st {};
  // A missing path or a non-folder yields 0 before it is marked visited.
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return 0;
  // A link back up the tree would walk forever; each real folder is walked once.
  if (!visited.insert({static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)}).second) return 0;

  int64_t added = 0;
  // A file of that very name first; only a "*" starts a search of the folder.
  struct stat leafStat {};
  // A regular file named exactly by the leaf wins, even when the leaf holds wildcard characters.
  const bool leafIsFile = !leaf.empty() && ::stat((folder / leaf).c_str(), &leafStat) == 0 && S_ISREG(leafStat.st_mode);
  if (leafIsFile) {
    added += AddFileEntry(folder / leaf, pathChoice);
  } else if (StartsNameSearch(leaf)) {
    // Every file is listed, and only those MatchesNamePattern accepts are added.
    for (const auto& name : platform::ListMatching(folder, "*", platform::EntryKind::Files)) {
      if (MatchesNamePattern(name, leaf)) added += AddFileEntry(folder / name, pathChoice);
    }
  }
  if (recurse) {
    for (const auto& sub : platform::ListMatching(folder, "*", platform::EntryKind::Folders)) {
      // The same leaf is passed down, so each subfolder is searched for the same last part.
      added += AddFromFolder(folder / sub, leaf, pathChoice, true, visited);
    }
  }
  return added;
}

int64_t ZipWriter::FileAdd(std::string_view FilePath, int PathChoice, bool RecurseDirectories) {
  std::string path = platform::ToForwardSlashes(FilePath);
  if (path.empty()) return 0;
  std::error_code ec;
  fs::path absolute = fs::absolute(fs::path(path), ec);
  if (ec) return 0;
  std::string leaf = path.back() == '/' ? std::string() : absolute.filename().string();
  fs::path folder = path.back() == '/' ? absolute : absolute.parent_path();
  // A fresh set for each call, so two FileAdd calls may each walk the same folder.
  std::set<std::pair<uint64_t, uint64_t>> visited;
  return AddFromFolder(folder, leaf, PathChoice, RecurseDirectories, visited);
}

bool ZipWriter::WriteZip(std::string_view FilePath, bool Overwrite, platform::Durability durability) {
  // Results of an earlier WriteZip are cleared, so a failure never shows an old note or KeptOld.
  lastError_.clear();
  keptOld_ = false;
  note_.clear();
  fs::path target = fs::path(platform::ToForwardSlashes(FilePath));
  if (target.empty()) {
    lastError_ = "no archive path";
    return false;
  }
  struct stat st {};
  // lstat, so even a dangling link at the path counts as existing and needs Overwrite.
  if (::lstat(target.c_str(), &st) == 0) {
    if (!Overwrite) {
      lastError_ = target.string() + " exists";
      return false;
    }
    struct stat followed {};
    // The path is refused when it is a folder itself or a link that leads to one.
    if (S_ISDIR(st.st_mode) || (::stat(target.c_str(), &followed) == 0 && S_ISDIR(followed.st_mode))) {
      lastError_ = target.string() + " is a folder";
      return false;
    }
  }
  ArchiveOutput out(target, durability);
  if (!out.ok()) {
    lastError_ = out.error();
    return false;
  }
  ArchiveBuilder builder(out, level_, stopAsked_);
  // Local entries go in list order, and the first failure ends the write before the directory.
  for (ZipFile& entry : entries_) {
    if (!builder.WriteLocalEntry(entry)) {
      lastError_ = builder.error();
      return false;
    }
  }
  // The directory follows all local entries and is built from the same entries_.
  if (!builder.WriteDirectory(entries_, comment_)) {
    lastError_ = builder.error();
    return false;
  }
  if (!out.Commit()) {
    lastError_ = out.error();
    return false;
  }
  // KeptOld and Note are set only once Commit has succeeded.
  keptOld_ = out.keptOld();
  note_ = out.note();
  return true;
}

}  // namespace zentrova::zip
