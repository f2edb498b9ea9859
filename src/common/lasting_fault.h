#pragma once
// A fault that a writer meets again at each start or save for as long as its
// cause lasts (a full or read-only disk, a folder where the file should be) is
// one fault: the first failure is logged, the same failure again is not while it
// lasts, a different one is logged anew, and a success ends it, so the next
// failure is logged again. Each writer keeps its own, so a disk that stays full
// counts once for it toward the sixth-error stop, however often it is met.
#include <optional>

#include "common/error_reporter.h"
#include "platform/platform_result.h"

namespace zentrova {

class LastingFault {
 public:
  // Logs `error` through `reporter` (null: nowhere) unless `failure` is the
  // fault that lasts already; from now on `failure` is the one that lasts.
  // True when it was logged.
  bool Log(ErrorReporter* reporter, const ErrorDescription& error, const platform::PlatformFailure& failure);
  // True when `failure` is not the fault that lasts already, for a writer that
  // tells it its own way; from now on `failure` is the one that lasts.
  [[nodiscard]] bool Met(const platform::PlatformFailure& failure);
  // The writer succeeded: the fault is over.
  void Clear() { lasting_.reset(); }
  [[nodiscard]] bool Lasting() const { return lasting_.has_value(); }

 private:
  std::optional<platform::PlatformFailure> lasting_;
};

}  // namespace zentrova
