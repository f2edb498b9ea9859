#pragma once
// One entry of a detail list while it is built: a fixed number of fields, each
// filled by the first value given for it (a later value for the same field is
// ignored), then joined with ";" (see GameDetailLists for the formats).
#include <string>
#include <string_view>
#include <vector>

namespace zentrova {

class DetailEntry {
 public:
  DetailEntry(size_t fieldCount, std::string_view first);

  // Sets `field` unless it was set before; a field outside the entry is ignored.
  void Fill(size_t field, std::string_view value);
  bool Filled(size_t field) const { return field < filled_.size() && filled_[field]; }
  const std::string& Field(size_t field) const { return fields_[field]; }
  // The fields joined by ";", each ";" inside a value turned into ",".
  std::string Join() const;

 private:
  std::vector<std::string> fields_;
  std::vector<bool> filled_;
};

// Replaces `list` by element 0 (empty) and the joined entries.
void StoreEntries(const std::vector<DetailEntry>& entries, std::vector<std::string>& list);

}  // namespace zentrova
