#pragma once
// The game store of the main program: one record per game (see game_record.h),
// the rom name of each, and the thirteen value lists that list fields point into.
// Record numbers run 1..GameCount(); element 0 of GameRecords and RomNames is an
// empty text, and after the last game GameRecords holds the closing (sentinel)
// record when the store has one. GameCount() 0 means that no index is in memory.
//
// The store keeps a hash index of the rom names, so FindRomIndex answers as a
// front-to-back scan would (the first of two equal names wins) without one.
// Records may be changed in place (MutableRecord, SetField); the rom name of a
// record is fixed when the record is added.
//
// A store left empty by a failed load of an existing index file refuses to be
// saved (SaveBlockedBy), so that an unreadable file is never overwritten with
// nothing; Clear(), as a new build does, lifts that.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "database/first_position_index.h"
#include "database/value_list.h"

namespace zentrova {

class GameDatabase {
 public:
  GameDatabase();
  GameDatabase(const GameDatabase&) = delete;
  GameDatabase& operator=(const GameDatabase&) = delete;

  // First line of the index file: what MAME printed as its version banner.
  std::string MameVersionLine;
  // True when records carry ";A" offsets into the XML list, false for ";\xe0"
  // offsets into the text list.
  bool IndexFromXml = false;

  ValueList ManufacturerList;
  ValueList YearList;
  ValueList OrientationList;
  ValueList ButtonsList;
  ValueList ControlsList;
  ValueList StatusList;
  ValueList GenreList;
  ValueList CategoryList;
  ValueList VerAddedList;
  ValueList BiosList;
  ValueList DriverList;
  ValueList PlayersList;
  ValueList SavestateList;

  int32_t GameCount() const { return static_cast<int32_t>(romNames_.size()) - 1; }
  // Length of the longest rom name stored since the store was made; never lowered.
  int32_t MaxRomNameLen() const { return maxRomNameLen_; }
  const std::vector<std::string>& GameRecords() const { return records_; }
  const std::vector<std::string>& RomNames() const { return romNames_; }
  bool HasSentinel() const { return records_.size() > romNames_.size(); }

  // Record `recordNo`, or the empty text outside 1..GameCount()+1.
  const std::string& Record(int64_t recordNo) const;
  // Record 1..GameCount() (or the sentinel) for changing in place; throws
  // std::out_of_range for any other number.
  std::string& MutableRecord(int64_t recordNo);
  // Sets a field of record `recordNo` (see SetRecordField); false when the record
  // does not exist or lacks the field.
  bool SetField(int64_t recordNo, char letter, std::string_view value);
  // Adds or removes the availability mark of a game; false when there is no such game.
  bool SetAvailable(int64_t recordNo, bool available);

  // Empties the store for a new build: no games, no sentinel, empty lists and
  // version line, IndexFromXml false. MaxRomNameLen stays.
  void Clear();
  // Exchanges the whole content with `other` (a finished build takes the place of
  // the store in use at once). MaxRomNameLen keeps the larger of the two.
  void Swap(GameDatabase& other);
  // Makes this store an exact copy of `other` (an update works on a copy, so a
  // cancel leaves the store in use untouched).
  void CopyFrom(const GameDatabase& other);
  void Reserve(size_t games);
  // Appends a game (before the sentinel, when there is one); its rom name is the
  // text before the record's first ";", empty when it holds none. Returns its number.
  int32_t AddGame(std::string record);
  // Sets or replaces the closing record that follows the last game.
  void SetSentinel(std::string record);

  // The record number whose rom name equals `romName` exactly (case counts,
  // nothing trimmed); the first of two equal names; 0 when none.
  int32_t FindRomIndex(std::string_view romName) const;
  // The record's ";B" value: after its first ";B" up to the next ";" (the rest of
  // the record when none follows). "#Z" for a description never filled; the
  // empty text for record 0, a missing record or a record without ";B".
  std::string GetRomDescription(int64_t recordNo) const;

  // The value list a list field points into ('C' ManufacturerList ... 'V'
  // SavestateList); nullptr for a letter that is no list field.
  const ValueList* ListForField(char letter) const;
  ValueList* ListForField(char letter);

  // Why the last load failed, while the store is what that failure left; empty
  // when saving is allowed.
  const std::string& SaveBlockedBy() const { return saveBlockedBy_; }
  void BlockSave(std::string reason) { saveBlockedBy_ = std::move(reason); }

 private:
  std::vector<std::string> records_;
  std::vector<std::string> romNames_;
  FirstPositionIndex romIndex_;
  int32_t maxRomNameLen_ = 0;
  std::string saveBlockedBy_;
};

// The thirteen sections of the index file in file order: header, field letter,
// and the list in the store.
struct IndexSection {
  std::string_view header;
  char letter;
  ValueList GameDatabase::*list;
};
extern const std::array<IndexSection, 13> IndexSections;

// The free forms the parsers and windows call.
inline int32_t FindOrAddListItem(std::string_view value, ValueList& list) { return list.FindOrAdd(value); }
inline int32_t FindListItem(std::string_view value, const ValueList& list) { return list.Find(value); }
// The position of `version`'s key (MakeVersionKey) in `list`, appended when absent.
int32_t FindOrAddVersion(std::string_view version, ValueList& list);
inline int32_t FindVersionItem(const GameDatabase& db, std::string_view key) { return db.VerAddedList.Find(key); }

// Replaces names[1..] (rom names) by sort keys: the game's description padded
// with spaces or cut to 100 characters (a UTF-8 sequence counts as one), then its
// record number in decimal; a name not in the store gives 100 spaces and "0".
// names[0] is left alone.
void MakeDescriptionSortKeys(const GameDatabase& db, std::vector<std::string>& names);

// The record number at the end of a key made by MakeDescriptionSortKeys (0 when
// there is none).
int32_t RecordOfSortKey(std::string_view key);

}  // namespace zentrova
