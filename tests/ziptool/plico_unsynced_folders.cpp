// Plico on a disk whose folders cannot be synced: the real program, with every
// fsync of a folder failing as a broken disk's does (EIO). Tests start it
// where they would start Plico, to see what the archive's callers are told.
#include <sys/stat.h>

#include "support/stand_in_sync.h"
#include "ziptool/plico_program.h"

int main(int argc, char** argv) {
  zentrova::platform::test_seam::syncFile = zentrova::testing::FailedSyncOf<S_IFDIR>;
  return zentrova::RunPlicoProgram(argc, argv);
}
