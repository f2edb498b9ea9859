#pragma once
// Shared set-up of the window tests: one application for the whole run (headless
// under QT_QPA_PLATFORM=offscreen) and a shell on a fresh program folder.
#include <dirent.h>
#include <pthread.h>

#include <QApplication>
#include <QThread>
#include <QThreadPool>
#include <QVariant>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "shell/shell_state.h"
#include "support/temp_dir.h"

// fontconfig keeps its caches until the process ends; the leak checker of the
// sanitizer build is told so, not every window test.
extern "C" __attribute__((weak, used)) const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

namespace zentrova::testing {

// True while the system still lists a thread of Qt's pools in this process.
inline bool PoolThreadsListed() {
  DIR* tasks = ::opendir("/proc/self/task");
  if (tasks == nullptr) return false;
  bool listed = false;
  while (const dirent* task = ::readdir(tasks)) {
    if (task->d_name[0] == '.') continue;
    std::ifstream comm(std::string("/proc/self/task/") + task->d_name + "/comm");
    std::string name;
    if (std::getline(comm, name) && name == "Thread (pooled)") listed = true;
  }
  ::closedir(tasks);
  return listed;
}

// Qt paints large areas on its global thread pool, whose threads a forked child
// (own_mounts.h) would wait for in vain: they live in the parent alone. Every
// fork from the application's thread ends them first, and the child starts its
// own. A pool thread tells Qt it is done before the system has let it go: it
// still hands its memory caches back to the sanitizer's allocator, under locks a
// child forked meanwhile would inherit held for ever; so the fork also waits
// until the system lists none.
inline void EndPaintingThreadsBeforeFork() {
  if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread()) {
    QThreadPool::globalInstance()->waitForDone();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (PoolThreadsListed() && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
}

inline QApplication& App() {
  static int argc = 1;
  static char name[] = "shell_ui_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    ::pthread_atfork(&EndPaintingThreadsBeforeFork, nullptr, nullptr);
    return new QApplication(argc, argv);
  }();
  return *app;
}

// A window's control by its object name; for a control array, the one whose
// "index" property is `index`. Null when there is none.
template <class T>
T* Child(const QObject& window, const char* name, int index = -1) {
  for (T* child : window.findChildren<T*>(name)) {
    if (index < 0 || child->property("index").toInt() == index) return child;
  }
  return nullptr;
}

// A program folder of its own, its shell loaded with `language`.
class ShellFixture {
 public:
  explicit ShellFixture(UiLanguage language = UiLanguage::English) {
    App();
    shell = std::make_unique<ShellState>(dir.path(), [](const std::filesystem::path&) {});
    shell->settings.LoadSettings();
    LoadTexts(language);
  }
  void LoadTexts(UiLanguage language) {
    shell->texts.language = language;
    shell->texts.LoadLanguage(dir.path(), shell->settings, &shell->errors);
  }
  std::string Setting(std::string_view key) const {
    SettingsStore stored(dir / "Zentrova.inf", nullptr);
    stored.LoadSettings();
    return stored.ReadSetting(key);
  }
  // Lets deferred deletes and queued events run.
  static void Settle() {
    for (int i = 0; i < 3; ++i) {
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
    }
  }

  TempDir dir;
  std::unique_ptr<ShellState> shell;
};

}  // namespace zentrova::testing
