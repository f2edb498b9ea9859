#pragma once
// The rule for the permissions of a file written under a temporary name and
// renamed over another: a regular file that is replaced passes its own
// permissions on (a file the user made private stays private); a new file gets
// `mode` less the umask, as an ordinary create would.
#include <string>

namespace zentrova::platform {

// The mode for `name` inside the open folder `folderFd`, links not followed.
unsigned ModeForReplacingAt(int folderFd, const std::string& name, unsigned mode = 0666);

}  // namespace zentrova::platform
