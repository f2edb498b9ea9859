#pragma once
// The keep-in-trash rule for a file named inside an open folder, for writers
// that walk a destination through folder descriptors so that no link in it is
// followed (the unzip destination). Same contract as PutInPlace and MoveToTrash
// in file_operations.h: a different old file goes to the trash before the new
// one takes its name, the same bytes are left alone, and a trash that fails
// refuses the replacement and leaves everything as it was.
#include <string>

#include "platform/platform_result.h"
#include "platform/trash.h"

namespace zentrova::platform {

// Removes the file `name` inside `folderFd` for good (a link itself; never a
// folder). Only for the program's own files, such as an abandoned temporary
// file; a missing file is not an error.
PlatformResult DeletePermanentlyAt(int folderFd, const std::string& name);

// Gives the finished file `finished` the name `target`, both inside `folderFd`.
// Whatever stands at `target` and is not a folder (a file, a link, a pipe) goes
// to the trash first and the result's keptOld says so, unless it is a regular
// file with the same bytes: then it stays and `finished` is removed. A folder at
// `target` refuses. On failure `target` is as it was and `finished` is removed.
PlatformResult PutInPlaceAt(int folderFd, const std::string& finished, const std::string& target);

}  // namespace zentrova::platform
