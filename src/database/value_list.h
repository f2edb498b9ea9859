#pragma once
// One of the thirteen value lists of the game store. Position 0 is always the
// empty text (what a field still holding its placeholder reads as); positions 1
// to UpperBound() hold the values in the order they were first met. Values are
// only ever appended, so a position once given stays valid for the store's life.
// Lookups find the first position holding a value, through a hash index.
//
// Every value is stored so that the index file can hold it on one line and no
// reader takes it for a section header: CR and LF become spaces, and a value
// that begins with "[" and ends with "]" gets "(" and ")" in their place.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "database/first_position_index.h"

namespace zentrova {

class ValueList {
 public:
  ValueList();

  int32_t UpperBound() const { return static_cast<int32_t>(values_.size()) - 1; }
  bool empty() const { return values_.size() == 1; }
  // The value at `position`; the empty text for 0 and for any position outside.
  const std::string& operator[](int64_t position) const;
  // Element 0 (empty) and the values, as other code copies them for sorting.
  const std::vector<std::string>& Values() const { return values_; }

  // The first position holding exactly `value`; 0 when none (element 0 is never
  // matched, so the empty text is found only once added).
  int32_t Find(std::string_view value) const;
  // The position of the cleaned `value`, appended when absent.
  int32_t FindOrAdd(std::string_view value);
  // Appends the cleaned `value` even when it is there already (as the index file
  // holds it); returns its position.
  int32_t Append(std::string_view value);

  // Back to the empty element 0 alone.
  void Clear();
  void Reserve(size_t count);

  // What Append and FindOrAdd store for `value`.
  static std::string Clean(std::string_view value);

 private:
  std::vector<std::string> values_;
  FirstPositionIndex index_;
};

}  // namespace zentrova
