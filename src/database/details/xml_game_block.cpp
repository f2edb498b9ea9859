#include <array>

#include "database/details/detail_entry.h"
#include "database/details/display_ratio.h"
#include "database/details/game_block.h"
#include "database/details/xml_element.h"

namespace zentrova {

namespace {

// The attributes of one list element, in entry field order; the first names the entry.
constexpr std::array<std::string_view, 10> kRomFields = {"name",   "size", "crc",   "sha1",   "region",
                                                         "offset", "bios", "merge", "status", "dispose"};
constexpr std::array<std::string_view, 7> kDiskFields = {"name", "md5", "sha1", "merge", "region", "index", "status"};
constexpr std::array<std::string_view, 3> kBiosSetFields = {"name", "description", "default"};
constexpr std::array<std::string_view, 3> kChipFields = {"type", "name", "clock"};

// The attribute name of a pair keyed "element_attribute".
std::string_view AttributeName(const XmlAttribute& pair, std::string_view element) {
  return std::string_view(pair.key).substr(element.size() + 1);
}

const std::string* FindAttribute(const std::vector<XmlAttribute>& pairs, std::string_view element,
                                 std::string_view name) {
  for (const auto& pair : pairs) {
    if (AttributeName(pair, element) == name) return &pair.value;
  }
  return nullptr;
}

bool IsGameElement(std::string_view name) { return name == "machine" || name == "game"; }

class XmlBlockReader {
 public:
  XmlBlockReader(GameDetails& details, BlockParseResult& result) : d_(details), result_(result) {}

  // Returns false when the element names another game.
  bool GameElement(std::string_view element, std::string_view romName) {
    for (const auto& pair : pairs_) {
      std::string_view name = AttributeName(pair, element);
      // The index may keep the name as the list wrote it, entities and all.
      if (name == "name" && !romName.empty() && pair.value != romName &&
          pair.value != DecodeXmlAttributeValue(romName)) {
        Drop("the list holds \"" + pair.value + "\" where the index puts \"" + std::string(romName) +
             "\"; the list does not match the index");
        return false;
      }
    }
    d_.Runnable = true;
    for (const auto& pair : pairs_) {
      std::string_view name = AttributeName(pair, element);
      if (name == "romof")
        d_.RomOf = pair.value;
      else if (name == "sampleof")
        d_.SampleOf = pair.value;
      else if (name == "runnable" && pair.value == "no")
        d_.Runnable = false;
    }
    return true;
  }

  void Child(std::string_view element) {
    if (element == "rom")
      AddEntry(element, kRomFields, roms_);
    else if (element == "disk")
      AddEntry(element, kDiskFields, disks_);
    else if (element == "biosset")
      AddEntry(element, kBiosSetFields, biosSets_);
    else if (element == "chip")
      AddEntry(element, kChipFields, chips_);
    else if (element == "display")
      Display();
    else if (element == "dipswitch")
      DipSwitch();
    else
      SetFields(element);
  }

  void DipValue() {
    if (!dipOpen_) return;
    for (const auto& pair : pairs_) {
      std::string_view name = AttributeName(pair, "dipvalue");
      if (name == "name")
        dips_.back().Fill(1, pair.value);
      else if (name == "default")
        dips_.back().Fill(2, pair.value);
    }
  }
  void CloseDipSwitch() { dipOpen_ = false; }

  // The pairs of the element now read; filled by the caller.
  std::vector<XmlAttribute>& pairs() { return pairs_; }

  void Store(GameDetailLists& lists) const {
    StoreEntries(roms_, lists.GameRoms);
    StoreEntries(disks_, lists.GameDisks);
    StoreEntries(biosSets_, lists.GameBiosSets);
    StoreEntries(chips_, lists.GameChips);
    StoreEntries(dips_, lists.GameDipSwitches);
  }

  void Drop(std::string why) { result_.dropped.push_back(std::move(why)); }

 private:
  template <size_t N>
  void AddEntry(std::string_view element, const std::array<std::string_view, N>& fields,
                std::vector<DetailEntry>& entries) {
    const std::string* first = FindAttribute(pairs_, element, fields[0]);
    if (first == nullptr) {
      Drop("a <" + std::string(element) + "> without " + std::string(fields[0]));
      return;
    }
    DetailEntry entry(N, *first);
    for (const auto& pair : pairs_) {
      std::string_view name = AttributeName(pair, element);
      for (size_t f = 1; f < N; ++f) {
        if (name == fields[f]) entry.Fill(f, pair.value);
      }
    }
    entries.push_back(std::move(entry));
  }

  void Display() {
    for (const auto& pair : pairs_) {
      std::string_view name = AttributeName(pair, "display");
      if (name == "type") {
        d_.DisplayType = pair.value;
      } else if (name == "width") {
        d_.Resolution = pair.value;
        width_ = RoundedSize(pair.value);
      } else if (name == "height") {
        d_.Resolution += "x" + pair.value;
        height_ = RoundedSize(pair.value);
        ReduceRatio(width_, height_);
        d_.DisplayAspect = std::to_string(width_) + ":" + std::to_string(height_);
      } else if (name == "refresh") {
        d_.DisplayRefresh = pair.value;
      }
    }
  }

