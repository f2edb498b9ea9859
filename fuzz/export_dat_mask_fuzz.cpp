// A DAT mask of any bytes filled with a game whose values come from the input
// too, alone and after other games, and the TXT list's line writer: with
// quoting on, a line reads back as the values it was made of.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "database/details/game_details.h"
#include "export/dat_mask.h"
#include "export/txt_list.h"

namespace {

// Splits a line written with quoting on back into its values.
std::vector<std::string> ReadQuotedLine(std::string_view line, std::string_view separator, bool& ok) {
  std::vector<std::string> values;
  size_t i = 0;
  ok = true;
  for (;;) {
    if (i >= line.size() || line[i] != '"') {
      ok = false;
      return values;
    }
    std::string value;
    for (++i;; ++i) {
      if (i >= line.size()) {
        ok = false;
        return values;
      }
      if (line[i] == '"') {
        if (i + 1 < line.size() && line[i + 1] == '"') {
          value += '"';
          ++i;
          continue;
        }
        ++i;
        break;
      }
      value += line[i];
    }
    values.push_back(std::move(value));
    if (i == line.size()) return values;
    if (line.substr(i, separator.size()) != separator) {
      ok = false;
      return values;
    }
    i += separator.size();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t cut = input.find('\0');
  std::string_view maskText = input.substr(0, cut);
  std::string_view rest = cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1);

  zentrova::DatMask mask = zentrova::ParseDatMask(maskText);
  zentrova::GameDetails details;
  details.RomName = std::string(rest.substr(0, 16));
  details.GameName = std::string(rest);
  details.Year = std::string(rest.substr(0, 4));
  zentrova::GameDetailLists lists;
  lists.GameRoms.push_back(std::string(rest));
  lists.GameDisks.push_back(std::string(rest.substr(0, 8)));
  zentrova::DatHeaderText(mask);
  std::string alone = zentrova::DatGameText(mask, details, lists);
  // A writer that wrote another kind of game first gives the same block.
  zentrova::GameDetails other;
  other.RomName = "#" + std::string(rest.substr(0, 3));
  other.Genre = "BIOS";
  zentrova::GameDetailLists otherLists;
  otherLists.GameRoms.push_back(";;" + std::string(rest.substr(0, 12)));
  zentrova::DatGameWriter writer(mask);
  std::string out;
  writer.Append(other, otherLists, out);
  writer.Append(details, lists, out);
  writer.Append(other, otherLists, out);
  out.clear();
  writer.Append(details, lists, out);
  if (out != alone) std::abort();
  if (zentrova::DatVersionDate(input).size() != 8) std::abort();

  // The TXT line: the rest split at "\n" into values, a separator without quotes.
  std::vector<std::string> values;
  for (size_t start = 0;;) {
    size_t end = rest.find('\n', start);
    values.emplace_back(rest.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  std::string separator = size % 3 == 0 ? "\t" : (size % 3 == 1 ? ";" : ", ");
  zentrova::TxtLine(values, separator, false);
  bool ok = false;
  std::vector<std::string> back = ReadQuotedLine(zentrova::TxtLine(values, separator, true), separator, ok);
  if (!ok || back != values) std::abort();
  return 0;
}
