/*
 * Serves each resource's bytes by id as a view straight over a begin/end pair of arrays; nothing
 * is copied, and the arrays have static storage, so a view stays valid for the whole run.
 */
#include "resources/embedded.h"

extern "C" {
extern const char zentrova_zip_tool_begin[];
extern const char zentrova_zip_tool_end[];
extern const char zentrova_skin_fr_begin[];
extern const char zentrova_skin_fr_end[];
extern const char zentrova_skin_en_begin[];
extern const char zentrova_skin_en_end[];
}

namespace zentrova::resources {

namespace {

// The length is end minus begin, so each end symbol must not come before its begin.
std::string_view Between(const char* begin, const char* end) {
  return std::string_view(begin, static_cast<size_t>(end - begin));
}

}  // namespace

std::string_view ResourceBytes(int id) {
  switch (id) {
    case kZipToolProgram:
      return Between(zentrova_zip_tool_begin, zentrova_zip_tool_end);
    case kSkinFrench:
      return Between(zentrova_skin_fr_begin, zentrova_skin_fr_end);
    case kSkinEnglish:
      return Between(zentrova_skin_en_begin, zentrova_skin_en_end);
    default:
      return {};
  }
}

}  // namespace zentrova::resources
