#include "maintenance/ui/data_update_run.h"

#include <QLabel>
#include <optional>

#include "database/game_database.h"
#include "downloads/site_addresses.h"
#include "maintenance/download_places.h"
#include "maintenance/maintenance_traces.h"
#include "maintenance/ui/new_version_notice.h"
#include "platform/text_trim.h"
#include "settings/settings_keys.h"
#include "settings/window_names.h"
#include "shell/shell_state.h"
#include "shell/ui/long_operation.h"
#include "shell/ui/message_box.h"
#include "shell/ui/progress_window.h"
#include "shell/ui/window_host.h"
#include "shell/ui/window_utilities.h"

namespace zentrova {

namespace {

class WindowDialogs : public UpdateCheckDialogs {
 public:
  WindowDialogs(const MaintenanceLinks& links, QWidget* owner) : links_(links), owner_(owner) {}

  bool Ask(const std::string& text) override {
    return MsgBox(Parent(), DisplayText(text), MsgButtons::YesNo, MsgIcon::Question) == MsgAnswer::Yes;
  }
  void Inform(const std::string& text) override {
    MsgBox(Parent(), DisplayText(text), MsgButtons::Ok, MsgIcon::Information);
  }
  void Warn(const std::string& text) override {
    MsgBox(Parent(), DisplayText(text), MsgButtons::Ok, MsgIcon::Critical);
  }
  void ShowNewVersion() override {
    NewVersionNotice notice(links_, Parent());
    notice.Load();
    notice.exec();
  }
  void ShowProgress(const std::string& text) override {
    // The first progress starts the long operation, which lasts to the check's end.
    if (!operation_) {
      operation_.emplace(links_.shell, owner_, text, 100);
    } else {
      ProgressWindow::Show(links_.shell, text);
    }
  }
  void CloseProgress() override { ProgressWindow::Unload(); }
  void ReplacingIndex() override { CloseSearchWindowForGood(links_.shell, links_.host); }

 private:
  // A box must not belong to the window the operation disabled.
  QWidget* Parent() const { return operation_ ? nullptr : owner_; }

  const MaintenanceLinks& links_;
  QWidget* owner_;
  std::optional<LongOperation> operation_;
};

}  // namespace

UpdateCheckResult RunUpdateCheck(bool noPrompt, const MaintenanceLinks& links, QWidget* owner) {
  ShellState& shell = links.shell;
  return shell.errors.Guard(kTraceCheckDataUpdate, [&] {
    if (LongOperation::Running()) return UpdateCheckResult{UpdateCheckOutcome::Cancelled, "busy"};
    UpdateCheckContext context{
        shell.folder.AppPath(), links.sites.ProgramSite, shell.ProgramVersion, links.database, shell.unzip, shell.texts,
        &shell.errors};
    UpdateCheckResult result;
    {
      WindowDialogs dialogs(links, owner);
      result = CheckDataUpdate(noPrompt, context, dialogs);
    }
    const std::string& version = links.database.MameVersionLine;
    if (!version.empty() && links.host.DatabaseChanged) links.host.DatabaseChanged(version);
    return result;
  });
}

void RunStartupUpdateCheck(const MaintenanceLinks& links) {
  // With no site set there is nothing to check: a new user is not asked about it at start-up
  // (the data-update window's button says what is missing).
  if (platform::TrimBlanks(links.sites.ProgramSite).empty()) return;
  switch (StartupDataCheck(links.shell.settings.ReadSetting(settings_keys::kDataUpdateCheck), links.shell.FirstLaunch)) {
    // The check tells the user what came of it; the start goes on whatever it was.
    case StartupCheck::NoPrompt:
      (void)RunUpdateCheck(true, links, links.host.parent);
      break;
    case StartupCheck::Ask:
      (void)RunUpdateCheck(false, links, links.host.parent);
      break;
    case StartupCheck::None:
      break;
  }
}

}  // namespace zentrova
