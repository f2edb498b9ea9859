#pragma once
// Pages written whole through the layer's AtomicFileWriter: a new page as a
// nameless file of its folder that is named once written, else a temporary
// file beside it (created exclusively, never through a link) renamed over it.
// Pages are made again by the next run, so they are not flushed to the disk
// one by one.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/platform_result.h"

namespace zentrova {

// Writes the page at `target`.
platform::PlatformResult WritePageFile(const std::filesystem::path& target, std::string_view text);

// A folder that receives many pages. It is opened once, so each page's name is
// looked up in the folder alone instead of along its whole path.
class PageFolder {
 public:
  explicit PageFolder(std::filesystem::path folder);
  ~PageFolder();
  PageFolder(const PageFolder&) = delete;
  PageFolder& operator=(const PageFolder&) = delete;

  // Writes page `name`, a plain file name, in the folder; as WritePageFile.
  platform::PlatformResult Write(std::string_view name, std::string_view text);
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  int fd_ = -1;
  int openError_ = 0;
};

}  // namespace zentrova
