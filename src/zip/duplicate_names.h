#pragma once
// Two entries of one archive under the same stored name: a reader keeps only one
// of them, so the other file would be lost to whoever deletes the sources.
#include <string>
#include <vector>

#include "zip/zip_file.h"

namespace zentrova::zip {

// The first stored name that a later entry repeats (names compared as bytes);
// empty when every name is unique.
std::string FirstDuplicateName(const std::vector<ZipFile>& entries);

}  // namespace zentrova::zip
