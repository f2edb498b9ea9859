#pragma once
// How much the exports let one extraction write: each caller sets the limit of
// its kind of archive for the length of its call, so an archive built to fill
// the disk is refused before a byte is written, and the reader's message names
// the limit. The limits are generous: real skins and artwork packs are far below.
#include <algorithm>
#include <cstdint>

#include "shell/unzip_service.h"

namespace zentrova {

// A skin: page templates and their pictures.
inline constexpr uint64_t kSkinArchiveOutputLimit = uint64_t{256} << 20;
// A whole artwork pack of one kind, unpacked for the site's images: today's
// packs of every MAME game stay under a few gigabytes.
inline constexpr uint64_t kArtworkPackOutputLimit = uint64_t{32} << 30;
// One picture taken out of an artwork pack.
inline constexpr uint64_t kArtworkPictureOutputLimit = uint64_t{256} << 20;

// Sets the service's output limit while it lives (a tighter limit already set
// stays) and puts the previous one back.
class ScopedOutputLimit {
 public:
  ScopedOutputLimit(UnzipService& unzip, uint64_t limit) : unzip_(unzip), previous_(unzip.OutputLimit) {
    unzip.OutputLimit = previous_ == 0 ? limit : std::min(previous_, limit);
  }
  ~ScopedOutputLimit() { unzip_.OutputLimit = previous_; }
  ScopedOutputLimit(const ScopedOutputLimit&) = delete;
  ScopedOutputLimit& operator=(const ScopedOutputLimit&) = delete;

 private:
  UnzipService& unzip_;
  uint64_t previous_;
};

}  // namespace zentrova
