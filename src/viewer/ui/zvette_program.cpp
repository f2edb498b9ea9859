#include "viewer/ui/zvette_program.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <csignal>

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

}  // namespace

int RunZvette(const std::vector<std::string>& arguments, const std::filesystem::path& folder) {
  ViewerLog log(folder / "Zvette.Log.txt");
  StartOutcome start = StartViewerRun(arguments, folder, log);
  if (!start.showWindow) return 1;
  SheetWindow window(std::move(start.run), log);
  CloseOnSignal(&window);
  window.show();
  return QApplication::exec();
}

}  // namespace zentrova::viewer
