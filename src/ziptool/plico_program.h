#pragma once
// Plico's program around RunPlico: the command line, the stop signals, what it
// writes on its standard error and its exit code. Kept apart from main so that a
// test can build a Plico of its own around the same program.
#include <string>

#include "ziptool/plico_request.h"

namespace zentrova {

// What Plico writes on its standard error for `outcome`, each line "Plico: ..."
// with its line end: for a failed request why it failed (never an empty reason);
// for a written archive kOlderArchiveInTrash when an older one went to the trash,
// then the note of what else is worth knowing (the trash's note, a folder that
// could not be synced). Empty when there is nothing to say.
std::string PlicoErrorOutput(const PlicoOutcome& outcome);

// Runs Plico with the process's arguments (kSyncOption first, alone, asks for the
// archive synced before the answer): 0 when the request (if any) succeeded, 1
// when it failed. Asked to stop (SIGTERM, SIGINT, SIGHUP), it ends as a failed
// run ends: nothing of its own is left.
int RunPlicoProgram(int argc, char** argv);

}  // namespace zentrova
