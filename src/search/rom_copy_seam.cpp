/*
 * Defines the test hook for rom-copy read-back, null until a test sets it.
 */
#include "search/rom_copy_seam.h"

namespace zentrova {

bool (*test_seam::romCopyReadsBack)(const std::filesystem::path& archive, const std::filesystem::path& copy) = nullptr;

}  // namespace zentrova
