#pragma once
// What the file tasks share: listings that skip hidden entries and the check
// that two folders do not overlap (what Zip all and Unzip all send to the trash:
// rom_trash_pass.h; copies and moves: platform/file_operations.h; names found without regard to
// case and copies under a game's name: common/folder_names.h, common/named_copy.h).
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/wildcard.h"

namespace zentrova {

class UiText;

// Called with the text the progress window shows for the item under way.
using StepLabel = std::function<void(const std::string& text)>;

// Hidden (dot) entries are left out of every listing, as a Windows listing leaves
// hidden files out; so the trash folder ".Trash-<uid>" is never a rom folder.
bool IsHiddenName(std::string_view name);
std::vector<std::string> ListVisible(const std::filesystem::path& folder, std::string_view pattern,
                                     platform::EntryKind kind);

// Why a task from one folder into another cannot start.
enum class [[nodiscard]] FolderPairRefusal{
    None,                     // it can
    SourceMissing,            // the source is no folder
    DestinationMissing,       // the destination is no folder
    DestinationUnresolved,    // the destination's real place cannot be found
    DestinationInsideSource,  // links resolved
};

// Checks `source` and `destination` before a task. The same folder is allowed:
// the task's results then stand beside what they came from.
FolderPairRefusal CheckFolderPair(const std::filesystem::path& source, const std::filesystem::path& destination);

// What the user is told of `refusal` of that pair, in the interface's language;
// "" for None.
[[nodiscard]] std::string FolderPairRefusalText(const UiText& texts, FolderPairRefusal refusal,
                                                const std::filesystem::path& source,
                                                const std::filesystem::path& destination);

// The path as the user gave it ("\" or "/"), without trailing separators.
std::filesystem::path UserFolder(std::string_view text);

}  // namespace zentrova
