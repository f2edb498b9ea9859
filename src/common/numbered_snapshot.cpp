#include "common/numbered_snapshot.h"

#include <string_view>

#include "platform/path_names.h"
#include "platform/regular_file.h"
#include "platform/wildcard.h"

namespace zentrova {

namespace {

// The order of `name` among the snapshots, the number first, ".png" before
// ".jpg"; -1 for any other name.
int SnapshotRank(std::string_view name) {
  if (name.size() != 8 || name[4] != '.') return -1;
  int number = 0;
  for (char c : name.substr(0, 4)) {
    if (c < '0' || c > '9') return -1;
    number = number * 10 + (c - '0');
  }
  std::string extension = platform::AsciiLower(name.substr(5));
  if (extension == "png") return number * 2;
  if (extension == "jpg") return number * 2 + 1;
  return -1;
}

}  // namespace

std::string FirstNumberedSnapshot(const std::filesystem::path& folder) {
  std::string first;
  int firstRank = -1;
  for (const std::string& entry : platform::ListMatching(folder, "????.*")) {
    int rank = SnapshotRank(entry);
    // Only a regular file is a picture: a FIFO of the name would hang its reader.
    if (rank >= 0 && (firstRank < 0 || rank < firstRank) && platform::IsRegularFile(folder / entry)) {
      first = entry;
      firstRank = rank;
    }
  }
  return first.empty() ? std::string() : (folder / first).string();
}

}  // namespace zentrova
