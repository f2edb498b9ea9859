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
// start of "#sampleof"). Description and manufacturer are always written between
// double quotes; any other value only when it holds a blank, a tab or a
// parenthesis, which DAT readers would take as the end of the value, or when it
// is empty or begins with a double quote. A double quote inside a quoted value,
// which the format cannot hold, becomes "'". Malformed masks are results, not faults:
// without
// "#START_HEAD" nothing is built (found == false); without "#END_HEAD" every
// later line is header and the games add nothing (noted in `notes`).
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "export/export_note.h"

namespace zentrova {

struct GameDetails;
struct GameDetailLists;

struct DatMask {
  bool found = false;  // a "#START_HEAD" line was there
  std::vector<std::string> header;
  std::vector<std::string> game;  // template lines, line ends removed
  int romLine = -1;               // index into `game`, -1 when none
  int diskLine = -1;
  std::vector<ExportNote> notes;
};

DatMask ParseDatMask(std::string_view text);

// The header lines with CR LF each, then one empty line.
std::string DatHeaderText(const DatMask& mask);
// Writes the games' blocks of one mask. A mask line is filled once for each
// kind of game (which values are empty); later games of that kind only copy
// their values into the kept plan.
class DatGameWriter {
 public:
  explicit DatGameWriter(const DatMask& mask);
  // Appends one game's block, every line ending with CR LF.
  void Append(const GameDetails& details, const GameDetailLists& lists, std::string& out);

 private:
  struct Plan {
    std::string text;      // the line with a mark byte for each value
    bool leftOut = false;  // a plain line whose flags all stayed
  };
  template <typename MakePlan>
  const Plan& PlanOf(size_t lineIndex, uint32_t kind, const MakePlan& make);
  void AppendEntries(size_t lineIndex, const std::vector<std::string>& entries, std::string& out);

  const DatMask& mask_;
  std::vector<std::unordered_map<uint32_t, Plan>> plans_;  // per game line, by kind
  std::vector<bool> planned_;                              // lines that hold no mark byte
  std::string line_, scratch_;
};

// One game's block, every line ending with CR LF.
std::string DatGameText(const DatMask& mask, const GameDetails& details, const GameDetailLists& lists);

// The build date of a MAME version line as yyyymmdd: the text between its first
// "(" and the following ")" when that is a date ("Feb  4 2008", "4 February
// 2008", "February 4, 2008", "2008-02-04"), else "20080205".
std::string DatVersionDate(std::string_view mameVersionLine);

// The default mask, its clrmamepro and emulator blocks filled from the MAME
// version line: the description is the line before its first "(", the emulator
// version what follows " v" up to the first ")"; `site` is the program's web
// address for the author line ("Zentrova, <site>", or "Zentrova" without one).
std::string DefaultDatMaskText(std::string_view mameVersionLine, std::string_view site);

}  // namespace zentrova
