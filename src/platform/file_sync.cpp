/*
 * Each SyncFile call goes to the test hook while one is set, else to fsync; only zero counts as
 * success.
 */
#include "platform/file_sync.h"

#include <unistd.h>

namespace zentrova::platform {

int (*test_seam::syncFile)(int fd) = nullptr;

bool SyncFile(int fd) { return (test_seam::syncFile != nullptr ? test_seam::syncFile(fd) : ::fsync(fd)) == 0; }

}  // namespace zentrova::platform
