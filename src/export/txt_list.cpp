/*
 * Builds the TXT list export: a header line of the chosen field names, then one CR LF-terminated
 * line per game. Each line's values are joined by a separator and optionally quoted. A fixed table
 * maps each field number to a GameDetails text, a flag, a presence test or a list of entries. It
 * also records whether the value lives in the index record or needs the game's block of the list.
 * BuildTxtList cleans the field choice, notes a missing game list, and passes the header and a
 * per-game lambda to WriteGameList.
 */
#include "export/txt_list.h"

#include <algorithm>

#include "common/fast_text.h"
#include "database/details/game_details.h"
#include "export/list_games.h"
#include "export/list_writer.h"

namespace zentrova {
namespace {

// These words are what the list shows, capitalised: "True" and "False".
std::string BoolText(bool value) { return value ? "True" : "False"; }

// One column of the list: its name and where its values come from. Fields the
// index record holds are read without the game's block of the XML list.
struct TxtField {
  // Each helper below sets only the member pointer that matches the kind; the other two stay null.
  enum class Kind { Text, Flag, Present, Entries };
  std::string_view name;
  Kind kind = Kind::Text;
  // True when the index record holds the value, so the game's block need not be read for it.
  bool fromRecord = false;
  std::string GameDetails::*text = nullptr;                      // Text; Present: "True" when not empty
  bool GameDetails::*flag = nullptr;                             // Flag
  std::vector<std::string> GameDetailLists::*entries = nullptr;  // Entries: every part of every entry
};

// The enumerators are converted straight into TxtField::fromRecord, so kInRecord stands for true.
enum Source : bool { kNeedsBlock = false, kInRecord = true };

constexpr TxtField Text(std::string_view name, std::string GameDetails::*member, Source source) {
  return {name, TxtField::Kind::Text, source, member, nullptr, nullptr};
}
constexpr TxtField Flag(std::string_view name, bool GameDetails::*member, Source source) {
  return {name, TxtField::Kind::Flag, source, nullptr, member, nullptr};
}
// Read without history texts, these hold a mark when the game has an entry.
constexpr TxtField Present(std::string_view name, std::string GameDetails::*member) {
  // Always kInRecord, because only whether the text is empty is used.
  return {name, TxtField::Kind::Present, kInRecord, member, nullptr, nullptr};
}
constexpr TxtField Entries(std::string_view name, std::vector<std::string> GameDetailLists::*member) {
  // Entry lists always need the game's block.
  return {name, TxtField::Kind::Entries, kNeedsBlock, nullptr, nullptr, member};
}

// In the order of the list window, which numbers the fields.
constexpr std::array<TxtField, kTxtListFieldCount> kFields = {
    Text("RomName", &GameDetails::RomName, kInRecord),
    Text("GameName", &GameDetails::GameName, kInRecord),
    Text("Year", &GameDetails::Year, kInRecord),
    Text("CloneOf", &GameDetails::CloneOf, kInRecord),
    Text("RomOf", &GameDetails::RomOf, kNeedsBlock),
    Text("SampleOf", &GameDetails::SampleOf, kNeedsBlock),
    Text("Manufacturer", &GameDetails::Manufacturer, kInRecord),
    Text("nPlayers", &GameDetails::nPlayers, kInRecord),
    Text("Genre", &GameDetails::Genre, kInRecord),
    Text("Category", &GameDetails::Category, kInRecord),
    Text("VerAdded", &GameDetails::VerAdded, kInRecord),
    Flag("Mature", &GameDetails::Mature, kInRecord),
    Text("Bios", &GameDetails::Bios, kInRecord),
    Entries("Rom", &GameDetailLists::GameRoms),
    Entries("Chip", &GameDetailLists::GameChips),
    Entries("DipSwitch", &GameDetailLists::GameDipSwitches),
    Text("Display Type", &GameDetails::DisplayType, kNeedsBlock),
    Text("Display Rotate", &GameDetails::DisplayRotate, kInRecord),
    Text("Resolution", &GameDetails::Resolution, kNeedsBlock),
    Text("DisplayRefresh", &GameDetails::DisplayRefresh, kNeedsBlock),
    Text("SoundChannels", &GameDetails::SoundChannels, kNeedsBlock),
    Text("InputPlayers", &GameDetails::InputPlayers, kNeedsBlock),
    Text("InputButtons", &GameDetails::InputButtons, kInRecord),
    Text("InputCoins", &GameDetails::InputCoins, kNeedsBlock),
    Text("InputService", &GameDetails::InputService, kNeedsBlock),
    Text("InputControlType", &GameDetails::InputControlType, kInRecord),
    Text("InputTilt", &GameDetails::InputTilt, kNeedsBlock),
    Text("DriverStatus", &GameDetails::DriverStatus, kInRecord),
    Text("DriverColor", &GameDetails::DriverColor, kNeedsBlock),
    Text("DriverSound", &GameDetails::DriverSound, kNeedsBlock),
    Text("DriverPaletteSize", &GameDetails::DriverPaletteSize, kNeedsBlock),
    Flag("GotIt", &GameDetails::GotIt, kInRecord),
    Flag("Cheat", &GameDetails::Cheat, kInRecord),
    Present("Command", &GameDetails::Command),
    Flag("Hiscore", &GameDetails::Hiscore, kInRecord),
    Present("History", &GameDetails::History),
    Present("MameInfo", &GameDetails::MameInfo),
    Text("Display Aspect", &GameDetails::DisplayAspect, kNeedsBlock),
    Text("DriverEmulation", &GameDetails::DriverEmulation, kNeedsBlock),
    Text("DriverGraphic", &GameDetails::DriverGraphic, kNeedsBlock),
    Text("DriverCocktail", &GameDetails::DriverCocktail, kNeedsBlock),
    Text("DriverProtection", &GameDetails::DriverProtection, kNeedsBlock),
    Text("DriverSaveState", &GameDetails::DriverSaveState, kNeedsBlock),
    Flag("Runnable", &GameDetails::Runnable, kNeedsBlock),
    Text("SampleName", &GameDetails::SampleName, kNeedsBlock),
    Entries("Disk", &GameDetailLists::GameDisks),
    Entries("BiosSet", &GameDetailLists::GameBiosSets),
};

constexpr std::array<std::string_view, kTxtListFieldCount> FieldNames() {
  std::array<std::string_view, kTxtListFieldCount> names{};
  // Copies each field's name in table order at compile time.
  for (size_t i = 0; i < kFields.size(); ++i) names[i] = kFields[i].name;
  return names;
}
constexpr std::array<std::string_view, kTxtListFieldCount> kFieldNames = FieldNames();

// A number outside 0 to kTxtListFieldCount - 1 gives nullptr. Callers treat that as needing the
// block, or as giving no values.
const TxtField* FieldAt(int field) {
  return field >= 0 && field < kTxtListFieldCount ? &kFields[static_cast<size_t>(field)] : nullptr;
}

void AppendEntries(const std::vector<std::string>& entries, std::vector<std::string>& out) {
  // Starts at 1, so each list's first entry is skipped. Every later entry is split on ";" and each
  // part becomes a separate value. For example, entries {x, "a;b", "c"} give a, b, c.
  for (size_t i = 1; i < entries.size(); ++i) {
    for (std::string& part : FastSplit(entries[i], ";")) out.push_back(std::move(part));
  }
}

}  // namespace

const std::array<std::string_view, kTxtListFieldCount>& TxtListFieldNames() { return kFieldNames; }

// An index not built from the XML list offers only the first 38 table entries, numbers 0 to 37,
// ending with "Display Aspect".
int TxtListOfferedFieldCount(bool indexFromXml) { return indexFromXml ? kTxtListFieldCount : 38; }

// Each later flag overrides the earlier ones, so the last one set wins: tab and comma together
// give ",". With no flag set, otherText is used, or a blank when otherText is empty.
std::string ChooseTxtSeparator(bool tab, bool semicolon, bool comma, bool space, std::string_view otherText) {
  std::string sep = otherText.empty() ? std::string(" ") : std::string(otherText);
  if (tab) sep = "\t";
  if (semicolon) sep = ";";
  if (comma) sep = ",";
  if (space) sep = " ";
  return sep;
}

// A tab is stored as the word TAB; every other separator is stored unchanged.
std::string SeparatorSettingText(std::string_view separator) { return FastReplace(separator, "\t", "TAB"); }

bool TxtFieldNeedsListBlock(int field) {
  const TxtField* f = FieldAt(field);
  // An unknown field counts as needing the block.
  return f == nullptr || !f->fromRecord;
}

std::vector<std::string> TxtFieldValues(int field, const GameDetails& d, const GameDetailLists& lists) {
  std::vector<std::string> out;
  const TxtField* f = FieldAt(field);
  if (f == nullptr) return out;
  switch (f->kind) {
    case TxtField::Kind::Text:
      out.push_back(d.*(f->text));
      break;
    case TxtField::Kind::Flag:
      out.push_back(BoolText(d.*(f->flag)));
      break;
    case TxtField::Kind::Present:
      // Only emptiness matters: any non-empty text gives "True".
      out.push_back(BoolText(!(d.*(f->text)).empty()));
      break;
    case TxtField::Kind::Entries:
      // One field can add zero or many values, so a game's line may hold more or fewer columns
      // than the header.
      AppendEntries(lists.*(f->entries), out);
      break;
  }
  return out;
}

std::string TxtLine(const std::vector<std::string>& values, std::string_view separator, bool quote) {
  std::string line;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) line += separator;
    // Quoting doubles each inner quote, so `say "hi"` becomes `"say ""hi"""`. Without quoting, a
    // value is written as it is, even if it contains the separator.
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
  // Out-of-range numbers are dropped, and the rest are sorted and de-duplicated. Columns therefore
  // follow table order whatever order the request uses: {5, 2, 5, 99} becomes {2, 5}.
  for (int f : request.fields) {
    if (f >= 0 && f < kTxtListFieldCount) fields.push_back(f);
  }
  std::sort(fields.begin(), fields.end());
  fields.erase(std::unique(fields.begin(), fields.end()), fields.end());
  if (fields.empty()) {
    result.outcome = ListExportOutcome::NothingChosen;
    return result;
  }

