#pragma once
// A hash index over a growing array of texts that answers "the first position
// holding this text", as a front-to-back scan would. The texts stay in the
// caller's array; the index keeps only positions, so it costs four bytes a slot.
// The caller adds positions in ascending order and calls Rebuild whenever it
// changes or removes texts already added.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zentrova {

class FirstPositionIndex {
 public:
  void Clear();
  void Reserve(size_t count, const std::vector<std::string>& texts);
  // Indexes texts[position]; an equal text indexed before keeps its position.
  void Add(const std::vector<std::string>& texts, int32_t position);
  // Indexes texts[first..end] anew.
  void Rebuild(const std::vector<std::string>& texts, int32_t first);
  // The first indexed position whose text equals `text` exactly; 0 when none.
  int32_t Find(const std::vector<std::string>& texts, std::string_view text) const;

 private:
  void Grow(const std::vector<std::string>& texts, size_t slots);
  void Place(const std::vector<std::string>& texts, int32_t position);

  std::vector<int32_t> slots_;  // 0: empty, else a position
  size_t count_ = 0;
};

}  // namespace zentrova
