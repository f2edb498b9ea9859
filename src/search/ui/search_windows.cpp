// The search window joins the tool windows that the main window and the menu
// panel open by name.
#include "search/ui/Form6.h"
#include "shell/ui/tool_windows.h"

namespace zentrova {

namespace {

void ProvideSearchWindows(ToolWindows& windows, const RunServices& services) {
  windows.Register("Form6", [services] {
    auto* form = new Form6(services);
    form->Form_Load();
    return form;
  });
}

[[maybe_unused]] const bool kProvided = AddWindowProvider(&ProvideSearchWindows);

}  // namespace

}  // namespace zentrova
