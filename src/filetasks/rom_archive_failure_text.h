#pragma once
// Zip all's and Unzip all's failures worded from the text table.
#include <string>
#include <vector>

#include "filetasks/rom_archive_failure.h"

namespace zentrova {

enum class UiLanguage;

// One line for each failure in `language` (the activity log takes English):
// the folder or archive, the table's words around the kind's values, then the
// words that came with the failure as they were given.
[[nodiscard]] std::vector<std::string> RomArchiveFailureLines(UiLanguage language,
                                                              const std::vector<RomArchiveFailure>& failures);

}  // namespace zentrova
