#pragma once
// Files the main program carries inside itself and writes out when missing.
#include <string_view>

namespace zentrova::resources {

enum ResourceId {
  kZipToolProgram = 102,  // the zip tool program, byte for byte
  kSkinFrench = 103,      // "Default_FR.skin.zip"
  kSkinEnglish = 104,     // "Default_EN.skin.zip"
};

// The bytes of a resource; empty for an unknown id.
std::string_view ResourceBytes(int id);

}  // namespace zentrova::resources
