#pragma once
// The table of case_folding.cpp: the code points that fold to another, as runs
// of `length` code points from `first`, `stride` apart (1, or 2 where upper and
// lower case alternate), each folding to itself plus `delta`. Sorted by
// `first`; no two runs overlap.
#include <cstddef>
#include <cstdint>

namespace zentrova::platform {

struct CaseFoldRun {
  uint32_t first;
  uint16_t length;
  uint8_t stride;
  int32_t delta;
};

extern const CaseFoldRun kCaseFoldRuns[];
extern const size_t kCaseFoldRunCount;

}  // namespace zentrova::platform
