#pragma once
// For tests only. Nothing outside the process can be timed to act between a rom
// copy taking its name and its read-back, so a test sets this hook to make the
// reading differ, or to change the destination at that moment.
#include <filesystem>

namespace zentrova::test_seam {

// When set, reads the copy back in place of the byte comparison: true when the
// copy is taken to hold the archive's bytes.
extern bool (*romCopyReadsBack)(const std::filesystem::path& archive, const std::filesystem::path& copy);

}  // namespace zentrova::test_seam
