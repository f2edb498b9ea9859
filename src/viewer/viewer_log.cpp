/*
 * Appends messages to the viewer's log and copies each one to standard error. The file is opened
 * and closed on every write, so each line is complete on disk before Write returns. The date line
 * goes before the first message that is written successfully.
 */
#include "viewer/viewer_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

#include "platform/atomic_file.h"

namespace zentrova::viewer {

namespace {

std::string DateLine() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char date[64] = {};
  char time[64] = {};
  std::strftime(date, sizeof date, "%x", &local);
  std::strftime(time, sizeof time, "%X", &local);
  return std::string(date) + " - " + time;
}

}  // namespace

bool ViewerLog::Write(std::string_view text) {
  std::string bytes;
  // dated_ turns true only after a successful write, so after a failed first attempt the next
  // message again carries the date line.
  if (!dated_) bytes = DateLine() + "\r\n";
  bytes.append(text).append("\r\n");
  int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  bool written = fd >= 0 && platform::WriteAll(fd, bytes.data(), bytes.size());
  if (fd >= 0) written = (::close(fd) == 0) && written;
  if (written) dated_ = true;
  std::fprintf(stderr, "Zvette: %.*s\n", static_cast<int>(text.size()), text.data());
  return written;
}

bool ViewerLog::WriteError(char letter, int number, std::string_view what) {
  // E.g. letter 'B', number 2 and what "x" give "ERROR B - 2 (x)"; an empty what leaves out the
  // parentheses.
  std::string line = std::string("ERROR ") + letter + " - " + std::to_string(number);
  if (!what.empty()) line.append(" (").append(what).append(")");
  return Write(line);
}

}  // namespace zentrova::viewer
