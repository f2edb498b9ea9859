#include "export/txt_list.h"

#include <algorithm>

#include "database/details/game_details.h"
#include "export/list_games.h"
#include "export/list_writer.h"
#include "shell/fast_text.h"

namespace zentrova {
namespace {

constexpr std::array<std::string_view, kTxtListFieldCount> kFieldNames = {"RomName",
                                                                          "GameName",
                                                                          "Year",
                                                                          "CloneOf",
                                                                          "RomOf",
                                                                          "SampleOf",
                                                                          "Manufacturer",
                                                                          "nPlayers",
                                                                          "Genre",
                                                                          "Category",
                                                                          "VerAdded",
                                                                          "Mature",
                                                                          "Bios",
                                                                          "Rom",
                                                                          "Chip",
                                                                          "DipSwitch",
                                                                          "Display Type",
                                                                          "Display Rotate",
                                                                          "Resolution",
                                                                          "DisplayRefresh",
                                                                          "SoundChannels",
                                                                          "InputPlayers",
                                                                          "InputButtons",
                                                                          "InputCoins",
                                                                          "InputService",
                                                                          "InputControlType",
                                                                          "InputTilt",
                                                                          "DriverStatus",
                                                                          "DriverColor",
                                                                          "DriverSound",
                                                                          "DriverPaletteSize",
                                                                          "GotIt",
                                                                          "Cheat",
                                                                          "Command",
                                                                          "Hiscore",
                                                                          "History",
                                                                          "MameInfo",
                                                                          "Display Aspect",
                                                                          "DriverEmulation",
                                                                          "DriverGraphic",
                                                                          "DriverCocktail",
                                                                          "DriverProtection",
                                                                          "DriverSaveState",
                                                                          "Runnable",
                                                                          "SampleName",
                                                                          "Disk",
                                                                          "BiosSet"};

std::string BoolText(bool value) { return value ? "True" : "False"; }

void AppendEntries(const std::vector<std::string>& entries, std::vector<std::string>& out) {
  for (size_t i = 1; i < entries.size(); ++i) {
    for (std::string& part : FastSplit(entries[i], ";")) out.push_back(std::move(part));
  }
}

}  // namespace

const std::array<std::string_view, kTxtListFieldCount>& TxtListFieldNames() { return kFieldNames; }

int TxtListOfferedFieldCount(bool indexFromXml) { return indexFromXml ? kTxtListFieldCount : 38; }

std::string ChooseTxtSeparator(bool tab, bool semicolon, bool comma, bool space, std::string_view otherText) {
  std::string sep = otherText.empty() ? std::string(" ") : std::string(otherText);
  if (tab) sep = "\t";
  if (semicolon) sep = ";";
  if (comma) sep = ",";
  if (space) sep = " ";
  return sep;
}

std::string SeparatorSettingText(std::string_view separator) { return FastReplace(separator, "\t", "TAB"); }

bool TxtFieldNeedsListBlock(int field) {
  // RomName, GameName, Year, CloneOf, Manufacturer, nPlayers, Genre, Category,
  // VerAdded, Mature, Bios, Display Rotate, InputButtons, InputControlType,
  // DriverStatus, GotIt, Cheat and the four data-file marks.
  static constexpr int kFromRecord[] = {0, 1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 17, 22, 25, 27, 31, 32, 33, 34, 35, 36};
  return std::find(std::begin(kFromRecord), std::end(kFromRecord), field) == std::end(kFromRecord);
}

std::vector<std::string> TxtFieldValues(int field, const GameDetails& d, const GameDetailLists& lists) {
  std::vector<std::string> out;
  auto one = [&out](std::string value) { out.push_back(std::move(value)); };
  switch (field) {
    case 0:
      one(d.RomName);
      break;
    case 1:
      one(d.GameName);
      break;
    case 2:
      one(d.Year);
      break;
    case 3:
      one(d.CloneOf);
      break;
    case 4:
      one(d.RomOf);
      break;
    case 5:
      one(d.SampleOf);
      break;
    case 6:
      one(d.Manufacturer);
      break;
    case 7:
      one(d.nPlayers);
      break;
    case 8:
      one(d.Genre);
      break;
    case 9:
      one(d.Category);
      break;
    case 10:
      one(d.VerAdded);
      break;
    case 11:
      one(BoolText(d.Mature));
      break;
    case 12:
      one(d.Bios);
      break;
    case 13:
      AppendEntries(lists.GameRoms, out);
      break;
    case 14:
      AppendEntries(lists.GameChips, out);
      break;
    case 15:
      AppendEntries(lists.GameDipSwitches, out);
      break;
    case 16:
      one(d.DisplayType);
      break;
    case 17:
      one(d.DisplayRotate);
      break;
    case 18:
      one(d.Resolution);
      break;
    case 19:
      one(d.DisplayRefresh);
      break;
    case 20:
      one(d.SoundChannels);
      break;
    case 21:
      one(d.InputPlayers);
      break;
    case 22:
      one(d.InputButtons);
      break;
    case 23:
      one(d.InputCoins);
      break;
    case 24:
      one(d.InputService);
      break;
    case 25:
      one(d.InputControlType);
      break;
    case 26:
      one(d.InputTilt);
      break;
    case 27:
      one(d.DriverStatus);
      break;
    case 28:
      one(d.DriverColor);
      break;
    case 29:
      one(d.DriverSound);
      break;
    case 30:
      one(d.DriverPaletteSize);
      break;
    case 31:
      one(BoolText(d.GotIt));
      break;
    case 32:
      one(BoolText(d.Cheat));
      break;
    // Read without history texts, these three hold a mark when the game has an entry.
    case 33:
      one(BoolText(!d.Command.empty()));
      break;
    case 34:
      one(BoolText(d.Hiscore));
      break;
    case 35:
      one(BoolText(!d.History.empty()));
      break;
    case 36:
      one(BoolText(!d.MameInfo.empty()));
      break;
    case 37:
      one(d.DisplayAspect);
      break;
    case 38:
      one(d.DriverEmulation);
      break;
    case 39:
      one(d.DriverGraphic);
      break;
    case 40:
      one(d.DriverCocktail);
      break;
    case 41:
      one(d.DriverProtection);
      break;
    case 42:
      one(d.DriverSaveState);
      break;
    case 43:
      one(BoolText(d.Runnable));
      break;
    case 44:
      one(d.SampleName);
      break;
    case 45:
      AppendEntries(lists.GameDisks, out);
      break;
    case 46:
      AppendEntries(lists.GameBiosSets, out);
      break;
    default:
      break;
  }
  return out;
}

std::string TxtLine(const std::vector<std::string>& values, std::string_view separator, bool quote) {
  std::string line;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) line += separator;
    if (quote) {
      line += '"';
      line += FastReplace(values[i], "\"", "\"\"");
      line += '"';
    } else {
      line += values[i];
    }
  }
  return line;
}

