/*
 * Keeps game records and rom names in two vectors indexed by record number, each with an empty
 * element 0. The sentinel record sits only in the records vector, after the last game, which makes
 * that vector one longer. AddGame feeds the rom name index as it goes, and Clear, Swap and
 * CopyFrom move all three together so the index matches the names it reads. The thirteen value
 * lists are reached through IndexSections' member pointers.
 */
#include "database/game_database.h"

#include <algorithm>
#include <stdexcept>

#include "database/game_record.h"
#include "database/version_key.h"

namespace zentrova {

namespace {

const std::string kEmpty;

}  // namespace

// Clear, Swap, CopyFrom and ListForField all walk this table, so a list left out of it is skipped
// by each of them.
const std::array<IndexSection, 13> IndexSections = {{
    {"[Manufacturer]", 'C', &GameDatabase::ManufacturerList},
    {"[Year]", 'D', &GameDatabase::YearList},
    {"[Orientation]", 'E', &GameDatabase::OrientationList},
    {"[Buttons]", 'F', &GameDatabase::ButtonsList},
    {"[Controls]", 'G', &GameDatabase::ControlsList},
    {"[Status]", 'H', &GameDatabase::StatusList},
    {"[Genre]", 'I', &GameDatabase::GenreList},
    {"[Category]", 'J', &GameDatabase::CategoryList},
    {"[VerAdded]", 'K', &GameDatabase::VerAddedList},
    {"[Bios]", 'M', &GameDatabase::BiosList},
    {"[Driver]", 'N', &GameDatabase::DriverList},
    {"[nPlayers]", 'O', &GameDatabase::PlayersList},
    {"[Savestate]", 'V', &GameDatabase::SavestateList},
}};

// Element 0 makes record numbers start at 1, which keeps them clear of the 0 that the rom index
// uses for an empty slot.
GameDatabase::GameDatabase() : records_(1), romNames_(1) {}

const std::string& GameDatabase::Record(int64_t recordNo) const {
  // The bound uses the records vector, so the sentinel at GameCount()+1 is readable here, while
  // SetAvailable below stops at GameCount().
  if (recordNo < 1 || recordNo >= static_cast<int64_t>(records_.size())) return kEmpty;
  return records_[static_cast<size_t>(recordNo)];
}

std::string& GameDatabase::MutableRecord(int64_t recordNo) {
  if (recordNo < 1 || recordNo >= static_cast<int64_t>(records_.size())) {
    throw std::out_of_range("no game record " + std::to_string(recordNo));
  }
  return records_[static_cast<size_t>(recordNo)];
}

bool GameDatabase::SetField(int64_t recordNo, char letter, std::string_view value) {
  if (recordNo < 1 || recordNo >= static_cast<int64_t>(records_.size())) return false;
  return SetRecordField(records_[static_cast<size_t>(recordNo)], letter, value);
}

bool GameDatabase::SetAvailable(int64_t recordNo, bool available) {
  if (recordNo < 1 || recordNo > GameCount()) return false;
  SetAvailabilityMark(records_[static_cast<size_t>(recordNo)], available);
  return true;
}

void GameDatabase::Clear() {
  records_.assign(1, std::string());
  romNames_.assign(1, std::string());
  romIndex_.Clear();
  MameVersionLine.clear();
  IndexFromXml = false;
  for (const IndexSection& section : IndexSections) (this->*section.list).Clear();
  saveBlockedBy_.clear();
}

void GameDatabase::Swap(GameDatabase& other) {
  using std::swap;
  swap(MameVersionLine, other.MameVersionLine);
  swap(IndexFromXml, other.IndexFromXml);
  for (const IndexSection& section : IndexSections) swap(this->*section.list, other.*section.list);
  swap(records_, other.records_);
  swap(romNames_, other.romNames_);
  swap(romIndex_, other.romIndex_);
  swap(saveBlockedBy_, other.saveBlockedBy_);
  maxRomNameLen_ = other.maxRomNameLen_ = std::max(maxRomNameLen_, other.maxRomNameLen_);
}

void GameDatabase::CopyFrom(const GameDatabase& other) {
  if (this == &other) return;
  MameVersionLine = other.MameVersionLine;
  IndexFromXml = other.IndexFromXml;
  for (const IndexSection& section : IndexSections) this->*section.list = other.*section.list;
  records_ = other.records_;
  romNames_ = other.romNames_;
  romIndex_ = other.romIndex_;
  saveBlockedBy_ = other.saveBlockedBy_;
  maxRomNameLen_ = std::max(maxRomNameLen_, other.maxRomNameLen_);
}

void GameDatabase::Reserve(size_t games) {
  // Two extra records cover element 0 and the sentinel; the name vector has no sentinel, so it
  // needs only one.
  records_.reserve(games + 2);
  romNames_.reserve(games + 1);
  romIndex_.Reserve(games, romNames_);
}

int32_t GameDatabase::AddGame(std::string record) {
  // Taken before the name is pushed: afterwards both vectors have equal size and HasSentinel would
  // read false.
  const bool beforeSentinel = HasSentinel();
  // The name views the record, so it is copied into the name vector before the record is moved
  // away.
  std::string_view name = RecordRomName(record);
  romNames_.emplace_back(name);
  if (static_cast<int64_t>(name.size()) > maxRomNameLen_) maxRomNameLen_ = static_cast<int32_t>(name.size());
  int32_t recordNo = GameCount();
  if (beforeSentinel) {
    records_.insert(records_.end() - 1, std::move(record));
  } else {
    records_.push_back(std::move(record));
  }
  romIndex_.Add(romNames_, recordNo);
  return recordNo;
}

void GameDatabase::SetSentinel(std::string record) {
  if (HasSentinel()) {
    records_.back() = std::move(record);
  } else {
    records_.push_back(std::move(record));
  }
}

int32_t GameDatabase::FindRomIndex(std::string_view romName) const { return romIndex_.Find(romNames_, romName); }

std::string GameDatabase::GetRomDescription(int64_t recordNo) const {
  std::string_view record = Record(recordNo);
  size_t p = FindFieldMarker(record, 'B');
  if (p == std::string_view::npos) return {};
  size_t start = p + 2;
  size_t end = record.find(';', start);
  return std::string(record.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

const ValueList* GameDatabase::ListForField(char letter) const {
  // The non-const overload only looks up a pointer, so casting away const changes nothing.
  return const_cast<GameDatabase*>(this)->ListForField(letter);
}

ValueList* GameDatabase::ListForField(char letter) {
  for (const IndexSection& section : IndexSections) {
    if (section.letter == letter) return &(this->*section.list);
  }
  return nullptr;
}

int32_t FindOrAddVersion(std::string_view version, ValueList& list) { return list.FindOrAdd(MakeVersionKey(version)); }

namespace {

// Bytes of the character at `at`: a whole UTF-8 sequence, else one byte (a
// Windows-1252 character or a stray byte).
size_t CharacterLength(std::string_view text, size_t at) {
  auto lead = static_cast<unsigned char>(text[at]);
  // Lead bytes below 0xC2 (ASCII, continuation bytes and the overlong 0xC0 and 0xC1) and from 0xF5
  // up stand alone; 0xC2–0xDF start two bytes, 0xE0–0xEF three, 0xF0–0xF4 four.
  size_t length = lead < 0xC2 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 1;
  if (length == 1 || at + length > text.size()) return 1;
  for (size_t k = 1; k < length; ++k) {
    // Each following byte must have the form 10xxxxxx, else the lead byte counts alone.
    if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) return 1;
  }
  return length;
}

}  // namespace

namespace {
constexpr size_t kSortKeyWidth = 100;  // characters, so no UTF-8 sequence is split
}  // namespace

int32_t RecordOfSortKey(std::string_view key) {
  // The description part is measured in characters, so its byte length varies.
  size_t at = 0;
  // Skips as many characters as the key maker wrote, each padding space counting as one: a
  // description "Pac" is 3 characters plus 97 spaces, then the digits.
  for (size_t characters = 0; at < key.size() && characters < kSortKeyWidth; ++characters) {
    at += CharacterLength(key, at);
  }
  int64_t record = 0;
  for (; at < key.size() && key[at] >= '0' && key[at] <= '9' && record <= INT32_MAX; ++at) {
    record = record * 10 + (key[at] - '0');
  }
  // Digits worth more than INT32_MAX, such as 2147483648, give 0.
  return record > INT32_MAX ? 0 : static_cast<int32_t>(record);
}

void MakeDescriptionSortKeys(const GameDatabase& db, std::vector<std::string>& names) {
  constexpr size_t kWidth = kSortKeyWidth;
  for (size_t i = 1; i < names.size(); ++i) {
    // An unknown name gives record 0, whose description is empty, so the key becomes 100 spaces
    // and "0".
    int32_t recordNo = db.FindRomIndex(names[i]);
    std::string key = db.GetRomDescription(recordNo);
    size_t cut = 0, characters = 0;
    while (cut < key.size() && characters < kWidth) {
      cut += CharacterLength(key, cut);
      ++characters;
    }
    key.resize(cut);
    // Padding counts characters, not bytes, so a multi-byte description still puts the number
    // after the 100th character.
    key.append(kWidth - characters, ' ');
    key += std::to_string(recordNo);
    names[i] = std::move(key);
  }
}

}  // namespace zentrova
