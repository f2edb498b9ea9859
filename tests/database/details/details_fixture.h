#pragma once
// The fixture store of the details tests: seven games of tests/fixtures/database/
// details/list.xml (a parent with two clones, a BIOS, a game with disks and dip
// switches, a second parent whose name begins with the first's and its clone)
// with their value lists, history, command and mameinfo entries, copied into a
// temporary program folder with a notes file. The list is written with LF or with
// CR LF line ends, and every offset is taken from the file as written.
#include <map>
#include <string>
#include <string_view>

#include "database/details/game_details_reader.h"
#include "database/game_database.h"
#include "database/game_record.h"
#include "platform/atomic_file.h"
#include "support/line_ends.h"
#include "support/temp_dir.h"

namespace zentrova::testing {

inline std::string FixtureText(std::string_view name) {
  auto bytes = platform::ReadFileBytes(std::string(ZENTROVA_FIXTURES "/database/details/") + std::string(name));
  return bytes ? *bytes : std::string();
}

// "offset,length" of the stretch of `text` from `from` up to `to` (the end when
// `to` is empty or missing); `toInclusive` keeps `to` in the stretch.
inline std::string SpanOf(std::string_view text, std::string_view from, std::string_view to = {},
                          bool toInclusive = false) {
  size_t start = text.find(from);
  size_t end = to.empty() ? std::string_view::npos : text.find(to, start + 1);
  if (end == std::string_view::npos)
    end = text.size();
  else if (toInclusive)
    end += to.size();
  return std::to_string(start) + "," + std::to_string(end - start);
}

inline std::string ReplaceAll(std::string text, std::string_view key, std::string_view value) {
  for (size_t p = text.find(key); p != std::string::npos; p = text.find(key, p + value.size())) {
    text.replace(p, key.size(), value);
  }
  return text;
}

inline constexpr std::string_view kNotes =
    "[galforce] Galactic Force (World)\r\n"
    "  Beat it on level 3.\r\n"
    "\tUse the bomb.\r\n"
    "\r\n"
    "[galforce2] Galactic Force II\r\n"
    "[discwar]\r\n"
    "Disc notes line";

class DetailsFixture {
 public:
  explicit DetailsFixture(bool crLf) {
    list = FixtureText("list.xml");
    if (crLf) list = WithCrLf(list);
    history = FixtureText("history.dat");
    mameinfo = FixtureText("mameinfo.dat");
    command = FixtureText("command.dat");
    dir.Write("DataFiles/ListXML", list);
    dir.Write("DataFiles/history.dat", history);
    dir.Write("DataFiles/mameinfo.dat", mameinfo);
    dir.Write("DataFiles/command.dat", command);
    dir.Write("notes.txt", kNotes);

    for (auto v : {"Ferrand & Sons", "Arcadia Systems", "Discwar Corp"}) db.ManufacturerList.Append(v);
    for (auto v : {"1984", "1985", "1990", "1992"}) db.YearList.Append(v);
    for (auto v : {"Vertical", "Horizontal"}) db.OrientationList.Append(v);
    for (auto v : {"2", "3"}) db.ButtonsList.Append(v);
    for (auto v : {"joy8way", "joy4way"}) db.ControlsList.Append(v);
    for (auto v : {"good", "imperfect", "preliminary"}) db.StatusList.Append(v);
    for (auto v : {"Shooter", "Fighter"}) db.GenreList.Append(v);
    for (auto v : {"Shooter / Flying Vertical", "Fighter / Versus"}) db.CategoryList.Append(v);
    for (auto v : {"0.251", "0.037b5"}) db.VerAddedList.Append(v);
    db.BiosList.Append("arcbios");
    for (auto v : {"galforce.cpp", "arcadia.cpp"}) db.DriverList.Append(v);
    for (auto v : {"2P sim", "4P alt"}) db.PlayersList.Append(v);
    db.SavestateList.Append("1");
    db.IndexFromXml = true;

    std::map<std::string, std::string> values = {
        {"{Qgalforce}", SpanOf(history, "$info=galforce", "$info=discwar")},
        {"{Qdiscwar}", SpanOf(history, "$info=discwar")},
        {"{Ugalforce}", SpanOf(mameinfo, "$info=galforce", "$end\n", true)},
        {"{Udiscwar}", SpanOf(mameinfo, "$info=discwar", "$end\n", true)},
        {"{Uempty}", std::to_string(mameinfo.find("$info=discwar")) + ",0"},
        {"{Tgalforce}", SpanOf(command, "$info=galforce", "$info=discwar")},
        {"{Tdiscwar}", SpanOf(command, "$info=discwar")},
    };
    const char* records[] = {
        "galforce;A{off};0;BGalactic Force (World);C1;D1;E1;F1;G1;H2;I1;J1;K1;L#X;M#BI;N1;O1;P1;Q{Qgalforce};R1;"
        "S#CL;T{Tgalforce};U{Ugalforce};V1*",
        "galforcej;A{off};0;BGalactic Force (Japan);C1;D1;E1;F1;G1;H1;I1;J1;K1;L#X;M#BI;N1;O1;P#HS;Q{Qgalforce};"
        "R#CH;Sgalforce;T#CM;U#MI;V1",
        "galforceu;A{off};0;BGalactic Force (US);C1;D2;E#O;F#BU;G#CO;H1;I#G;J#CA;K#V;L#X;M#BI;N1;O#N;P#HS;Q#HI;"
        "R#CH;Sgalforce;T#CM;U#MI;V#SS",
        "arcbios;A{off};0;BArcadia System BIOS;C2;D3;E2;F#BU;G#CO;H1;I#G;J#CA;K2;L#X;M1;N2;O#N;P#HS;Q#HI;R#CH;"
        "S#CL;T#CM;U{Uempty};V#SS",
        "discwar;A{off};0;BDisc Wars \"Deluxe\";C3;D3;E2;F2;G2;H1;I2;J2;K1;L1;M1;N2;O2;P#HS;Q{Qdiscwar};R#CH;"
        "S#CL;T{Tdiscwar};U{Udiscwar};V#SS*",
        "galforce2;A{off};0;BGalactic Force II;C1;D4;E1;F1;G1;H3;I1;J1;K1;L#X;M#BI;N1;O1;P#HS;Q#HI;R#CH;S#CL;"
        "T#CM;U#MI;V#SS",
        "galforce2a;A{off};0;BGalactic Force II (alt);C1;D4;E#O;F#BU;G#CO;H3;I#G;J#CA;K#V;L#X;M#BI;N1;O#N;P#HS;"
        "Q#HI;R#CH;Sgalforce2;T#CM;U#MI;V#SS",
    };
    for (std::string record : records) {
      std::string rom(RecordRomName(record));
      for (const auto& [key, value] : values) record = ReplaceAll(record, key, value);
      record = ReplaceAll(record, "{off}", std::to_string(OffsetOf(rom)));
      db.AddGame(record);
    }
    db.SetSentinel(MakeSentinelRecord(static_cast<int64_t>(list.size()), true));
  }

  // Where the list holds the start tag of `rom`.
  size_t OffsetOf(std::string_view rom) const { return list.find("<machine name=\"" + std::string(rom) + "\""); }

  DetailSources Sources() const {
    DetailSources s;
    s.listXml = {dir / "DataFiles/ListXML"};
    s.history = dir / "DataFiles/history.dat";
    s.command = dir / "DataFiles/command.dat";
    s.mameinfo = dir / "DataFiles/mameinfo.dat";
    s.notes = {dir / "notes.txt"};
    return s;
  }

  TempDir dir;
  GameDatabase db;
  std::string list, history, mameinfo, command;
};

}  // namespace zentrova::testing
