/*
 * Looks up an artwork kind in kArtworkKinds, either by its word, case aside, or by its sheet
 * button; the first match wins and null means none matched.
 */
#include "artwork/artwork_kinds.h"

#include "platform/path_names.h"

namespace zentrova {

const ArtworkKind* FindArtworkKind(std::string_view word) {
  for (const ArtworkKind& kind : kArtworkKinds) {
    if (platform::EqualsIgnoreCase(kind.word, word)) return &kind;
  }
  return nullptr;
}

const ArtworkKind* ArtworkKindOfButton(int index) {
  for (const ArtworkKind& kind : kArtworkKinds) {
    if (kind.button == index) return &kind;
  }
  return nullptr;
}

}  // namespace zentrova
