#pragma once
// Folders of the program's own, entered in this run's record before they are
// made (RecordMaking in run_record.h): a kill at any instant leaves no such
// folder that no record names, and a later run clears what a killed run left.
#include <sys/types.h>

#include <filesystem>

#include "platform/run_record.h"

namespace zentrova::platform {

// Makes the new folder `folder` (permissions `mode` before the umask), held by
// `record` as a temporary of this run from just before it exists; the caller
// lets `record` go once the folder is gone. False, errno set and `record` done,
// when it cannot be made, something stands at its name, or the record cannot
// take it (a full disk: then none is left, unless something went into it
// meanwhile; it then stays, named by its making line for a later start).
[[nodiscard]] bool MakeRecordedFolder(const std::filesystem::path& folder, mode_t mode, RecordedItem& record);

// The same for a folder that is to hold set-aside items (RecordHolderMaking in
// run_record.h: a later run removes it only once empty), made with 0777 before
// the umask.
[[nodiscard]] bool MakeRecordedHolder(const std::filesystem::path& folder, RecordedItem& record);

// Makes a new folder "<parent>/zentrova-XXXXXX" (kPrivateFolderPrefix and six
// random letters or digits, the form HasOwnItemForm knows) that only this user
// can enter, held by `record` as MakeRecordedFolder holds it. Empty path when
// none can be made.
[[nodiscard]] std::filesystem::path MakeRecordedWorkFolder(const std::filesystem::path& parent, RecordedItem& record);

}  // namespace zentrova::platform
