/*
 * DetailEntry keeps each field's text with a parallel filled flag, so the first value given for a
 * field wins. StoreEntries turns finished entries into a list whose element 0 is empty.
 */
#include "database/details/detail_entry.h"

namespace zentrova {

DetailEntry::DetailEntry(size_t fieldCount, std::string_view first) : fields_(fieldCount), filled_(fieldCount, false) {
  Fill(0, first);
}

void DetailEntry::Fill(size_t field, std::string_view value) {
  if (field >= fields_.size() || filled_[field]) return;
  fields_[field] = value;
  filled_[field] = true;
}

std::string DetailEntry::Join() const {
  std::string joined;
  for (size_t i = 0; i < fields_.size(); ++i) {
    if (i > 0) joined += ';';
    // Turning ';' into ',' keeps the field count fixed: fields "a;b" and "c" join as "a,b;c".
    for (char c : fields_[i]) joined += c == ';' ? ',' : c;
  }
  return joined;
}

void StoreEntries(const std::vector<DetailEntry>& entries, std::vector<std::string>& list) {
  list.assign(1, std::string());
  list.reserve(entries.size() + 1);
  for (const auto& entry : entries) list.push_back(entry.Join());
}

}  // namespace zentrova
