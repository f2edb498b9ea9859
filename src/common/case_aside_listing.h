#pragma once
// The files of one folder by name, letter case aside: a task lists a folder once
// and looks every name up in that listing, so a folder of 40,000 files is read
// once rather than once a file. The task tells it what it adds and takes away;
// what other programs do meanwhile is not seen, so a name found here may be gone
// by the time it is used, and a caller acting on it must face that.
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/owned_fd.h"
#include "platform/path_names.h"

namespace zentrova {

class CaseAsideListing {
 public:
  // Lists the files of `folder` (links to files count) and keeps the folder
  // open; a missing or unreadable folder gives an empty listing.
  explicit CaseAsideListing(std::filesystem::path folder);

  const std::filesystem::path& Folder() const { return folder_; }
  // The folder, open (-1 when it could not be opened): what a copy into it names
  // its files inside, so a run of copies looks the folder up once.
  int Descriptor() const { return open_.get(); }

  // The name on disk of `name`, case aside: its own spelling when it stands
  // there, else the first other spelling in listing order; empty when none does.
  [[nodiscard]] std::string Find(std::string_view name) const;
  // Every name on disk that equals `name` but for letter case, `name` itself
  // left out, in listing order.
  [[nodiscard]] std::vector<std::string> LookAlikes(std::string_view name) const;

  // A file of that name now stands in the folder / is gone from it.
  void Add(const std::string& name);
  void Forget(const std::string& name);

 private:
  std::filesystem::path folder_;
  platform::OwnedFd open_;
  // The spellings on disk of each name, letter case aside.
  std::unordered_map<std::string, std::vector<std::string>, platform::CaseFoldedHash, platform::CaseFoldedEqual>
      byFolded_;
};

}  // namespace zentrova
