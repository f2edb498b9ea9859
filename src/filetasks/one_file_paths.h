#pragma once
// Which of the paths one extraction wrote below a folder lead to one file
// there, as the destination shows it: the same path again, or, on a disk that
// ignores case, another spelling of it ("A.rom" after "a.rom", "é.rom" after
// "É.rom" on an exFAT stick) that the disk takes for the same item
// (platform/one_item.h). Where the destination lists the spellings as two
// files, they are two. Told as filetasks/outputs_below_folder.h tells it, in
// time near-linear in the paths.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace zentrova {

// For each of `paths` ("/"-separated, below `folder`, in the order written),
// the index of the first of them that leads to the same file; its own index
// when none does. A path that leads nowhere is one with nothing but itself again.
[[nodiscard]] std::vector<size_t> FirstOfOneFile(const std::filesystem::path& folder,
                                                 const std::vector<std::string>& paths);

}  // namespace zentrova
