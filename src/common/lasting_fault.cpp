#include "common/lasting_fault.h"

namespace zentrova {

namespace {

// The same fault is the same act on the same file for the same reason; what an
// undo met on the way (`also`) may differ from one time to the next.
bool SameFault(const platform::PlatformFailure& a, const platform::PlatformFailure& b) {
  return a.kind == b.kind && a.path == b.path && a.other == b.other && a.err == b.err && a.detail == b.detail &&
         a.inner == b.inner;
}

}  // namespace

bool LastingFault::Met(const platform::PlatformFailure& failure) {
  if (lasting_ && SameFault(*lasting_, failure)) return false;
  lasting_ = failure;
  return true;
}

bool LastingFault::Log(ErrorReporter* reporter, const ErrorDescription& error,
                       const platform::PlatformFailure& failure) {
  if (!Met(failure)) return false;
  if (reporter) reporter->LogError(error);
  return true;
}

}  // namespace zentrova
