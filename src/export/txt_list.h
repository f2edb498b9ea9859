#pragma once
// The delimited text list: a header line with the names of the chosen fields,
// then one line per game (every game of the store, or the games of an INI file,
// see list_games.h) with the values of those fields, in the order of the field
// list whatever order they were chosen in.
//
// Fields are numbered as the list window shows them (TxtListFieldNames). The
// array fields (Rom, Chip, DipSwitch, Disk, BiosSet) give one value per part of
// every entry of the game's list, so lines may differ in length. Values are
// joined by the separator; with quoting, each is put between double quotes and a
// double quote inside it is doubled, so spreadsheets read it back whole.
// Booleans are "True" or "False". Lines end with CR LF.
//
// The file is written through the atomic writer: a cancelled or failed run
// leaves the previous file as it was. The caller keeps the store and the reader
// alive for the call; games are read without their history texts.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "export/list_export_result.h"
#include "platform/progress.h"

namespace zentrova {

class GameDatabase;
class GameDetailsReader;
struct GameDetails;
struct GameDetailLists;

inline constexpr int kTxtListFieldCount = 47;
// The names of the list window's fields, in list order.
const std::array<std::string_view, kTxtListFieldCount>& TxtListFieldNames();
// How many of them the window offers: the last nine come only from an XML index.
int TxtListOfferedFieldCount(bool indexFromXml);

// The separator the window's choices give: the "Other" text (a blank when it is
// empty), overwritten by each ticked choice in the order Tab, ";", ",", blank.
std::string ChooseTxtSeparator(bool tab, bool semicolon, bool comma, bool space, std::string_view otherText);
// The separator as the settings keep it: every Tab written as "TAB".
std::string SeparatorSettingText(std::string_view separator);

// Whether field `field` takes its values from the game's block in an XML list;
// the others come from the index record alone.
bool TxtFieldNeedsListBlock(int field);
// The values field `field` gives for a game; none for a field number out of range.
std::vector<std::string> TxtFieldValues(int field, const GameDetails& details, const GameDetailLists& lists);
// One line without its line end.
std::string TxtLine(const std::vector<std::string>& values, std::string_view separator, bool quote);

struct TxtListRequest {
  std::vector<int> fields;  // chosen field numbers; others are ignored
  std::string separator;
  bool quote = false;
  std::filesystem::path iniFile;  // empty: every game
  std::filesystem::path output;
};

ListExportResult BuildTxtList(const TxtListRequest& request, const GameDatabase& db, GameDetailsReader& reader,
                              Progress& progress);

}  // namespace zentrova
