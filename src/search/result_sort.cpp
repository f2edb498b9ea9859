#include "search/result_sort.h"

#include <algorithm>
#include <utility>

#include "search/result_line.h"

namespace zentrova {

void SortResultLines(std::vector<std::string>& lines, ResultOrder order, int32_t maxRomNameLen) {
  if (lines.size() < 2) return;
  if (order == ResultOrder::ByRom) {
    std::sort(lines.begin(), lines.end());
    return;
  }
  struct Keyed {
    std::string title;
    std::string rom;
    std::string line;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(lines.size());
  for (std::string& line : lines) {
    keyed.push_back({TitleOfLine(line, maxRomNameLen), RomOfLine(line, maxRomNameLen), std::move(line)});
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (a.title != b.title) return a.title < b.title;
    return a.rom < b.rom;
  });
  for (size_t i = 0; i < keyed.size(); ++i) lines[i] = std::move(keyed[i].line);
}

}  // namespace zentrova
