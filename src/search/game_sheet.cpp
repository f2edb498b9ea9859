/*
 * Builds the text blocks of one game's sheet. LoadGameSheet loads the game from the reader and
 * passes its details to the facts, technics and data-text builders, yielding progress between
 * steps. It then passes the reader's lists to five list formatters. Each formatter starts from a
 * heading, skips element 0 and reshapes every semicolon-separated entry, dropping its '#' markers.
 * A game whose record number is not positive gets the formatters' output for default lists in
 * place of the reader's.
 */
#include "search/game_sheet.h"

#include <vector>

#include "common/fast_text.h"
#include "platform/progress.h"
#include "settings/settings_store.h"
#include "texts/truth_text.h"
#include "texts/ui_text.h"

namespace zentrova {

namespace {

constexpr std::string_view kBreak = "\r\n";

// A truth value as a system of the interface's language words it.
std::string Truth(const UiText& t, bool value) { return std::string(TruthText(value, LanguageNumber(t.language))); }

// Lines joined by CR LF.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    // The break goes only between lines, so the text has no trailing CR LF and an empty vector
    // gives "".
    if (i > 0) text += kBreak;
    text += lines[i];
  }
  return text;
}

// The heading, then one line per entry of `list` (from element 1 on), as `shape` makes it.
template <class Shape>
std::string ListBox(std::string_view heading, const std::vector<std::string>& list, Shape shape) {
  std::string text(heading);
  // Element 0 is never shown; a list of size 0 or 1 gives the heading alone.
  for (size_t i = 1; i < list.size(); ++i) {
    text += kBreak;
    text += shape(list[i]);
  }
  return text;
}

// A block per entry: "Name: " and the first part, then each further part that
// is set, under its label.
std::string FieldBlocks(std::string_view heading, const std::vector<std::string>& list,
                        const std::vector<std::string_view>& labels) {
  std::string text(heading);
  for (size_t i = 1; i < list.size(); ++i) {
    std::vector<std::string_view> parts = FastSplitViews(list[i], ";");
    text += kBreak;
    // Two breaks leave an empty line before each block.
    text += kBreak;
    if (!parts[0].empty()) {
      text += "Name: ";
      text += parts[0];
    }
    // Part p takes label p - 1, and parts beyond the labels are dropped. Example with the disk
    // labels: "hdd;abc" gives "Name: hdd" then "Md5: abc".
    for (size_t p = 1; p < parts.size() && p <= labels.size(); ++p) {
      // Empty parts and parts beginning with '#' get no line.
      if (parts[p].empty() || parts[p].front() == '#') continue;
      text += kBreak;
      text += labels[p - 1];
      text += parts[p];
    }
  }
  return text;
}

}  // namespace

std::string SheetFacts(const GameDetails& d, std::string_view clonesList, const UiText& t) {
  // The empty strings become blank lines between the groups.
  std::vector<std::string> lines = {
      t(TextId::NameRom) + d.RomName,
      "",
      t(TextId::HiscoreDatSupport) + Truth(t, d.Hiscore),
      t(TextId::CheatDatSupport) + Truth(t, d.Cheat),
      t(TextId::CommandDatSupport) + Truth(t, !d.Command.empty()),
      t(TextId::SavestateSupport) + d.DriverSaveState,
      "",
      t(TextId::Sample) + d.SampleName,
      t(TextId::Driver) + d.Driver,
      t(TextId::DriverStatus) + d.DriverStatus,
      t(TextId::EmulationStatus) + d.DriverEmulation,
      t(TextId::ColorsEmulation) + d.DriverColor,
      t(TextId::SoundsEmulation) + d.DriverSound,
      t(TextId::GraphicEmulation) + d.DriverGraphic,
      t(TextId::CocktailDriver) + d.DriverCocktail,
      "",
      t(TextId::Screen) + d.DisplayType,
      t(TextId::Orientation) + d.DisplayRotate,
  };
  if (!clonesList.empty()) lines.push_back(t(TextId::ClonesList) + std::string(clonesList));
  // With no parent only the original-rom label is written; a clone gets its label and the parent's
  // name.
  lines.push_back(d.CloneOf.empty() ? t(TextId::OriginalRom) : t(TextId::Clone) + d.CloneOf);
  return Joined(lines);
}

std::string SheetTechnics(const GameDetails& d, const UiText& t) {
  // A colour count reading 0 is replaced by the palette size; any other value is shown as it
  // stands.
  const std::string& colours = LeadingNumber(d.Colors) == 0 ? d.DriverPaletteSize : d.Colors;
  return Joined({
      t(TextId::Manufacturer) + d.Manufacturer,
      t(TextId::Year) + d.Year,
      t(TextId::VersionAdded) + d.VerAdded,
      "",
      t(TextId::Genre) + d.Genre,
      t(TextId::Category) + d.Category,
      "",
      t(TextId::WorkingLabel) + Truth(t, d.Runnable),
      t(TextId::CorrectColors) + Truth(t, d.CorrectColors),
      t(TextId::CorrectSounds) + Truth(t, d.CorrectSounds),
      "",
      t(TextId::SoundChannels) + d.SoundChannels,
      t(TextId::NumberColors) + colours,
      t(TextId::Resolution) + d.Resolution,
      t(TextId::Aspect) + d.DisplayAspect,
      t(TextId::Refresh) + d.DisplayRefresh + "Hz",
      "",
      t(TextId::Control) + d.InputControlType,
      t(TextId::Buttons) + d.InputButtons,
      t(TextId::PlayerButtons) + d.InputPlayers,
      t(TextId::CoinSlots) + d.InputCoins,
      t(TextId::Service) + d.InputService,
      t(TextId::Tilt) + d.InputTilt,
  });
}

