/*
 * Keeps one factory per window name and at most one live window per name, made on the first Show
 * and raised after that. The QPointer entries in loaded_ turn null when a window deletes itself,
 * so the next Show makes it anew.
 */
#include "shell/ui/tool_windows.h"

#include <QMdiArea>

#include "shell/ui/escape_close.h"
#include "shell/ui/hosted_window.h"
#include "shell/ui/window_placement.h"

namespace zentrova {

void ToolWindows::Register(const std::string& name, Factory make) { factories_[name] = std::move(make); }

void ToolWindows::HostIn(QMdiArea* workspace) { workspace_ = workspace; }

bool ToolWindows::Has(const std::string& name) const { return factories_.count(name) != 0; }

QWidget* ToolWindows::Show(const std::string& name) {
  // After CloseAll, even a loaded window is not shown again.
  if (closed_) return nullptr;
  QWidget* window = Loaded(name);
  if (!window) {
    auto factory = factories_.find(name);
    // An unknown name or an empty factory opens nothing.
    if (factory == factories_.end() || !factory->second) return nullptr;
    window = factory->second();
    if (!window) return nullptr;
    loaded_[name] = window;
    CloseOnEscape(window);
    Place(window);
  }
  BringToFront(window);
  return window;
}

QWidget* ToolWindows::ShowOther(QWidget* window) {
  if (!window) return nullptr;
  Place(window);
  BringToFront(window);
  return window;
}

void ToolWindows::Place(QWidget* window) {
  // Only plain windows go into the workspace; dialogs, and every window when there is no
  // workspace, are kept on screen instead.
  if (workspace_ && window->windowType() == Qt::Window) {
    HostInWorkspace(workspace_, window);
  } else {
    KeepOnScreen(window);
  }
}

QWidget* ToolWindows::Loaded(const std::string& name) const {
  auto it = loaded_.find(name);
  return it == loaded_.end() ? nullptr : it->second.data();
}

void ToolWindows::Unload(const std::string& name) {
  if (QWidget* window = Loaded(name)) window->close();
}

void ToolWindows::CloseAll() {
  closed_ = true;
  for (auto& [name, window] : loaded_) {
    if (window) window->close();
  }
}

}  // namespace zentrova
