/*
 * Reorders result rows in place, either by their shown text or by title and then rom. A stable
 * sort keeps rows that compare equal in their old order.
 */
#include "search/result_sort.h"

#include <algorithm>

namespace zentrova {

void SortResultRows(std::vector<ResultRow>& rows, ResultOrder order) {
  if (rows.size() < 2) return;
  if (order == ResultOrder::ByRom) {
    std::stable_sort(rows.begin(), rows.end(), [](const ResultRow& a, const ResultRow& b) { return a.line < b.line; });
    return;
  }
  std::stable_sort(rows.begin(), rows.end(), [](const ResultRow& a, const ResultRow& b) {
    if (a.title != b.title) return a.title < b.title;
    return a.rom < b.rom;
  });
}

}  // namespace zentrova
