#pragma once
// What the caller of an extraction is asked before each entry's file is
// written, and told once it stands: how a caller keeps one archive's entries
// off one another where the destination takes two names for one file.
#include <string>

namespace zentrova::zip {

class EntryGate {
 public:
  virtual ~EntryGate() = default;
  // Whether the entry whose file is `path` ("/"-separated, below the
  // destination, its folders made) may be written. Asked before its bytes are read.
  [[nodiscard]] virtual bool MayWrite(const std::string& path) = 0;
  // The entry's file stands at `path` now.
  virtual void Written(const std::string& path) = 0;
};

}  // namespace zentrova::zip
