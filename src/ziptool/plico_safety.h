#pragma once
// Checks around one Plico run that keep a request from harming what it touches:
// the archive path never replaces a folder (or a link to one), a folder that
// cannot be listed fails the run instead of silently shrinking the archive, and
// neither the archive nor a temporary of the program goes inside it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace zentrova {

namespace zip {
class ZipWriter;
}

// Why `zipPath` cannot take an archive ("" when it can): it is a folder, or a
// link to one.
std::string ArchivePathProblem(std::string_view zipPath);

// The first folder that the request `fileSpec` walks (its own folder, and with
// `recurse` every folder below, links followed once) and that cannot be listed;
// "" when all can.
std::string FirstUnlistableFolder(std::string_view fileSpec, bool recurse);

// Drops from `zip` every entry whose source is the archive at `zipPath`, or a
// temporary that a run of the program (this one or another) has in its record;
// how many were dropped.
int64_t DropArchiveItself(zip::ZipWriter& zip, std::string_view zipPath);

}  // namespace zentrova