  void DipSwitch() {
    dipOpen_ = false;
    const std::string* name = FindAttribute(pairs_, "dipswitch", "name");
    if (name == nullptr) {
      Drop("a <dipswitch> without name");
      return;
    }
    dips_.emplace_back(3, *name);
    dipOpen_ = true;
  }

  // Elements whose attributes set fields of the details directly.
  void SetFields(std::string_view element) {
    struct Target {
      std::string_view key;
      std::string GameDetails::*field;
    };
    static const Target targets[] = {
        {"sample_name", &GameDetails::SampleName},           {"sound_channels", &GameDetails::SoundChannels},
        {"input_players", &GameDetails::InputPlayers},       {"input_coins", &GameDetails::InputCoins},
        {"input_service", &GameDetails::InputService},       {"input_tilt", &GameDetails::InputTilt},
        {"driver_emulation", &GameDetails::DriverEmulation}, {"driver_color", &GameDetails::DriverColor},
        {"driver_sound", &GameDetails::DriverSound},         {"driver_graphic", &GameDetails::DriverGraphic},
        {"driver_cocktail", &GameDetails::DriverCocktail},   {"driver_protection", &GameDetails::DriverProtection},
        {"driver_savestate", &GameDetails::DriverSaveState}, {"driver_palettesize", &GameDetails::DriverPaletteSize},
    };
    if (element != "sample" && element != "sound" && element != "input" && element != "driver") return;
    for (const auto& pair : pairs_) {
      for (const auto& target : targets) {
        if (pair.key == target.key) d_.*target.field = pair.value;
      }
    }
  }

  GameDetails& d_;
  BlockParseResult& result_;
  std::vector<XmlAttribute> pairs_;
  std::vector<DetailEntry> roms_, disks_, biosSets_, chips_, dips_;
  bool dipOpen_ = false;
  int64_t width_ = 0;
  int64_t height_ = 0;
};

// Elements whose attributes the block reader looks at.
bool IsReadChild(std::string_view name) {
  return name == "rom" || name == "disk" || name == "biosset" || name == "chip" || name == "display" ||
         name == "dipswitch" || name == "sample" || name == "sound" || name == "input" || name == "driver";
}

}  // namespace

BlockParseResult ParseXmlGameBlock(std::string_view block, std::string_view romName, bool atBlockEnd,
                                   GameDetails& details, GameDetailLists& lists) {
  BlockParseResult result;
  XmlBlockReader reader(details, result);
  XmlTagScanner scanner(block);
  XmlTag tag;
  auto readPairs = [&](const XmlTag& t) {
    reader.pairs().clear();
    size_t bad = ParseXmlAttributes(t.text, reader.pairs());
    if (bad > 0) reader.Drop(std::to_string(bad) + " unreadable attribute(s) of a <" + std::string(t.name) + ">");
  };

  bool found = false;
  while (scanner.Next(tag)) {
    if (tag.kind == XmlTag::Kind::Start && IsGameElement(tag.name)) {
      found = true;
      break;
    }
  }
  if (!found) {
    result.complete = atBlockEnd;
    if (atBlockEnd) reader.Drop("no game element in the block");
    return result;
  }

  readPairs(tag);
  if (!reader.GameElement(tag.name, romName)) {
    result.complete = true;
    return result;
  }

  std::vector<std::string_view> open = {tag.name};
  bool closed = tag.selfClosing;
  while (!closed && scanner.Next(tag)) {
    if (tag.kind == XmlTag::Kind::Start) {
      if (IsGameElement(tag.name)) {
        reader.Drop("the next game begins before this one ends");
        closed = true;
        break;
      }
      if (open.size() == 1 && IsReadChild(tag.name)) {
        readPairs(tag);
        reader.Child(tag.name);
      } else if (open.size() == 2 && open.back() == "dipswitch" && tag.name == "dipvalue") {
        readPairs(tag);
        reader.DipValue();
      }
      if (!tag.selfClosing)
        open.push_back(tag.name);
      else if (open.size() == 1 && tag.name == "dipswitch")
        reader.CloseDipSwitch();
    } else if (tag.kind == XmlTag::Kind::End) {
      if (tag.name == open.front()) {
        if (open.size() > 1) reader.Drop("elements left open at the end of the game");
        closed = true;
        break;
      }
      size_t k = open.size();
      while (k > 1 && open[k - 1] != tag.name) --k;
      if (k > 1) {
        open.resize(k - 1);
        if (open.size() == 1) reader.CloseDipSwitch();
      } else {
        reader.Drop("an end tag </" + std::string(tag.name) + "> that closes nothing");
      }
    }
  }
  if (!closed && !atBlockEnd) return result;  // read more and parse again
  if (!closed) reader.Drop("the block ends before the game does");
  if (scanner.brokenTags() > 0) {
    reader.Drop(std::to_string(scanner.brokenTags()) + " broken tag(s) left out");
  }
  reader.Store(lists);
  result.complete = true;
  return result;
}

}  // namespace zentrova
