#pragma once
// Undoing the five PNG row filters (filter method 0). A row is unfiltered in place
// against the unfiltered row above it; the first row of an image or of an Adam7
// pass has none (nullptr), which counts as a row of zeros. A filter-type byte the
// format does not define (5 to 255) leaves the row as it is.
#include <cstddef>
#include <cstdint>

namespace zentrova::png {

enum FilterType : uint8_t { kFilterNone = 0, kFilterSub = 1, kFilterUp = 2, kFilterAverage = 3, kFilterPaeth = 4 };

// a = left, b = above, c = upper left; ties go to a, then b.
uint8_t PaethPredictor(uint8_t a, uint8_t b, uint8_t c);

// `distance` is the filter distance in bytes (bytes per pixel, at least 1).
void UnfilterRow(uint8_t filter_type, uint8_t* row, const uint8_t* prior, size_t length, unsigned distance);

}  // namespace zentrova::png
