#pragma once
// The mask of the ROM-manager DAT list ("zr_mask.dat" in the program folder): a
// user-editable text whose header part is copied once and whose game part is
// repeated per game, with flags ("#name", "#rom_crc", ...) replaced by the
// game's values.
//
// Mask layout: lines before the first "#START_HEAD" line are comments; the
// lines up to the first "#END_HEAD" line are the header; every line after that
// is the game template. The last template line holding "rom(" or "rom (" is the
// rom line, written once per rom file; the last other line holding "disk(" or
// "disk (" is the disk line, written once per disk. Marker lines are found
// trimmed and without regard to case.
//
// A flag is replaced only where it stands as a whole word ("#sample" is not the
// start of "#sampleof"). Malformed masks are results, not faults: without
// "#START_HEAD" nothing is built (found == false); without "#END_HEAD" every
// later line is header and the games add nothing (noted in `notes`).
#include <string>
#include <string_view>
#include <vector>

namespace zentrova {

struct GameDetails;
struct GameDetailLists;

struct DatMask {
  bool found = false;  // a "#START_HEAD" line was there
  std::vector<std::string> header;
  std::vector<std::string> game;  // template lines, line ends removed
  int romLine = -1;               // index into `game`, -1 when none
  int diskLine = -1;
  std::vector<std::string> notes;
};

DatMask ParseDatMask(std::string_view text);

// The header lines with CR LF each, then one empty line.
std::string DatHeaderText(const DatMask& mask);
// One game's block, every line ending with CR LF.
std::string DatGameText(const DatMask& mask, const GameDetails& details, const GameDetailLists& lists);
// The same, appended to `out`.
void AppendDatGameText(const DatMask& mask, const GameDetails& details, const GameDetailLists& lists, std::string& out);

// The build date of a MAME version line as yyyymmdd: the text between its first
// "(" and the following ")" when that is a date ("Feb  4 2008", "4 February
// 2008", "February 4, 2008", "2008-02-04"), else "20080205".
std::string DatVersionDate(std::string_view mameVersionLine);

// The default mask, its clrmamepro and emulator blocks filled from the MAME
// version line: the description is the line before its first "(", the emulator
// version what follows " v" up to the first ")"; `site` is the program's web
// address for the author line.
std::string DefaultDatMaskText(std::string_view mameVersionLine, std::string_view site);

}  // namespace zentrova
