#include "zip/entry_ranges.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "zip/zip_format.h"

namespace zentrova::zip {

namespace {

uint64_t SaturatingAdd(uint64_t a, uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }

}  // namespace

bool HasOverlappingEntries(const ZipDirectory& directory) {
  std::vector<std::pair<uint64_t, uint64_t>> ranges;  // [start, end)
  ranges.reserve(directory.entries.size());
  for (const CentralEntry& e : directory.entries) {
    if (e.badExtra || e.localHeaderOffset >= directory.dataLimit) continue;
    uint64_t end = SaturatingAdd(SaturatingAdd(e.localHeaderOffset, kLocalHeaderSize), e.compressedSize);
    ranges.emplace_back(e.localHeaderOffset, end);
  }
  std::sort(ranges.begin(), ranges.end());
  for (size_t i = 1; i < ranges.size(); ++i) {
    if (ranges[i].first < ranges[i - 1].second) return true;
  }
  return false;
}

uint64_t DeclaredOutputSize(const ZipDirectory& directory) {
  uint64_t total = 0;
  for (const CentralEntry& e : directory.entries) {
    if (!e.IsFolder()) total = SaturatingAdd(total, e.uncompressedSize);
  }
  return total;
}

std::string ByteCountText(uint64_t bytes) {
  constexpr uint64_t kMega = uint64_t{1} << 20, kGiga = uint64_t{1} << 30;
  if (bytes >= kGiga && bytes % kGiga == 0) return std::to_string(bytes / kGiga) + " Go";
  if (bytes >= kMega && bytes % kMega == 0) return std::to_string(bytes / kMega) + " Mo";
  return std::to_string(bytes) + " octets";
}

}  // namespace zentrova::zip
