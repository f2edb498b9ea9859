#pragma once
// The factory most tool windows are registered with: the window made from
// copies of what it is given and loaded at once. Pass references as std::ref,
// so the window gets the object itself and not a copy.
#include <utility>

#include "shell/ui/tool_windows.h"

namespace zentrova {

template <class Window, class... Links>
[[nodiscard]] ToolWindows::Factory LoadedWindow(Links... links) {
  return [... links = std::move(links)] {
    auto* window = new Window(links...);
    window->Load();
    return window;
  };
}

}  // namespace zentrova
