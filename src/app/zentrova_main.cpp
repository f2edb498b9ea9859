#include "app/startup.h"
#include "export/ui/install_export_windows.h"
#include "filetasks/ui/install_file_task_windows.h"
#include "frontend/ui/install_front_end_windows.h"
#include "maintenance/data_file_slots.h"
#include "maintenance/ui/install_maintenance_windows.h"
#include "search/ui/install_search_windows.h"

namespace {

// The wizard proposes what the data-file slots default to: MAME on PATH or in
// /usr/games, its files in the user's MAME folder that holds the default rom folder.
zentrova::WizardPlaces FirstRunPlaces(const std::filesystem::path& programFolder) {
  zentrova::DefaultPathPlaces places = zentrova::CurrentDefaultPathPlaces(programFolder);
  zentrova::WizardPlaces wizard;
  for (const auto& exe : places.mameCandidates) wizard.mameCandidates.push_back(exe.string());
  wizard.userMameFolder =
      std::filesystem::path(zentrova::DefaultRomPath(places)).parent_path().parent_path().string() + "/";
  wizard.home = places.home.string();
  return wizard;
}

}  // namespace

int main(int argc, char** argv) {
  return zentrova::Main(
      argc, argv,
      {zentrova::InstallMaintenanceWindows, zentrova::InstallSearchWindows, zentrova::InstallExportWindows,
       zentrova::InstallFileTaskWindows, zentrova::InstallFrontEndWindows},
      FirstRunPlaces);
}
