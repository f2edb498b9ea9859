/*
 * Sets up the AtomicFileWriter with the archive's options. Append and Patch pass through to it,
 * and Commit copies the writer's report into keptOld_ and note_ for later queries.
 */
#include "zip/archive_output.h"

namespace zentrova::zip {

ArchiveOutput::ArchiveOutput(std::filesystem::path target, platform::Durability durability)
    : writer_(std::move(target), platform::WriteOptions{.mode = 0666,
                                                        .old = platform::OldFile::kKeepInTrash,
                                                        .durability = durability,
                                                        .namelessWhenNew = true,
                                                        .namelessOverOld = true}) {}

bool ArchiveOutput::Append(std::string_view bytes) {
  writer_.Write(bytes);
  // Write returns nothing, so success is read from ok() after it.
  return writer_.ok();
}

bool ArchiveOutput::Commit() {
  platform::PlatformResult placed = writer_.Commit();
  keptOld_ = placed.keptOld;
  note_ = placed.note;
  return placed.ok;
}

}  // namespace zentrova::zip
