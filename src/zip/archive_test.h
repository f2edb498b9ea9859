#pragma once
// The test pass of an archive ("unzip -t"): every entry's data is decoded and
// checked against the central directory (exact size, CRC-32) without writing
// anything. A caller trusts an archive this way before it deletes what the
// archive replaces.
//
// Malformed archives are results: `ok` false and one problem (a kind with its
// values) for each thing found wrong.
// `progress` (may be null) is only turned to yield and to read its cancel flag.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/progress.h"
#include "zip/archive_problem.h"

namespace zentrova::zip {

struct TestedEntry {
  std::string name;  // as stored, "/" or "\" separators
  uint64_t size = 0;
  uint32_t crc = 0;
  bool folder = false;
};

struct [[nodiscard]] ArchiveTestResult {
  bool ok = false;
  bool cancelled = false;
  std::vector<TestedEntry> entries;      // every entry of the directory, folders included
  std::vector<ArchiveProblem> problems;  // why it is not ok
  explicit operator bool() const { return ok; }
};

// With `decodeData` false only the directory is read (the entry list and the
// checks that need no data).
[[nodiscard]] ArchiveTestResult TestArchive(const std::filesystem::path& archive,
                                            zentrova::Progress* progress = nullptr, bool decodeData = true);

}  // namespace zentrova::zip