  std::vector<std::string> header;
  for (int f : fields) header.emplace_back(kFieldNames[static_cast<size_t>(f)]);
  std::vector<std::string> values;
  // Captures by reference and reuses `values` between games. It is only called inside
  // WriteGameList below, while these locals are alive.
  auto gameLine = [&](const GameDetails& d, const GameDetailLists& lists, std::string& out) {
    values.clear();
    for (int f : fields) {
      for (std::string& v : TxtFieldValues(f, d, lists)) values.push_back(std::move(v));
    }
    out += TxtLine(values, request.separator, request.quote);
    out += "\r\n";
  };
  // A single field that needs the block makes the whole run read blocks.
  bool needsBlock = std::any_of(fields.begin(), fields.end(), TxtFieldNeedsListBlock);
  const std::filesystem::path missingList =
      needsBlock ? MissingGameList(db, reader.Sources()) : std::filesystem::path();
  // A missing list does not stop the export. The note names every affected field, comma-separated,
  // e.g. "RomOf, SampleOf", and the run goes on.
  if (!missingList.empty()) {
    std::string empty;
    for (int f : fields)
      if (TxtFieldNeedsListBlock(f))
        empty += (empty.empty() ? "" : ", ") + std::string(kFieldNames[static_cast<size_t>(f)]);
    result.notes.push_back({ExportNoteKind::GameListMissing, missingList.string(), empty});
  }
  // The header uses the same separator and quoting as the game lines. SkipXml is passed only when
  // every chosen field is in the record.
  WriteGameList(request.output, TxtLine(header, request.separator, request.quote) + "\r\n",
                SelectListGames(db, request.iniFile), reader, needsBlock ? ListBlock::Read : ListBlock::SkipXml,
                progress, gameLine, result);
  return result;
}

}  // namespace zentrova
