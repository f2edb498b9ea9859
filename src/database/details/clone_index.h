#pragma once
// The clones of each parent in the game store, gathered in one pass over the
// records and kept for every later lookup. A clone is a game whose ";S" field
// equals the parent's rom name exactly (whole name, case included).
//
// The index is built on first use and again when it is used with another store
// or a store with another number of games, or after Invalidate(). A store whose
// records are changed in place (a new build, an update) must be followed by
// Invalidate(); each lookup also checks that the clones it returns still name
// their parent, and builds anew when one does not.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zentrova {

class GameDatabase;

class CloneIndex {
 public:
  // The record numbers of the clones of `parent`, in record order.
  const std::vector<int32_t>& ClonesOf(const GameDatabase& db, std::string_view parent);
  void Invalidate() { db_ = nullptr; }

 private:
  void Build(const GameDatabase& db);
  bool StillValid(const GameDatabase& db, std::string_view parent, const std::vector<int32_t>& clones) const;

  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };

  const GameDatabase* db_ = nullptr;
  int32_t gameCount_ = -1;
  std::unordered_map<std::string, std::vector<int32_t>, StringHash, std::equal_to<>> clones_;
  std::vector<int32_t> none_;
};

// The rom names of `records` joined by ", "; with `asLinks` each is a link to its
// page: <a href="name.htm">name</a>.
std::string FormatClonesList(const GameDatabase& db, const std::vector<int32_t>& records, bool asLinks);

}  // namespace zentrova
