#pragma once
// Test and benchmark support, standing in for the index build: the games of a
// MAME XML list as its layout shows them (one element a line, a game's children
// indented one step deeper than the game), with their offsets and the number of
// each kind of child element, counted line by line without any XML parsing, so
// the details reader can be checked against a second, independent reading.
// Devices (isdevice="yes") are left out, as the index leaves them out.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "database/game_database.h"
#include "database/game_record.h"

namespace zentrova::testing {

struct ListedGame {
  std::string name;
  uint64_t offset = 0;  // of the "<" of its start tag
  std::string cloneOf, romOf, description, year, manufacturer;
  int roms = 0, disks = 0, chips = 0, biosSets = 0, dipSwitches = 0;
};

inline std::string AttributeOnLine(std::string_view line, std::string_view name) {
  std::string pattern = " " + std::string(name) + "=\"";
  size_t p = line.find(pattern);
  if (p == std::string_view::npos) return {};
  p += pattern.size();
  return std::string(line.substr(p, line.find('"', p) - p));
}

inline std::string ElementTextOnLine(std::string_view line, std::string_view element) {
  std::string open = "<" + std::string(element) + ">";
  size_t p = line.find(open);
  if (p == std::string_view::npos) return {};
  p += open.size();
  return std::string(line.substr(p, line.find('<', p) - p));
}

inline std::vector<ListedGame> ReadListedGames(std::string_view list) {
  std::vector<ListedGame> games;
  bool inGame = false;
  size_t childIndent = 0;
  size_t pos = 0;
  while (pos < list.size()) {
    size_t end = list.find('\n', pos);
    if (end == std::string_view::npos) end = list.size();
    std::string_view line = list.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    size_t indent = line.find_first_not_of(" \t");
    std::string_view body = indent == std::string_view::npos ? std::string_view() : line.substr(indent);
    if (body.starts_with("<machine ") || body.starts_with("<game ")) {
      inGame = AttributeOnLine(body, "isdevice") != "yes";
      if (inGame) {
        ListedGame game;
        game.name = AttributeOnLine(body, "name");
        game.offset = pos + indent;
        game.cloneOf = AttributeOnLine(body, "cloneof");
        game.romOf = AttributeOnLine(body, "romof");
        games.push_back(std::move(game));
        childIndent = indent + 1;
      }
    } else if (inGame && (body.starts_with("</machine>") || body.starts_with("</game>"))) {
      inGame = false;
    } else if (inGame && indent == childIndent) {
      ListedGame& game = games.back();
      if (body.starts_with("<rom "))
        ++game.roms;
      else if (body.starts_with("<disk "))
        ++game.disks;
      else if (body.starts_with("<chip "))
        ++game.chips;
      else if (body.starts_with("<biosset "))
        ++game.biosSets;
      else if (body.starts_with("<dipswitch "))
        ++game.dipSwitches;
      else if (body.starts_with("<description>"))
        game.description = ElementTextOnLine(body, "description");
      else if (body.starts_with("<year>"))
        game.year = ElementTextOnLine(body, "year");
      else if (body.starts_with("<manufacturer>"))
        game.manufacturer = ElementTextOnLine(body, "manufacturer");
    }
    pos = end + 1;
  }
  return games;
}

// A store with one record per listed game: offset, title, year, maker and parent;
// every other field keeps its placeholder. The closing record holds the list's size.
inline void BuildListedStore(GameDatabase& db, const std::vector<ListedGame>& games, uint64_t listSize) {
  db.Clear();
  db.IndexFromXml = true;
  db.Reserve(games.size());
  for (const auto& game : games) {
    std::string record = MakeXmlRecord(game.name, static_cast<int64_t>(game.offset));
    SetRecordField(record, 'B', game.description);
    if (!game.year.empty()) SetRecordField(record, 'D', std::to_string(db.YearList.FindOrAdd(game.year)));
    if (!game.manufacturer.empty()) {
      SetRecordField(record, 'C', std::to_string(db.ManufacturerList.FindOrAdd(game.manufacturer)));
    }
    if (!game.cloneOf.empty()) SetRecordField(record, 'S', game.cloneOf);
    db.AddGame(std::move(record));
  }
  db.SetSentinel(MakeSentinelRecord(static_cast<int64_t>(listSize), true));
}

}  // namespace zentrova::testing
