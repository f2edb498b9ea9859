#pragma once
// For tests only. Nothing outside the process can change a move's copy in the
// instant between its writing and its comparison with the source, so the check
// that refuses a copy that differs could be undone unnoticed; a test sets this
// hook to spoil the finished copy there.
#include <filesystem>

namespace zentrova::platform::test_seam {

// Called by MoveItemByCopy with the finished copy, before it is compared.
extern void (*beforeMoveCopyCompared)(const std::filesystem::path& copy);

}  // namespace zentrova::platform::test_seam
