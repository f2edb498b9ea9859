/*
 * Turns the start-up clearing's result into log lines, one per item. The unproven items come
 * first, then the items waiting for their disk, then the failures. Each line carries a fixed
 * reason in its text.
 */
#include "app/leftover_log_lines.h"

#include <unordered_set>

namespace zentrova {

std::vector<std::string> LeftoverLogLines(const platform::SweptRuns& swept) {
  std::vector<std::string> lines;
  for (const std::string& item : swept.unproven) {
    lines.push_back("Left in place: " + item +
                    " (the record of an ended run names it, but it is not proven what that run made)");
  }
  // The set gives each waiting item a quick lookup. An item listed in onAnotherDisk gets the
  // other-disk reason; any other waiting item gets the unreachable-folder reason.
  const std::unordered_set<std::string> onAnotherDisk(swept.onAnotherDisk.begin(), swept.onAnotherDisk.end());
  for (const std::string& item : swept.waiting) {
    const char* why = onAnotherDisk.count(item) != 0
                          ? "its folder now lies on another disk than its run's (a stick reformatted, or another"
                            " in its place)"
                          : "its folder cannot be reached";
    lines.push_back("Waits for its disk: " + item + " (the record of an ended run names it, but " + why +
                    "; a later start puts it back or clears it once it can)");
  }
  for (const std::string& failure : swept.failures) {
    lines.push_back("Not cleared: " + failure + " (kept in the record of an ended run for a later start)");
  }
  return lines;
}

}  // namespace zentrova