std::string SheetDataTexts(const GameDetails& d, std::string_view parentMameInfo) {
  std::string text = "- HISTORY -";
  text += kBreak;
  text += d.History;
  text += kBreak;
  text += "- MAMEINFO -";
  // The game's own mameinfo wins; when both are empty the heading stands with no line after it.
  std::string_view mameinfo = d.MameInfo.empty() ? parentMameInfo : std::string_view(d.MameInfo);
  if (!mameinfo.empty()) {
    text += kBreak;
    text += mameinfo;
  }
  // The notes heading appears only when there are notes, after an empty line.
  if (!d.MyNotes.empty()) {
    text += kBreak;
    text += kBreak;
    text += "- NOTES -";
    text += kBreak;
    text += d.MyNotes;
  }
  return text;
}

std::string SheetBiosSets(const GameDetailLists& lists) {
  return ListBox("BIOS SET", lists.GameBiosSets, [](const std::string& entry) {
    std::string line = entry;
    size_t semicolon = entry.find(';');
    if (semicolon != std::string::npos) {
      // Example: "bios0;Text;#D" becomes "bios0: Text - #D", then "bios0: Text - " once "#D" is
      // removed.
      line = entry.substr(0, semicolon) + ": " + FastReplace(std::string_view(entry).substr(semicolon + 1), ";", " - ");
    }
    return FastReplace(FastReplace(line, "#D", ""), "#F", "");
  });
}

std::string SheetChips(const GameDetailLists& lists) {
  return ListBox("CHIPS", lists.GameChips, [](const std::string& entry) {
    std::string line = entry;
    size_t first = entry.find(';');
    size_t last = entry.rfind(';');
    // At least two semicolons are needed. "a;b;c" becomes "b (a) - c", and "a;b;c;d" becomes "b;c
    // (a) - d" because only the outer semicolons split the entry. With one semicolon or none, the
    // entry stays as it is.
    if (first != std::string::npos && last != first) {
      line =
          entry.substr(first + 1, last - first - 1) + " (" + entry.substr(0, first) + ") - " + entry.substr(last + 1);
    }
    return FastReplace(FastReplace(line, "#N", ""), "#C", "");
  });
}

std::string SheetDipSwitches(const GameDetailLists& lists) {
  return ListBox("DIPSWITCHS", lists.GameDipSwitches, [](const std::string& entry) {
    // "#V;" goes first so that its semicolon is not turned into " - ".
    return FastReplace(FastReplace(FastReplace(entry, "#V;", ""), "#D", ""), ";", " - ");
  });
}

std::string SheetDisks(const GameDetailLists& lists) {
  // The label order follows the field order after the name, from Md5 to Status.
  return FieldBlocks("DISKS", lists.GameDisks, {"Md5: ", "Sha1: ", "Merge: ", "Region: ", "Index: ", "Status: "});
}

std::string SheetRoms(const GameDetailLists& lists) {
  // The nine labels follow the field order after the rom name, from Size to Dispose.
  return FieldBlocks(
      "ROMS", lists.GameRoms,
      {"Size: ", "CRC: ", "Sha1: ", "Region: ", "Offset: ", "Bios: ", "Merge: ", "Status: ", "Dispose: "});
}

GameSheetTexts LoadGameSheet(GameDetailsReader& reader, std::string_view rom, const std::filesystem::path& mameinfo,
                             const UiText& texts, Progress& progress) {
  GameSheetTexts sheet;
  std::string name(rom);
  GameDetails d = reader.LoadGameDetails(name, 0, false);
  // A game the store does not know keeps the rom it was asked for.
  sheet.romName = d.RomName.empty() ? std::string(rom) : d.RomName;
  sheet.gameName = d.GameName;
  sheet.cloneOf = d.CloneOf;
  sheet.romOf = d.RomOf;
  sheet.title = d.GameName;
  // The clones list is only asked for a game with a positive record number; any other game gets no
  // clones line.
  sheet.facts = SheetFacts(d, d.RecordNumber > 0 ? reader.GetClonesList(d.RomName, false) : std::string(), texts);
  progress.YieldNow();
  sheet.technics = SheetTechnics(d, texts);
  progress.YieldNow();
  std::string parentMameInfo;
  // The parent's text is read only when the game has none of its own and names a parent.
  if (d.MameInfo.empty() && !d.CloneOf.empty()) parentMameInfo = reader.GetMameInfoText(d.CloneOf, mameinfo);
  sheet.history = SheetDataTexts(d, parentMameInfo);
  // The reader refills its lists on the next game: the sheet keeps its own texts.
  const GameDetailLists& lists = reader.Lists();
  // The reader's lists are used only for a game it found.
  if (d.RecordNumber > 0) {
    sheet.biosSets = SheetBiosSets(lists);
    sheet.chips = SheetChips(lists);
    sheet.dipSwitches = SheetDipSwitches(lists);
    sheet.disks = SheetDisks(lists);
    sheet.romFiles = SheetRoms(lists);
  } else {
    GameDetailLists none;
    sheet.biosSets = SheetBiosSets(none);
    sheet.chips = SheetChips(none);
    sheet.dipSwitches = SheetDipSwitches(none);
    sheet.disks = SheetDisks(none);
    sheet.romFiles = SheetRoms(none);
  }
  return sheet;
}

}  // namespace zentrova
