#pragma once
// What Zentrova's log says of the items the start-up clearing left where they
// are (run_record_sweep.h), one line each, so the user may look at them: an
// item not proven its run's, one that waits for its disk (its folder cannot be
// reached, or answers on another disk than its run's), and one the clearing
// failed to clear.
#include <string>
#include <vector>

#include "platform/run_record_sweep.h"

namespace zentrova {

[[nodiscard]] std::vector<std::string> LeftoverLogLines(const platform::SweptRuns& swept);

}  // namespace zentrova
