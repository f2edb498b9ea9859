#pragma once
// The order of a site's group pages: by group value, then title, then record,
// each text compared byte by byte. The five kinds list the same games, so the
// titles are ranked once and each kind sorts numbers instead of texts.
#include <cstdint>
#include <vector>

#include "export/game_page.h"

namespace zentrova {

// For each entry, its place among all entries by title, then record.
std::vector<uint32_t> TitleRanks(const std::vector<GroupEntry>& entries);

struct GroupOrder {
  std::vector<uint32_t> entries;   // indexes of the entries in page order
  std::vector<uint32_t> valueIds;  // by entry index: equal for equal values
};

// `titleRanks` from TitleRanks over entries of the same games in the same order.
GroupOrder OrderGroupEntries(const std::vector<GroupEntry>& entries, const std::vector<uint32_t>& titleRanks);

}  // namespace zentrova
