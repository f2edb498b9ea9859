/*
 * Maps each text to the lowest position where it occurs in a caller-owned array. It uses an
 * open-addressing table with linear probing whose slots hold positions, with 0 meaning empty, so
 * position 0 is never indexed. The slot count is a power of two, so masking the hash picks the
 * start slot, and Add doubles the table before it would pass half full. Every call must pass the
 * same texts array, since slots are compared by reading the texts at their positions.
 */
#include "database/first_position_index.h"

#include <functional>

namespace zentrova {

namespace {

size_t HashText(std::string_view text) { return std::hash<std::string_view>{}(text); }

}  // namespace

void FirstPositionIndex::Clear() {
  slots_.clear();
  count_ = 0;
}

void FirstPositionIndex::Reserve(size_t count, const std::vector<std::string>& texts) {
  size_t slots = 16;
  while (slots < count * 2) slots *= 2;
  if (slots > slots_.size()) Grow(texts, slots);
}

void FirstPositionIndex::Grow(const std::vector<std::string>& texts, size_t slots) {
  std::vector<int32_t> old = std::move(slots_);
  slots_.assign(slots, 0);
  count_ = 0;
  for (int32_t position : old) {
    if (position != 0) Place(texts, position);
  }
}

void FirstPositionIndex::Place(const std::vector<std::string>& texts, int32_t position) {
  const std::string& text = texts[static_cast<size_t>(position)];
  size_t mask = slots_.size() - 1;
  for (size_t i = HashText(text) & mask;; i = (i + 1) & mask) {
    int32_t held = slots_[i];
    if (held == 0) {
      slots_[i] = position;
      ++count_;
      return;
    }
    if (texts[static_cast<size_t>(held)] == text) {
      // Keeping the smaller position makes the answer the first occurrence, whatever order
      // positions arrive in.
      if (position < held) slots_[i] = position;
      return;
    }
  }
}

void FirstPositionIndex::Add(const std::vector<std::string>& texts, int32_t position) {
  if ((count_ + 1) * 2 > slots_.size()) Grow(texts, slots_.empty() ? 16 : slots_.size() * 2);
  Place(texts, position);
}

void FirstPositionIndex::Rebuild(const std::vector<std::string>& texts, int32_t first) {
  Clear();
  if (texts.size() <= static_cast<size_t>(first)) return;
  Reserve(texts.size() - static_cast<size_t>(first), texts);
  for (size_t i = static_cast<size_t>(first); i < texts.size(); ++i) Place(texts, static_cast<int32_t>(i));
}

int32_t FirstPositionIndex::Find(const std::vector<std::string>& texts, std::string_view text) const {
  if (slots_.empty()) return 0;
  size_t mask = slots_.size() - 1;
  for (size_t i = HashText(text) & mask;; i = (i + 1) & mask) {
    int32_t held = slots_[i];
    if (held == 0) return 0;
    if (texts[static_cast<size_t>(held)] == text) return held;
  }
}

}  // namespace zentrova
