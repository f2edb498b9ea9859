#include <array>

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
constexpr std::array<std::string_view, 3> kDipSwitchFields = {"name", "value", "default"};

// One attribute of the element now read: its name and its decoded value.
struct Attribute {
  std::string_view name;
  std::string_view value;
};

// Appends `value` to an entry, each ";" inside it turned into "," so the fields
// keep their places.
void AppendField(std::string& entry, std::string_view value) {
  size_t from = entry.size();
  entry.append(value);
  for (size_t i = from; i < entry.size(); ++i)
    if (entry[i] == ';') entry[i] = ',';
}

// One detail list refilled in place: the strings already there are written
// over and new entries take kept strings, so a reader that parses game after
// game into the same lists reuses their memory.
class ListFill {
 public:
  ListFill(std::vector<std::string>& list, SpareStrings& spare) : list_(list), spare_(spare) {}

  // Element 0 (empty) alone.
  void Start() {
    if (list_.empty()) list_.emplace_back();
    list_[0].clear();
    used_ = 1;
  }
  // A new empty entry at the end.
  std::string& Add() {
    if (list_.size() <= used_) list_.push_back(spare_.Take());
    std::string& entry = list_[used_++];
    entry.clear();
    return entry;
  }
  std::string& Last() { return list_[used_ - 1]; }
  void Finish() { spare_.Keep(list_, used_); }

 private:
  std::vector<std::string>& list_;
  SpareStrings& spare_;
  size_t used_ = 1;
};

bool IsGameElement(std::string_view name) { return name == "machine" || name == "game"; }

class XmlBlockReader {
 public:
  XmlBlockReader(GameDetails& details, GameDetailLists& lists, BlockParseResult& result)
      : d_(details),
        result_(result),
        roms_(lists.GameRoms, lists.spare),
        disks_(lists.GameDisks, lists.spare),
        biosSets_(lists.GameBiosSets, lists.spare),
        chips_(lists.GameChips, lists.spare),
        dips_(lists.GameDipSwitches, lists.spare) {}

  // Reads the attributes of a start tag; the malformed ones are counted. Without
  // `decode` only the count is taken.
  void ReadAttributes(XmlTagScanner& scanner, const XmlTag& tag, bool decode = true) {
    attributes_.clear();
    size_t bad = 0;
    const std::vector<XmlRawAttribute>& raw = scanner.Attributes(tag, bad);
    if (bad > 0) Drop(std::to_string(bad) + " unreadable attribute(s) of a <" + std::string(tag.name) + ">");
    if (!decode) return;
    // Values with entities are decoded into strings kept for this element. All
    // are made first, so none moves while views to them are taken.
    if (decoded_.size() < raw.size()) decoded_.resize(raw.size());
    size_t decodedCount = 0;
    for (const XmlRawAttribute& r : raw) {
      if (!r.mayHoldEntity || r.raw.find('&') == std::string_view::npos) {
        attributes_.push_back({r.name, r.raw});
        continue;
      }
      std::string& value = decoded_[decodedCount++];
      value = DecodeXmlAttributeValue(r.raw);
      attributes_.push_back({r.name, value});
    }
  }

