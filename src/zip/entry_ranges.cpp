/*
 * Works over the parsed directory: finds entries whose byte stretches overlap by sorting their
 * ranges and comparing neighbours, sums the output the entries declare, and formats byte counts
 * for French messages. Ends and sums saturate at UINT64_MAX, so huge declared sizes cannot wrap.
 */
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
  // Sorted by start, any overlap shows between neighbours: a range reaching past a later start
  // also reaches past the next start.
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

std::string MegabyteText(uint64_t bytes, Rounding rounding) {
  constexpr uint64_t kMega = uint64_t{1} << 20;
  if (bytes < kMega) return std::to_string(bytes) + " octets";
  uint64_t whole = bytes / kMega;
  uint64_t rest = bytes % kMega;
  // Example: 1.5 MiB gives 1 and 5 tenths, "1,5 Mo"; 1.96 MiB rounded up gives 10 tenths, carried
  // to "2 Mo".
  uint64_t tenths = rest * 10 / kMega;
  if (rounding == Rounding::Up && rest * 10 % kMega != 0) ++tenths;
  if (tenths == 10) {
    ++whole;
    tenths = 0;
  }
  std::string text = std::to_string(whole);
  if (tenths != 0) text += "," + std::to_string(tenths);
  return text + " Mo";
}

}  // namespace zentrova::zip
