/*
 * Sorts a site's group entries into page order. TitleRanks sorts entry indexes once by title and
 * record, then turns that order into a rank per entry. OrderGroupEntries gives each distinct group
 * value one id and ranks the distinct values. It then sorts entry indexes by value rank and then
 * by title rank. Because the five kinds list the same games in the same order, one TitleRanks
 * result can serve all five calls.
 */
#include "export/group_order.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <unordered_map>

namespace zentrova {

// Ties on the title are broken by record and then by index, so the ranks are exactly 0..n-1 with
// no two equal. Example: titles "B","A","A" with records 5, 9, 2 give byTitle [2,1,0] and ranks
// [2,1,0].
std::vector<uint32_t> TitleRanks(const std::vector<GroupEntry>& entries) {
  std::vector<uint32_t> byTitle(entries.size());
  std::iota(byTitle.begin(), byTitle.end(), 0u);
  std::sort(byTitle.begin(), byTitle.end(), [&](uint32_t a, uint32_t b) {
    const GroupGame& x = *entries[a].game;
    const GroupGame& y = *entries[b].game;
    if (x.title != y.title) return x.title < y.title;
    if (x.record != y.record) return x.record < y.record;
    return a < b;
  });
  std::vector<uint32_t> ranks(entries.size());
  for (uint32_t place = 0; place < byTitle.size(); ++place) ranks[byTitle[place]] = place;
  return ranks;
}

GroupOrder OrderGroupEntries(const std::vector<GroupEntry>& entries, const std::vector<uint32_t>& titleRanks) {
  GroupOrder order;
  // Each distinct value once, then the values ranked.
  std::unordered_map<std::string_view, uint32_t> ids;
  std::vector<std::string_view> values;
  order.valueIds.resize(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    // Ids are handed out in the order values are first seen. Example: "1990","1985","1990" gives
    // ids 0, 1, 0.
    auto [at, added] = ids.try_emplace(entries[i].value, static_cast<uint32_t>(values.size()));
    if (added) values.push_back(entries[i].value);
    order.valueIds[i] = at->second;
  }
  std::vector<uint32_t> byValue(values.size());
  std::iota(byValue.begin(), byValue.end(), 0u);
  // string_view's < compares the bytes, with no regard for case or locale.
  std::sort(byValue.begin(), byValue.end(), [&](uint32_t a, uint32_t b) { return values[a] < values[b]; });
  std::vector<uint32_t> valueRanks(values.size());
  for (uint32_t place = 0; place < byValue.size(); ++place) valueRanks[byValue[place]] = place;

  order.entries.resize(entries.size());
  std::iota(order.entries.begin(), order.entries.end(), 0u);
  std::sort(order.entries.begin(), order.entries.end(), [&](uint32_t a, uint32_t b) {
    uint32_t x = valueRanks[order.valueIds[a]];
    uint32_t y = valueRanks[order.valueIds[b]];
    if (x != y) return x < y;
    // Title ranks are all distinct, so no two entries compare equal and the order is fully fixed.
    // titleRanks must be indexed like `entries`.
    return titleRanks[a] < titleRanks[b];
  });
  return order;
}

}  // namespace zentrova