  // Returns false when the element names another game.
  bool GameElement(std::string_view romName) {
    for (const Attribute& a : attributes_) {
      // The index may keep the name as the list wrote it, entities and all.
      if (a.name == "name" && !romName.empty() && a.value != romName && a.value != DecodeXmlAttributeValue(romName)) {
        Drop("the list holds \"" + std::string(a.value) + "\" where the index puts \"" + std::string(romName) +
             "\"; the list does not match the index");
        return false;
      }
    }
    for (ListFill* list : {&roms_, &disks_, &biosSets_, &chips_, &dips_}) list->Start();
    d_.Runnable = true;
    for (const Attribute& a : attributes_) {
      if (a.name == "romof")
        d_.RomOf = a.value;
      else if (a.name == "sampleof")
        d_.SampleOf = a.value;
      else if (a.name == "runnable" && a.value == "no")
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

  // False once the open dip switch has all its fields (or none is open).
  bool WantsDipValue() const { return dipOpen_ && !(dipFilled_[1] && dipFilled_[2]); }

  void DipValue() {
    if (!dipOpen_) return;
    // A dip switch entry is "name;value;default", each field set by its first value.
    bool changed = false;
    for (size_t f = 1; f < kDipSwitchFields.size(); ++f) {
      if (dipFilled_[f]) continue;
      if (const Attribute* a = Find(f == 1 ? "name" : "default")) {
        dipValues_[f] = a->value;
        dipFilled_[f] = true;
        changed = true;
      }
    }
    if (changed) JoinDipSwitch();
  }
  void CloseDipSwitch() { dipOpen_ = false; }

  void Finish() {
    for (ListFill* list : {&roms_, &disks_, &biosSets_, &chips_, &dips_}) list->Finish();
  }

  void Drop(std::string why) { result_.dropped.push_back(std::move(why)); }

 private:
  const Attribute* Find(std::string_view name) const {
    for (const Attribute& a : attributes_)
      if (a.name == name) return &a;
    return nullptr;
  }

  // An entry holds, for each field, the first value given for it.
  template <size_t N>
  void AddEntry(std::string_view element, const std::array<std::string_view, N>& fields, ListFill& list) {
    const Attribute* first = Find(fields[0]);
    if (first == nullptr) {
      Drop("a <" + std::string(element) + "> without " + std::string(fields[0]));
      return;
    }
    std::string& entry = list.Add();
    AppendField(entry, first->value);
    for (size_t f = 1; f < N; ++f) {
      entry += ';';
      if (const Attribute* a = Find(fields[f])) AppendField(entry, a->value);
    }
  }

  void Display() {
    for (const Attribute& a : attributes_) {
      if (a.name == "type") {
        d_.DisplayType = a.value;
      } else if (a.name == "width") {
        d_.Resolution = a.value;
        width_ = RoundedSize(a.value);
      } else if (a.name == "height") {
        d_.Resolution += 'x';
        d_.Resolution += a.value;
        height_ = RoundedSize(a.value);
        ReduceRatio(width_, height_);
        d_.DisplayAspect = std::to_string(width_) + ":" + std::to_string(height_);
      } else if (a.name == "refresh") {
        d_.DisplayRefresh = a.value;
      }
    }
  }

  void DipSwitch() {
    dipOpen_ = false;
    const Attribute* name = Find("name");
    if (name == nullptr) {
      Drop("a <dipswitch> without name");
      return;
    }
    dipValues_[0] = name->value;
    dipValues_[1] = {};
    dipValues_[2] = {};
    dipFilled_ = {true, false, false};
    dips_.Add();
    JoinDipSwitch();
    dipOpen_ = true;
  }

  // The open dip switch's entry, written again as its values come.
  void JoinDipSwitch() {
    std::string& entry = dips_.Last();
    entry.clear();
    AppendField(entry, dipValues_[0]);
    for (size_t f = 1; f < kDipSwitchFields.size(); ++f) {
      entry += ';';
      AppendField(entry, dipValues_[f]);
    }
  }

  // Elements whose attributes set fields of the details directly; a later
  // value overwrites an earlier one.
  void SetFields(std::string_view element) {
    struct Target {
      std::string_view element;
      std::string_view attribute;
      std::string GameDetails::*field;
    };
    static const Target targets[] = {
        {"sample", "name", &GameDetails::SampleName},
        {"sound", "channels", &GameDetails::SoundChannels},
        {"input", "players", &GameDetails::InputPlayers},
        {"input", "coins", &GameDetails::InputCoins},
        {"input", "service", &GameDetails::InputService},
        {"input", "tilt", &GameDetails::InputTilt},
        {"driver", "emulation", &GameDetails::DriverEmulation},
        {"driver", "color", &GameDetails::DriverColor},
        {"driver", "sound", &GameDetails::DriverSound},
        {"driver", "graphic", &GameDetails::DriverGraphic},
        {"driver", "cocktail", &GameDetails::DriverCocktail},
        {"driver", "protection", &GameDetails::DriverProtection},
        {"driver", "savestate", &GameDetails::DriverSaveState},
        {"driver", "palettesize", &GameDetails::DriverPaletteSize},
    };
    for (const Attribute& a : attributes_) {
      for (const Target& target : targets) {
        if (target.element == element && target.attribute == a.name) d_.*target.field = a.value;
      }
    }
  }

  GameDetails& d_;
  BlockParseResult& result_;
  std::vector<std::string> decoded_;
  std::vector<Attribute> attributes_;
  ListFill roms_, disks_, biosSets_, chips_, dips_;
  // The open dip switch's fields (the last entry of `dips_`), kept to write
  // the entry again when a value fills one.
  std::array<std::string, 3> dipValues_;
  std::array<bool, 3> dipFilled_{};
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
  XmlBlockReader reader(details, lists, result);
  XmlTagScanner scanner(block);
  XmlTag tag;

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

  reader.ReadAttributes(scanner, tag);
  if (!reader.GameElement(romName)) {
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
        reader.ReadAttributes(scanner, tag);
        reader.Child(tag.name);
      } else if (open.size() == 2 && open.back() == "dipswitch" && tag.name == "dipvalue") {
        bool wanted = reader.WantsDipValue();
        reader.ReadAttributes(scanner, tag, wanted);
        if (wanted) reader.DipValue();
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
  reader.Finish();
  result.complete = true;
  return result;
}

}  // namespace zentrova
