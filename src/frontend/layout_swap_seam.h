#pragma once
// For tests only. A run killed in the middle of a layout swap leaves old layouts
// set aside and new ones half moved in; a test sets this hook to stop the run at
// each step and show that the next run puts things right.
#include <filesystem>

namespace zentrova::test_seam {

// Called by SwapInLayouts once the old item at `target` is set aside (`newIn`
// false) and once the new one stands there (`newIn` true).
extern void (*afterLayoutSwapStep)(const std::filesystem::path& target, bool newIn);

}  // namespace zentrova::test_seam
