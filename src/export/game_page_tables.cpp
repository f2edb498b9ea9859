// The five tables of a game page and the "NO IMAGE" box.
#include <string>
#include <string_view>
#include <vector>

#include "database/details/game_details.h"
#include "export/game_page.h"
#include "export/html_text.h"
#include "platform/display_text.h"
#include "shell/fast_text.h"

namespace zentrova {

namespace {

struct Column {
  std::string_view label;
  std::string_view width;
};

std::string Cell(std::string_view value, int fontSize) {
  return "<td><font size=\"" + std::to_string(fontSize) + "\">" + EscapeHtml(platform::DecodeForDisplay(value)) +
         "</font></td>";
}

std::string TableOpen(std::string_view id, const std::vector<Column>& columns, int fontSize) {
  std::string out =
      "<table border=\"1\" cellpadding=\"0\" cellspacing=\"0\" style=\"border-collapse: collapse\" "
      "bordercolor=\"#FFFFFF\" width=\"100%\" id=\"" +
      std::string(id) + "\"><tr>";
  for (const Column& c : columns) {
    out += "<td width=\"" + std::string(c.width) + "\" align=\"center\"><b><font size=\"" + std::to_string(fontSize) +
           "\">" + std::string(c.label) + "</font></b></td>";
  }
  return out + "</tr>";
}

bool Empty(const std::vector<std::string>& list) { return list.size() <= 1; }

// Rows of every element whose first value is not empty, with all its values.
std::string PlainTable(const std::vector<std::string>& list, std::string_view id, const std::vector<Column>& columns,
                       int fontSize) {
  if (Empty(list)) return "N/A";
  std::string out = TableOpen(id, columns, fontSize);
  for (size_t i = 1; i < list.size(); ++i) {
    std::vector<std::string_view> values = FastSplitViews(list[i], ";");
    if (values.empty() || values[0].empty()) continue;
    out += "<tr>";
    for (size_t c = 0; c < columns.size(); ++c)
      out += Cell(c < values.size() ? values[c] : std::string_view(), fontSize);
    out += "</tr>";
  }
  return out + "</table>";
}

// Rows of three: before the first ";", between the first and the last, after the last.
std::string ThreePartTable(const std::vector<std::string>& list, std::string_view id,
                           const std::vector<Column>& columns, std::string_view tag1, std::string_view tag2) {
  if (Empty(list)) return "N/A";
  std::string out = TableOpen(id, columns, 2);
  for (size_t i = 1; i < list.size(); ++i) {
    std::string element = FastReplace(FastReplace(list[i], tag1, ""), tag2, "");
    size_t first = element.find(';');
    size_t last = element.rfind(';');
    if (first == std::string::npos || first == last) {
      out += EscapeHtml(platform::DecodeForDisplay(element));
      continue;
    }
    std::string_view e = element;
    out += "<tr>" + Cell(e.substr(0, first), 2) + Cell(e.substr(first + 1, last - first - 1), 2) +
           Cell(e.substr(last + 1), 2) + "</tr>";
  }
  return out + "</table>";
}

}  // namespace

std::string BiosSetTable(const GameDetailLists& lists) {
  return PlainTable(lists.GameBiosSets, "AutoNumber4", {{"Name", "33%"}, {"Description", "33%"}, {"Default", "34%"}},
                    2);
}

std::string ChipTable(const GameDetailLists& lists) {
  return ThreePartTable(lists.GameChips, "AutoNumber1", {{"Type", "33%"}, {"Name", "33%"}, {"Clock", "34%"}}, "#N",
                        "#C");
}

std::string DipSwitchTable(const GameDetailLists& lists) {
  return ThreePartTable(lists.GameDipSwitches, "AutoNumber1", {{"Name", "33%"}, {"Value", "33%"}, {"Default", "34%"}},
                        "#V", "#D");
}

std::string DiskTable(const GameDetailLists& lists) {
  return PlainTable(lists.GameDisks, "AutoNumber2",
                    {{"Name", "14%"},
                     {"Md5", "14%"},
                     {"Sha1", "14%"},
                     {"Merge", "14%"},
                     {"Region", "14%"},
                     {"Index", "15%"},
                     {"Status", "15%"}},
                    2);
}

std::string RomFileTable(const GameDetailLists& lists) {
  return PlainTable(lists.GameRoms, "AutoNumber3",
                    {{"Name", "10%"},
                     {"Size", "10%"},
                     {"Crc", "10%"},
                     {"Sha1", "10%"},
                     {"Region", "10%"},
                     {"Offset", "10%"},
                     {"Bios", "10%"},
                     {"Merge", "10%"},
                     {"Status", "10%"},
                     {"Dispose", "10%"}},
                    1);
}

std::string NoImageBox() {
  return "<table border=\"1\" cellpadding=\"0\" cellspacing=\"0\" style=\"border-collapse: collapse\" "
         "bordercolor=\"#111111\" width=\"100\" id=\"AutoNumber5\" bgcolor=\"#111111\">"
         "<tr><td>&nbsp;</td></tr>"
         "<tr><td align=\"center\"><b><font size=\"1\" color=\"#FFFFFF\">NO IMAGE</font></b></td></tr>"
         "<tr><td>&nbsp;</td></tr></table>";
}

}  // namespace zentrova
