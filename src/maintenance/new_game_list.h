#pragma once
// MAME's new game list while it is written, read and put in place: a temporary
// file of this run's beside the list it is to replace, named with the run's tag
// and in the run's record from just before it exists (recorded_file.h). A
// creation killed at any instant leaves nothing the next start does not clear,
// and no file at a fixed name (a "ListXML.new" of the user's or of an older
// version) is ever written into or taken.
#include <filesystem>
#include <string>

#include "platform/owned_fd.h"
#include "platform/platform_result.h"
#include "platform/recorded_file.h"

namespace zentrova {

class NewGameList {
 public:
  // Makes the new, empty list beside `destination`, in its folder; made() says
  // whether it could.
  explicit NewGameList(std::filesystem::path destination);
  // A list that did not take its place goes.
  ~NewGameList() { Discard(); }
  NewGameList(const NewGameList&) = delete;
  NewGameList& operator=(const NewGameList&) = delete;

  // A failure, with why, when no list could be made (nor recorded).
  const platform::PlatformResult& made() const { return made_; }
  // The list, open for writing: MAME's standard output.
  int output() const { return file_.fd.get(); }
  // Where the list is, to read it and to put it in place.
  std::filesystem::path path() const { return folderPath_ / file_.name; }
  const std::filesystem::path& destination() const { return destination_; }

  // The list goes for good, only while its name still holds it.
  void Discard();
  // The list took the destination's name: nothing of it is left to clear.
  void Placed();

 private:
  std::filesystem::path destination_;
  std::filesystem::path folderPath_;
  platform::OwnedFd folder_;
  platform::RecordedFile file_;
  platform::PlatformResult made_;
};

}  // namespace zentrova
