#pragma once
// The files one run wrote below a folder, by their paths ("/"-separated, below
// it), so that a later file is not written onto one of them: "A.rom" after
// "a.rom", or "D/x.rom" after "d/x.rom", where the destination takes the two
// for one (filetasks/run_outputs.h tells it in each folder). Each folder on a
// path is known by the name it was first met under, so "D" and "d" are one
// folder where the destination shows one. The folders on a path are opened
// from the top for each call, never made, and taken for folders of the run
// once met. The cost is near-linear in the paths, whatever their names.
#include <memory>
#include <optional>
#include <string>

#include "platform/owned_fd.h"

namespace zentrova {

class OutputsBelowFolder {
 public:
  // `folderFd`: the folder, open (or -1: then only nothing is one file with
  // anything); kept by the caller while this lives.
  explicit OutputsBelowFolder(int folderFd);
  ~OutputsBelowFolder();
  OutputsBelowFolder(const OutputsBelowFolder&) = delete;
  OutputsBelowFolder& operator=(const OutputsBelowFolder&) = delete;

  // The path given to Record that `path` would be one file with, as the
  // destination shows it; empty when none, and when `path` leads nowhere.
  [[nodiscard]] std::string OneWith(const std::string& path);

  // `path` now holds a file of the run.
  void Record(const std::string& path);

 private:
  struct Folder;
  struct Place;

  // The folder that holds `path`'s file, open, and that file's name; nullopt
  // when a folder on the way is not there.
  std::optional<Place> Walk(const std::string& path);

  int folderFd_;
  std::unique_ptr<Folder> top_;
};

}  // namespace zentrova
