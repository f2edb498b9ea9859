#pragma once
// What runs of the program that were killed midway left in a folder: files
// being written, copies not yet in place (TemporaryName's form, made by a
// process that is gone). The first time a process puts a temporary into a
// folder it clears that folder's stale ones, and nothing else: a name that does
// not parse as the program's, or one whose process still runs (or may: another
// user's), stays. An old folder that was set aside is a user's: it gets its name
// back when that name is free, else it goes to the trash; it is never deleted.
#include <string>
#include <vector>

namespace zentrova::platform {

struct StaleTemporaries {
  int removed = 0;   // temporaries deleted
  int restored = 0;  // set-aside items given their name back
  int trashed = 0;   // set-aside items sent to the trash (their name was taken or cut)
  std::vector<std::string> failures;
};

// Clears the stale temporaries of the open folder `folderFd` now.
StaleTemporaries ClearStaleTemporaries(int folderFd);

// Clears them the first time this process asks for the folder; later calls for
// the same folder do nothing. Failures are passed over: the write that asks
// goes on either way.
void ClearStaleTemporariesOnce(int folderFd);

}  // namespace zentrova::platform
