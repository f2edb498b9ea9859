/*
 * Reverses PNG row filters in place. UnfilterRow turns the byte distance to the left pixel into a
 * template instantiation. Each filter adds its predictor to the row's bytes, using left bytes that
 * are already restored, so every loop must run left to right. `prior` is the previous unfiltered
 * row of the same length, or null for a first row, where the bytes above count as zero.
 */
#include "png/png_unfilter.h"

#include <cstdlib>

namespace zentrova::png {
namespace {

inline uint8_t Paeth(int a, int b, int c) {
  const int pa = std::abs(b - c);
  const int pb = std::abs(a - c);
  const int pc = std::abs(a + b - 2 * c);
  // Ties go to a, then b. With a = 10, b = 20, c = 10: pa = 10, pb = 0, pc = 10, so b is chosen.
  if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
  return static_cast<uint8_t>(pb <= pc ? b : c);
}

// The distance as a constant lets the compiler keep a whole pixel in registers.
template <unsigned kDistance>
void UnfilterWithDistance(uint8_t type, uint8_t* row, const uint8_t* prior, size_t length) {
  switch (type) {
    case kFilterSub:
      // The first kDistance bytes have no left neighbour and keep their value.
      for (size_t i = kDistance; i < length; ++i) row[i] = static_cast<uint8_t>(row[i] + row[i - kDistance]);
      break;
    case kFilterUp:
      if (prior)
        for (size_t i = 0; i < length; ++i) row[i] = static_cast<uint8_t>(row[i] + prior[i]);
      break;
    case kFilterAverage:
      if (prior) {
        for (size_t i = 0; i < length && i < kDistance; ++i) row[i] = static_cast<uint8_t>(row[i] + (prior[i] >> 1));
        // The sum is taken in int before the shift, so 200 and 100 average to 150 rather than to a
        // wrapped value.
        for (size_t i = kDistance; i < length; ++i)
          row[i] = static_cast<uint8_t>(row[i] + ((row[i - kDistance] + prior[i]) >> 1));
      } else {
        for (size_t i = kDistance; i < length; ++i) row[i] = static_cast<uint8_t>(row[i] + (row[i - kDistance] >> 1));
      }
      break;
    case kFilterPaeth:
      if (prior) {
        // For the first pixel a and c are zero, and Paeth(0, b, 0) returns b, so the byte above is
        // added.
        for (size_t i = 0; i < length && i < kDistance; ++i) row[i] = static_cast<uint8_t>(row[i] + prior[i]);
        for (size_t i = kDistance; i < length; ++i)
          row[i] = static_cast<uint8_t>(row[i] + Paeth(row[i - kDistance], prior[i], prior[i - kDistance]));
      } else {
        // Above and upper left are zero: the predictor is always the left byte.
        for (size_t i = kDistance; i < length; ++i) row[i] = static_cast<uint8_t>(row[i] + row[i - kDistance]);
      }
      break;
    default:
      break;
  }
}

}  // namespace

uint8_t PaethPredictor(uint8_t a, uint8_t b, uint8_t c) { return Paeth(a, b, c); }

void UnfilterRow(uint8_t filter_type, uint8_t* row, const uint8_t* prior, size_t length, unsigned distance) {
  switch (distance) {
    case 1:
      return UnfilterWithDistance<1>(filter_type, row, prior, length);
    case 2:
      return UnfilterWithDistance<2>(filter_type, row, prior, length);
    case 3:
      return UnfilterWithDistance<3>(filter_type, row, prior, length);
    case 4:
      return UnfilterWithDistance<4>(filter_type, row, prior, length);
    case 6:
      return UnfilterWithDistance<6>(filter_type, row, prior, length);
    // For valid headers FilterDistance yields only 1, 2, 3, 4, 6 or 8, and 8 means 16-bit RGBA.
    default:
      return UnfilterWithDistance<8>(filter_type, row, prior, length);
  }
}

}  // namespace zentrova::png
