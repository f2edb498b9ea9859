/*
 * Unpacks an archive in two steps. StageArchive empties the staging folder and extracts into it
 * under an output limit. An optional check then looks at the staged files. MoveTreeInto walks the
 * staging tree twice: first with ListPlacedFiles into a throwaway result, so a tree that is too
 * deep is refused before anything moves; then with MoveLevel, which merges folders, moves files
 * and records each file placed. The destinationFailed, archiveUnread and stagingDiskFailed flags
 * say whose fault a failure is, and ArchiveMayGo reads them. UnpackArchive removes the staging
 * folder on every path.
 */
#include "maintenance/archive_unpack.h"

#include <algorithm>
#include <system_error>

#include "platform/file_operations.h"
#include "platform/path_names.h"
#include "texts/platform_failure_text.h"
#include "unzip/unzip_service.h"

namespace zentrova {

namespace fs = std::filesystem;

namespace {

bool IsLink(const fs::directory_entry& entry) {
  std::error_code ec;
  // A failed query counts as "not a link".
  return entry.is_symlink(ec);
}

// Deeper than any archive entry may reach (zip::kMaxEntryDepth) with room to spare.
constexpr int kMaxTreeDepth = 160;

// The regular files under `folder`, added to `placed`; folders are entered one
// level at a time, each level holding only its own names, down to kMaxTreeDepth.
bool ListPlacedFiles(const fs::path& folder, int depth, UnpackResult& result) {
  // depth is 0 at the first folder, so 161 levels are accepted.
  if (depth > kMaxTreeDepth) {
    result.error = folder.string() + " lies too many folders deep";
    return false;
  }
  std::error_code ec;
  std::vector<std::pair<std::string, bool>> names;  // name, is a folder
  // One level's names are gathered before any recursion, so at most one directory iterator is open
  // per level. An error from the iteration or from a status query ends the loop.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // Links are skipped, and entries that are neither files nor folders are dropped.
    if (it->is_symlink(ec)) continue;
    bool isFolder = it->is_directory(ec);
    if (isFolder || it->is_regular_file(ec)) names.emplace_back(it->path().filename().string(), isFolder);
  }
  if (ec) {
    result.error = "cannot read " + folder.string() + ": " + ec.message();
    result.errorNumber = ec.value();
    return false;
  }
  for (const auto& [name, isFolder] : names) {
    if (!isFolder) {
      result.placed.push_back(folder / name);
    } else if (!ListPlacedFiles(folder / name, depth + 1, result)) {
      return false;
    }
  }
  return true;
}

// Moves `source` to `target`; false with why in `result` when it did not.
bool Moved(const fs::path& source, const fs::path& target, UnpackResult& result) {
  platform::PlatformResult moved = platform::MoveItem(source, target);
  if (moved) return true;
  result.error = moved.error;
  // The system's reason is kept both as the plain errno number and as the file layer's failure.
  result.errorNumber = moved.failure.err;
  result.failure = std::move(moved.failure);
  return false;
}

// One level of MoveTreeInto; false at the first failure.
bool MoveLevel(const fs::path& source, const fs::path& destination, UnpackResult& result, int depth = 0) {
  if (depth > kMaxTreeDepth) {
    result.error = source.string() + " lies too many folders deep";
    return false;
  }
  std::error_code ec;
  std::vector<fs::directory_entry> entries;
  // All entries are read before any is moved out, so the moves cannot change what the iterator
  // would go on to see.
  for (fs::directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(*it);
  if (ec) {
    result.error = "cannot read " + source.string() + ": " + ec.message();
    result.errorNumber = ec.value();
    return false;
  }
  for (const auto& entry : entries) {
    if (IsLink(entry)) continue;
    std::string name = entry.path().filename().string();
    // When the destination already holds the name in another case, that existing entry becomes the
    // target, so it is replaced rather than doubled.
    fs::path target = platform::ResolveCaseInsensitive(destination, name);
    // symlink_status does not follow a link, so a link at the target counts as an existing
    // non-folder.
    auto targetStatus = fs::symlink_status(target, ec);
    bool targetIsFolder = fs::is_directory(targetStatus);
    if (entry.is_directory(ec)) {
      if (targetIsFolder) {
        // Both sides are folders: their contents are merged one level down.
        if (!MoveLevel(entry.path(), target, result, depth + 1)) return false;
        continue;
      }
      if (fs::exists(targetStatus)) {
        result.error = target.string() + " is a file where the archive has a folder";
        return false;
      }
      if (!Moved(entry.path(), target, result)) return false;
      // A new folder moves in one step, then its files are listed into `placed`.
      if (!ListPlacedFiles(target, depth + 1, result)) return false;
      continue;
    }
    if (targetIsFolder) {
      result.error = target.string() + " is a folder where the archive has a file";
      return false;
    }
    if (!Moved(entry.path(), target, result)) return false;
    result.placed.push_back(target);
  }
  return true;
}

}  // namespace

std::string UnpackFailureWords(UiLanguage language, const UnpackResult& result) {
  // When there is no file-layer failure, the reader's error text is used instead.
  return result.failure.IsEmpty() ? ReaderErrorsOnOneLine(result.error) : PlatformFailureText(language, result.failure);
}

bool ArchiveMayGo(const UnpackResult& result) { return !result.ok && !result.cancelled && !result.DiskAtFault(); }

UnpackResult RefusedByCheck(StagedCheck check) {
  UnpackResult result;
  result.error = std::move(check.refused);
  // Only a disk failure marks stagingDiskFailed; a plain refusal blames the archive.
  if (!check.diskFailure.IsEmpty()) {
    result.stagingDiskFailed = true;
    result.errorNumber = check.diskFailure.err;
    result.failure = std::move(check.diskFailure);
  }
  return result;
}

void DiscardStaging(const fs::path& staging) {
  // The staging folder is the program's own; a missing one is no failure.
  if (!staging.empty()) (void)platform::DeletePermanently(staging);
}

UnpackResult StageArchive(UnzipService& unzip, const fs::path& archive, const fs::path& staging, bool hidden) {
  UnpackResult result;
  // Emptied first so that leftovers from an earlier run are never moved into the destination.
  DiscardStaging(staging);
  std::error_code ec;
  fs::create_directories(staging, ec);
  // The creation error is saved before is_directory overwrites ec.
  const int made = ec.value();
  if (!fs::is_directory(staging, ec)) {
    result.error = "cannot create " + staging.string();
    result.destinationFailed = true;
    result.errorNumber = made;
    return result;
  }
  UnzipResult unzipped;
  {
    // The braces end the limit object's life right after the extraction.
    ScopedOutputLimit limit(unzip, kDataArchiveOutputLimit);
    unzipped = unzip.UnzipArchive(archive.string(), staging.string(), hidden);
  }
  // The errors are taken out and cleared so that the next use starts empty.
  std::string error = std::move(unzip.ReaderErrors);
  unzip.ReaderErrors.clear();
  // Cancellation is tested before failure, so a cancelled extraction is reported as cancelled.
  if (unzip.progress().CancelRequested) {
    result.cancelled = true;
    result.error = "cancelled";
    DiscardStaging(staging);
    return result;
  }
  // Reader errors fail the stage even when the unzip reported ok.
  if (!unzipped.ok || !error.empty()) {
    result.error = error;
    result.destinationFailed = unzipped.destinationFailed;
    result.archiveUnread = unzipped.archiveUnread;
    result.errorNumber = unzipped.destinationFailed ? unzipped.destinationError : unzipped.archiveReadError;
    // Without reader text, the error names each entry that failed.
    if (result.error.empty()) {
      result.error = "entries not extracted:";
      for (const auto& name : unzipped.failedEntries) result.error += " " + name;
    }
    DiscardStaging(staging);
    return result;
  }
  result.ok = true;
  return result;
}

UnpackResult MoveTreeInto(const fs::path& source, const fs::path& destination) {
  UnpackResult result;
  // Every early return below therefore blames the destination, not the archive.
  result.destinationFailed = true;  // until it is done: nothing here is the archive's
  std::error_code ec;
  fs::create_directories(destination, ec);
  const int made = ec.value();
  if (!fs::is_directory(destination, ec)) {
    result.error = "cannot create " + destination.string();
    result.errorNumber = made;
    return result;
  }
  // A tree too deep is refused before anything moves.
  UnpackResult walked;
  // Only the walk's error is used; its list of files is discarded.
  if (!ListPlacedFiles(source, 0, walked)) {
    result.error = walked.error;
    result.errorNumber = walked.errorNumber;
    return result;
  }
  result.ok = MoveLevel(source, destination, result);
  // destinationFailed is cleared only after every move succeeded.
  if (result.ok) result.destinationFailed = false;
  return result;
}

UnpackResult UnpackArchive(UnzipService& unzip, const fs::path& archive, const fs::path& destination,
                           const fs::path& staging, bool hidden,
                           const std::function<StagedCheck(const fs::path&)>& check) {
  UnpackResult result = StageArchive(unzip, archive, staging, hidden);
  if (!result.ok) return result;
  if (check) {
    StagedCheck checked = check(staging);
    if (!checked.refused.empty()) {
      DiscardStaging(staging);
      return RefusedByCheck(std::move(checked));
    }
  }
  result = MoveTreeInto(staging, destination);
  DiscardStaging(staging);
  return result;
}

}  // namespace zentrova
