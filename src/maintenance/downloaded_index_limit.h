#pragma once
// How large an index that arrives in a downloaded update may be. The index
// describes the games of the game list beside it and is a small fraction of that
// list (about 7 MB for a 270 MB list), so one far larger is no index of it and is
// not loaded: loading costs memory in proportion to the file.
#include <cstdint>
#include <filesystem>
#include <string>

namespace zentrova {

// A quarter of the larger game list in `dataFiles` ("ListXML", "ListInfo",
// found without regard to case), and never under 16 MB.
uint64_t DownloadedIndexLimit(const std::filesystem::path& dataFiles);

// Why the downloaded index `index` is refused ("" when it is not).
std::string DownloadedIndexProblem(const std::filesystem::path& index, const std::filesystem::path& dataFiles);

}  // namespace zentrova
