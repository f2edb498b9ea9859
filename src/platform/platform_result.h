#pragma once
// What a platform call that can fail returns: whether it did what was asked and,
// when not, why, as text for the user. A failure always carries a reason.
#include <string>
#include <utility>

namespace zentrova::platform {

struct [[nodiscard]] PlatformResult {
  bool ok = true;
  std::string error;     // empty on success
  bool keptOld = false;  // a different file stood at the target; it is in the trash now
  std::string note;      // something the caller may tell the user, such as a trash reached by copy

  explicit operator bool() const { return ok; }

  static PlatformResult Success() { return {}; }
  static PlatformResult Failure(std::string why) {
    return {false, why.empty() ? std::string("the operation failed") : std::move(why), false, {}};
  }
};

// A failure that says what was being done and the system's reason for `err`
// (an errno value): "cannot write x: No space left on device".
PlatformResult ErrnoFailure(const std::string& what, int err);

}  // namespace zentrova::platform
