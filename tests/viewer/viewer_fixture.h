#pragma once
// A viewer's folder made from tests/fixtures/viewer: the index, history,
// mameinfo and notes of a few games (pacman has every text; its history entry
// starts at offset 0 and has LF line ends), plus artwork the tests write.
#include <filesystem>
#include <string>

#include "support/temp_dir.h"
#include "viewer/png_encode.h"

namespace zentrova::viewer::testing {

inline void CopyViewerFixture(const std::filesystem::path& folder) {
  std::filesystem::copy(std::filesystem::path(ZENTROVA_FIXTURES) / "viewer", folder,
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

// A w x h PNG of one colour (0xRRGGBB).
inline std::string SolidPng(uint32_t width, uint32_t height, uint32_t rgb) {
  std::vector<uint32_t> pixels(size_t{width} * height, 0xFF000000u | rgb);
  return EncodePng(width, height, pixels.data());
}

}  // namespace zentrova::viewer::testing
