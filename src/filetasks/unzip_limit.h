#pragma once
// How much the file tasks let one extraction write: far above any real rom
// archive or artwork pack, far below an archive built to fill the disk. The
// limit holds for one call of the unzip service; the caller's own is put back
// when the task is done.
#include <cstdint>
#include <string>
#include <string_view>

namespace zentrova {

class UnzipService;

inline constexpr uint64_t kRomArchiveOutputLimit = uint64_t{16} << 30;
inline constexpr uint64_t kArtworkPackOutputLimit = uint64_t{16} << 30;

class ScopedOutputLimit {
 public:
  ScopedOutputLimit(UnzipService& unzip, uint64_t limit);
  ~ScopedOutputLimit();
  ScopedOutputLimit(const ScopedOutputLimit&) = delete;
  ScopedOutputLimit& operator=(const ScopedOutputLimit&) = delete;

 private:
  UnzipService& unzip_;
  uint64_t callerLimit_;
};

// The reader's errors of the last call, on one line after "; ", and when the
// limit in force stopped it, that limit (`what` names the kind of archive);
// empty when the call left no error.
std::string UnzipFailureText(const UnzipService& unzip, std::string_view what);

}  // namespace zentrova
