#pragma once
// A failure of the file layer (platform::PlatformFailure) worded in the
// interface's language from the text table: the kind's words with its paths
// put in as they are, then the system's own words for its errno value in that
// language where the system has them, as it gives them otherwise. Words that
// came as given (a trash's reason, another program's) stay as they are. The
// activity log takes the failure's English `error` and does not come here.
#include <string>

#include "platform/platform_result.h"

namespace zentrova {

enum class UiLanguage;

[[nodiscard]] std::string PlatformFailureText(UiLanguage language, const platform::PlatformFailure& failure);

// The system's words for the errno value `err` in `language`: strerror_l under
// a locale of that language, or std::strerror's where the system has none.
[[nodiscard]] std::string SystemErrorWords(UiLanguage language, int err);

}  // namespace zentrova
