#include "viewer/ui/zvette_program.h"

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <csignal>
#include <cstdlib>

#include "platform/run_record_sweep.h"
#include "viewer/ui/sheet_window.h"
#include "viewer/viewer_run.h"

namespace zentrova::viewer {

namespace {

int g_signalPipe[2] = {-1, -1};

void OnTerminate(int) {
  char byte = 1;
  [[maybe_unused]] ssize_t n = ::write(g_signalPipe[1], &byte, 1);
}

// SIGTERM and SIGINT close the window as a click on its close box would.
void CloseOnSignal(QWidget* window) {
  if (::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  struct sigaction action {};
  action.sa_handler = OnTerminate;
  ::sigemptyset(&action.sa_mask);
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
  auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, window);
  QObject::connect(notifier, &QSocketNotifier::activated, window, [window] {
    char byte;
    while (::read(g_signalPipe[0], &byte, 1) > 0) {}
    window->close();
  });
}

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// Why no window can be opened here, when it is plain beforehand: no platform
// named and no display of either kind to connect to. Empty otherwise.
std::string MissingDisplay() {
  if (IsSet("QT_QPA_PLATFORM") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY")) return {};
  return "Can't open the window: no display (DISPLAY is not set).";
}

ViewerLog* g_log = nullptr;
QtMessageHandler g_toolkitHandler = nullptr;

// The toolkit ends the process on a fatal error (a display it cannot reach):
// its first line goes to the log before that.
void LogFatalMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg && g_log != nullptr)
    g_log->Write("Can't open the window: " + message.section(QLatin1Char('\n'), 0, 0).toStdString());
  if (g_toolkitHandler != nullptr) g_toolkitHandler(type, context, message);
}

}  // namespace

int RunZvette(const char* programName, const std::vector<std::string>& arguments, const std::filesystem::path& folder) {
  // Each large picture is decoded into buffers of tens of megabytes: kept in the
  // heap, the next picture reuses them instead of mapping and faulting in fresh
  // pages; the window gives them back once its pictures are in.
  ::mallopt(M_MMAP_THRESHOLD, 256 << 20);
  ::mallopt(M_TRIM_THRESHOLD, 512 << 20);
  // What killed runs left goes meanwhile, off the interface's thread.
  platform::FinishedRunsClearing clearing;
  ViewerLog log(folder / "Zvette.Log.txt");
  StartOutcome start = StartViewerRun(arguments, folder, log);
  if (!start.showWindow) return 1;
  if (std::string missing = MissingDisplay(); !missing.empty()) {
    log.Write(missing);
    return 1;
  }
  g_log = &log;
  g_toolkitHandler = qInstallMessageHandler(LogFatalMessages);
  int toolkitArgc = 1;
  char* toolkitArgv[] = {const_cast<char*>(programName), nullptr};
  QApplication app(toolkitArgc, toolkitArgv);
  SheetWindow window(std::move(start.run), log);
  CloseOnSignal(&window);
  window.show();
  int code = QApplication::exec();
  g_log = nullptr;
  return code;
}

}  // namespace zentrova::viewer