ListExportResult BuildTxtList(const TxtListRequest& request, const GameDatabase& db, GameDetailsReader& reader,
                              Progress& progress) {
  ListExportResult result;
  std::vector<int> fields;
  for (int f : request.fields) {
    if (f >= 0 && f < kTxtListFieldCount) fields.push_back(f);
  }
  std::sort(fields.begin(), fields.end());
  fields.erase(std::unique(fields.begin(), fields.end()), fields.end());
  if (fields.empty()) {
    result.outcome = ListExportOutcome::NothingChosen;
    result.message = "No field is chosen; nothing was written.";
    return result;
  }

  std::vector<std::string> header;
  for (int f : fields) header.emplace_back(kFieldNames[static_cast<size_t>(f)]);
  std::vector<std::string> values;
  auto gameLine = [&](const GameDetails& d, const GameDetailLists& lists, std::string& out) {
    values.clear();
    for (int f : fields) {
      for (std::string& v : TxtFieldValues(f, d, lists)) values.push_back(std::move(v));
    }
    out += TxtLine(values, request.separator, request.quote);
    out += "\r\n";
  };
  bool needsBlock = std::any_of(fields.begin(), fields.end(), TxtFieldNeedsListBlock);
  WriteGameList(request.output, TxtLine(header, request.separator, request.quote) + "\r\n",
                SelectListGames(db, request.iniFile), reader, needsBlock ? ListBlock::Read : ListBlock::SkipXml,
                progress, "list file", gameLine, result);
  return result;
}

}  // namespace zentrova
