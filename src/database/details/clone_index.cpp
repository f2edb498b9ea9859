/*
 * Groups record numbers by the parent rom name held in their ;S field. Build makes that map and
 * remembers which store and game count it was made from. ClonesOf compares against both before
 * each lookup. It rebuilds the whole map when either differs, or when a cached clone's record no
 * longer names the asked parent.
 */
#include "database/details/clone_index.h"

#include "database/game_database.h"
#include "database/game_record.h"

namespace zentrova {

// Records are numbered from 1 to GameCount, so element 0 of GameRecords is skipped. A missing,
// empty or '#'-led ;S value is the placeholder and names no parent. Clones are appended in record
// order.
void CloneIndex::Build(const GameDatabase& db) {
  clones_.clear();
  const auto& records = db.GameRecords();
  for (int32_t i = 1; i <= db.GameCount(); ++i) {
    auto parent = FieldValue(records[static_cast<size_t>(i)], 'S');
    if (!parent || parent->empty() || parent->front() == '#') continue;
    auto found = clones_.find(*parent);
    if (found == clones_.end()) found = clones_.emplace(std::string(*parent), std::vector<int32_t>()).first;
    found->second.push_back(i);
  }
  db_ = &db;
  gameCount_ = db.GameCount();
}

bool CloneIndex::StillValid(const GameDatabase& db, std::string_view parent, const std::vector<int32_t>& clones) const {
  for (int32_t i : clones) {
    auto value = FieldValue(db.Record(i), 'S');
    if (!value || *value != parent) return false;
  }
  return true;
}

const std::vector<int32_t>& CloneIndex::ClonesOf(const GameDatabase& db, std::string_view parent) {
  if (db_ != &db || gameCount_ != db.GameCount()) Build(db);
  auto found = clones_.find(parent);
  // StillValid rereads each listed record's ;S field, so a store refilled in place with the same
  // address and count is still caught. One mismatch rebuilds the whole index before the lookup is
  // repeated.
  if (found != clones_.end() && !StillValid(db, parent, found->second)) {
    Build(db);
    found = clones_.find(parent);
  }
  // none_ is an empty member vector, so an unknown parent gets a reference that outlives this
  // call.
  return found == clones_.end() ? none_ : found->second;
}

std::string FormatClonesList(const GameDatabase& db, const std::vector<int32_t>& records, bool asLinks) {
  std::string result;
  for (int32_t i : records) {
    if (!result.empty()) result += ", ";
    std::string_view name = RecordRomName(db.Record(i));
    if (asLinks) {
      result.append("<a href=\"").append(name).append(".htm\">").append(name).append("</a>");
    } else {
      result.append(name);
    }
  }
  return result;
}

}  // namespace zentrova
