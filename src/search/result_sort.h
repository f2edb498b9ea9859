#pragma once
// The two orders of the result list. By rom: the lines in byte order, so by rom
// name first. By name: by title, then by rom name, titles and roms compared in
// byte order; a line added from a rom list (one more blank before its title)
// sorts by its title like any other. Sorting only reorders: every line comes back
// exactly as it was.
#include <cstdint>
#include <string>
#include <vector>

namespace zentrova {

enum class ResultOrder { ByRom = 0, ByName = 1 };

void SortResultLines(std::vector<std::string>& lines, ResultOrder order, int32_t maxRomNameLen);

}  // namespace zentrova
