/*
 * Inserts each name into a hash set in entry order; the first insert that finds it already present
 * returns it.
 */
#include "zip/duplicate_names.h"

#include <unordered_set>

namespace zentrova::zip {

std::string FirstDuplicateName(const std::vector<ZipFile>& entries) {
  std::unordered_set<std::string> seen;
  seen.reserve(entries.size());
  for (const ZipFile& entry : entries) {
    if (!seen.insert(entry.name).second) return entry.name;
  }
  return {};
}

}  // namespace zentrova::zip
