#pragma once
// Where a file or folder dialog opens. A dialog given a place that does not exist
// opens in the process's working folder, which means nothing to the user; it
// opens instead in the folder used last, else the user's home folder.
#include <string>
#include <string_view>

namespace zentrova {

// `current` itself when it is an absolute path to an existing file or folder
// ("\" counts as "/"); else the folder that holds it when that exists; else
// `lastUsed` when it is an existing folder; else `home`.
std::string DialogStartPath(std::string_view current, std::string_view lastUsed, std::string_view home);

// The folder to remember from a dialog's answer: the answer itself when it is a
// folder, else the folder that holds it; "" for an empty or relative answer.
std::string FolderToRemember(std::string_view chosen);

}  // namespace zentrova
