/*
 * Creates the temporary file for a new game list beside its destination, through a descriptor on
 * the destination's folder and the recorded-file helper. The constructor leaves any failure in
 * made_. Discard closes the file and removes it by name within that folder. Placed forgets the
 * name and ends the record, so a later Discard (the destructor's included) removes nothing.
 */
#include "maintenance/new_game_list.h"

#include <fcntl.h>

#include <cerrno>
#include <utility>

#include "platform/file_identity.h"

namespace zentrova {

namespace fs = std::filesystem;

NewGameList::NewGameList(fs::path destination)
    : destination_(std::move(destination)),
      folderPath_(destination_.parent_path().empty() ? fs::path(".") : destination_.parent_path()) {
  folder_ = platform::OwnedFd(::open(folderPath_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder_) {
    made_ = platform::ErrnoFailure(platform::FailureKind::CreateTemporary, destination_.string(), errno);
    return;
  }
  file_ = platform::MakeRecordedFileAt(folder_.get(), destination_.filename().string(), platform::TemporaryKind::kTmp,
                                       0666);
  if (!file_.fd) {
    made_ = platform::ErrnoFailure(
        file_.notRecorded ? platform::FailureKind::TemporaryNotRecorded : platform::FailureKind::CreateTemporary,
        destination_.string(), file_.err);
  }
}

void NewGameList::Discard() {
  file_.fd = platform::OwnedFd();
  // Removal happens only when made_ tests true and a name is still held, which is never the case
  // after Placed.
  if (made_ && !file_.name.empty()) (void)platform::RemoveOwnFileAt(folder_.get(), file_.name, file_.made);
  Placed();
}

void NewGameList::Placed() {
  file_.name.clear();
  file_.record.Done();
}

}  // namespace zentrova
