#include "platform/platform_result.h"

#include <cstring>

namespace zentrova::platform {

PlatformResult ErrnoFailure(const std::string& what, int err) {
  return PlatformResult::Failure(what + ": " + std::strerror(err));
}

}  // namespace zentrova::platform
