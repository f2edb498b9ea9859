#pragma once
// A test still running long past any healthy run has hung: before CTest's own
// limit stops it, the stacks of its process and of every process under it are
// written to standard error and to a report, so one run shows where it hangs.

namespace zentrova::testing {

// Arms a limit of `seconds` for each test of this process. Past it,
// `reportScript` is run (by /bin/sh) with this process's number, the test's
// name and `reportFile`; the process then waits to be stopped.
void WatchForHangs(const char* reportScript, const char* reportFile, unsigned seconds);

}  // namespace zentrova::testing
