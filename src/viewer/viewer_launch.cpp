/*
 * Main-program side of starting the viewer. ComposeLaunchSettings builds the one-launch settings
 * text from the main settings and the screen size. LaunchViewer then writes that text to a new
 * uniquely named file and starts the viewer on it and the rom without waiting. The written file's
 * path is returned so the caller knows which file belongs to this launch.
 */
#include "viewer/viewer_launch.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/atomic_file.h"
#include "platform/file_operations.h"
#include "platform/path_names.h"
#include "platform/platform_result.h"
#include "platform/process_runner.h"
#include "settings/image_kinds.h"
#include "settings/settings_store.h"
#include "viewer/viewer_settings.h"

namespace zentrova::viewer {

namespace fs = std::filesystem;

std::string ComposeLaunchSettings(const SettingsStore& settings, int screenWidth, int screenHeight) {
  std::string text;
  for (const ImageKind& kind : kImageKinds) {
    std::string value = settings.ReadSetting(kind.folderKey);
    // A setting never made reads "-1"; writing it empty keeps the viewer from taking "-1" as a
    // folder.
    if (value == "-1") value.clear();
    text.append(kind.folderKey).append("=").append(value).append("\r\n");
  }
  // Two thirds of each screen dimension with integer division, e.g. a 1920×1080 screen gives
  // Width=1280 and Height=720.
  text += "Width=" + std::to_string(2 * screenWidth / 3) + "\r\n";
  text += "Height=" + std::to_string(2 * screenHeight / 3) + "\r\n";
  // "Center" is a line without "=", which the viewer reads as a flag line.
  text += "Color=White\r\nBackColor=Black\r\nCenter\r\n";
  return text;
}

LaunchResult LaunchViewer(const fs::path& programFolder, const fs::path& tempFolder, std::string_view settingsText,
                          const std::string& rom) {
  LaunchResult result;
  fs::path program = platform::ResolveCaseInsensitive(programFolder, "Zvette");
  std::error_code ec;
  // With no viewer program the default result goes back: started false and an empty error.
  if (!fs::is_regular_file(program, ec)) return result;

  fs::path folder = tempFolder.empty() ? fs::temp_directory_path(ec) : tempFolder;
  // mkstemps puts the name it made in place of the X's: from then on it names that one file.
  std::string settingsFile = (folder / "Zvette-XXXXXX.inf").string();
  // The suffix length 4 keeps ".inf" after the six X's. mkstemps creates the file exclusively, so
  // two launches never share one file.
  int fd = ::mkstemps(settingsFile.data(), 4);
  if (fd < 0) {
    result.error =
        "cannot write the viewer's settings in " + folder.string() + ": " + platform::EnglishErrorWords(errno);
    return result;
  }
  bool written = platform::WriteAll(fd, settingsText.data(), settingsText.size());
  // close runs even after a failed write, and a failing close also counts as a failed write.
  written = (::close(fd) == 0) && written;
  if (!written) {
    result.error = "cannot write the viewer's settings " + settingsFile;
    (void)platform::DeletePermanently(settingsFile);  // our half-written file; the error above is what counts
    return result;
  }
  result.settingsFile = settingsFile;
  platform::ProcessRequest request;
  request.program = program.string();
  // "--settings=" must be the first argument because the viewer looks for it only there; the rom
  // follows as its own argument.
  request.arguments = {"--settings=" + settingsFile, rom};
  request.workingFolder = programFolder;
  result.error = platform::StartDetached(request).error;
  result.started = result.error.empty();
  return result;
}

}  // namespace zentrova::viewer
