#pragma once
// The two orders of the result list. By rom: the rows by their text in byte
// order, so by rom name first. By name: by title, then by rom name, titles and
// roms compared in byte order; a row added from a rom list (one more blank before
// its title) sorts by its title like any other. Sorting only reorders: every row
// comes back exactly as it was, its game still beside its text.
#include <vector>

#include "search/result_line.h"

namespace zentrova {

enum class ResultOrder { ByRom = 0, ByName = 1 };

void SortResultRows(std::vector<ResultRow>& rows, ResultOrder order);

}  // namespace zentrova
