#pragma once
// The scheduling priority of the running program, as Linux nice values (-20
// most favoured, 19 least). Lowering the priority is always allowed; raising it
// needs CAP_SYS_NICE or a high enough RLIMIT_NICE, and the kernel refuses it
// otherwise.
#include "platform/platform_result.h"

namespace zentrova::platform {

// Nice value of the calling thread, and of the process's main thread. A system
// that cannot tell its own value throws std::system_error.
int CurrentThreadNice();
int CurrentProcessNice();

// Gives every thread of the process the nice value `nice`, the calling thread
// first. Succeeds when the system accepted it for the calling thread (a value
// out of -20..19 is clamped); otherwise fails with the system's errno value
// alone (no path: the words are the system's reason), and no thread was touched.
PlatformResult SetProcessNice(int nice);

}  // namespace zentrova::platform
