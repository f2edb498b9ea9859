// The five tables of a game page and the "NO IMAGE" box.
#include <string>
#include <string_view>
#include <vector>

#include "common/fast_text.h"
#include "database/details/game_details.h"
#include "export/game_page.h"
#include "export/html_text.h"
#include "platform/display_text.h"

namespace zentrova {

namespace {

// A header cell of a table: its label and the text of its width attribute, both written into the
// markup unescaped.
struct Column {
  std::string_view label;
  std::string_view width;
};

// Sizes 1 and 2, the only ones the tables below pass, are written as literals; any other size goes
// through std::to_string. The value is HTML-escaped, the markup around it is not.
void AppendCell(std::string& out, std::string_view value, int fontSize) {
  if (fontSize == 1) {
    out += "<td><font size=\"1\">";
  } else if (fontSize == 2) {
    out += "<td><font size=\"2\">";
  } else {
    out += "<td><font size=\"";
    out += std::to_string(fontSize);
    out += "\">";
  }
  AppendHtmlValue(out, value);
  out += "</font></td>";
}

// The opening tag with the given id, plus one header row with a bold, centred cell for each column
// at the table's font size.
std::string TableOpen(std::string_view id, const std::vector<Column>& columns, int fontSize) {
  const std::string size = std::to_string(fontSize);
  std::string out;
  out.reserve(160 + columns.size() * 80);
  out +=
      "<table border=\"1\" cellpadding=\"0\" cellspacing=\"0\" style=\"border-collapse: collapse\" "
      "bordercolor=\"#FFFFFF\" width=\"100%\" id=\"";
  out += id;
  out += "\"><tr>";
  for (const Column& c : columns) {
    out += "<td width=\"";
    out += c.width;
    out += "\" align=\"center\"><b><font size=\"";
    out += size;
    out += "\">";
    out += c.label;
    out += "</font></b></td>";
  }
  out += "</tr>";
  return out;
}

// Every table loop starts at index 1, so element 0 of a list is never shown. A list of zero or one
// elements therefore counts as empty, and its table is "N/A".
bool Empty(const std::vector<std::string>& list) { return list.size() <= 1; }

// Room for a table's rows: each value with its cell's markup and a little
// escaping, and each row's own tags.
constexpr size_t kCellRoom = 34;
constexpr size_t kRowRoom = 9;

// This is only an estimate passed to reserve, not an exact size. Example: a list whose element 1
// is "a;b", with 3 columns, gives 3 + 3*34 + 9 = 114.
size_t RowsRoom(const std::vector<std::string>& list, size_t columns) {
  size_t room = 0;
  for (size_t i = 1; i < list.size(); ++i) room += list[i].size() + columns * kCellRoom + kRowRoom;
  return room;
}

// Rows of every element whose first value is not empty, with all its values.
std::string PlainTable(const std::vector<std::string>& list, std::string_view id, const std::vector<Column>& columns,
                       int fontSize) {
  if (Empty(list)) return "N/A";
  std::string out = TableOpen(id, columns, fontSize);
  out.reserve(out.size() + RowsRoom(list, columns.size()) + 8);
  for (size_t i = 1; i < list.size(); ++i) {
    std::string_view rest = list[i];
    size_t cut = rest.find(';');
    // A row is skipped when its first value is empty. For example ";x" gives no row, and neither
    // does an empty element.
    if (rest.substr(0, cut).empty()) continue;
    out += "<tr>";
    // The values between the ";"s, one per column; a column past them is empty.
    bool more = true;
    // Trace of "r1;4096" with 3 columns: column 0 gets "r1"; column 1 gets "4096" and finds no
    // further ";"; column 2 is left empty. With "a;b;c;d" and 3 columns, "d" is dropped.
    for (size_t c = 0; c < columns.size(); ++c) {
      std::string_view value;
      if (more) {
        cut = rest.find(';');
        value = rest.substr(0, cut);
        more = cut != std::string_view::npos;
        if (more) rest.remove_prefix(cut + 1);
      }
      AppendCell(out, value, fontSize);
    }
    out += "</tr>";
  }
  out += "</table>";
  return out;
}

// Rows of three: before the first ";", between the first and the last, after the last.
std::string ThreePartTable(const std::vector<std::string>& list, std::string_view id,
                           const std::vector<Column>& columns, std::string_view tag1, std::string_view tag2) {
  if (Empty(list)) return "N/A";
  // Both three-part tables (chips and dip switches) always use font size 2.
  std::string out = TableOpen(id, columns, 2);
  out.reserve(out.size() + RowsRoom(list, columns.size()) + 8);
  std::string element;
  for (size_t i = 1; i < list.size(); ++i) {
    // The tags are taken out first; an entry without "#" has none.
    std::string_view e = list[i];
    // The two replacements, and the copy into `element`, happen only for entries that hold a "#".
    // Other entries are read in place.
    if (e.find('#') != std::string_view::npos) {
      element = FastReplace(FastReplace(list[i], tag1, ""), tag2, "");
      e = element;
    }
    size_t first = e.find(';');
    size_t last = e.rfind(';');
    // An entry with no ";" or with only one is written escaped as bare text between the table's
    // rows, not as a row. For example "a;b" has first == last.
    if (first == std::string_view::npos || first == last) {
      AppendHtmlValue(out, e);
      continue;
    }
    out += "<tr>";
    AppendCell(out, e.substr(0, first), 2);
    // The middle cell may itself hold ";": "a;b;c;d" gives "a", "b;c" and "d".
    AppendCell(out, e.substr(first + 1, last - first - 1), 2);
    AppendCell(out, e.substr(last + 1), 2);
    out += "</tr>";
  }
  out += "</table>";
  return out;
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

// The widest table, ten columns, is the only one drawn at font size 1.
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
