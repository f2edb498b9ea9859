#include "app/startup.h"
#include "maintenance/data_file_slots.h"
#include "maintenance/ui/install_maintenance_windows.h"
#include "search/ui/install_search_windows.h"

namespace {

// The wizard proposes what the data-file slots default to: MAME on PATH or in
// /usr/games, the folders it names itself, its other files in the user's MAME folder.
zentrova::WizardPlaces FirstRunPlaces(const std::filesystem::path& programFolder) {
  zentrova::DefaultPathPlaces places = zentrova::CurrentDefaultPathPlaces(programFolder);
  zentrova::WizardPlaces wizard;
  for (const auto& exe : places.mameCandidates) wizard.mameCandidates.push_back(exe.string());
  // The image folders sit beside MAME's artwork folder, else beside the rom folder.
  std::string beside =
      places.mameConfig.artFolder.empty() ? zentrova::DefaultRomPath(places) : places.mameConfig.artFolder;
  wizard.userMameFolder = std::filesystem::path(beside).parent_path().parent_path().string() + "/";
  wizard.home = places.home.string();
  wizard.romFolder = places.mameConfig.romFolder;
  wizard.snapFolder = places.mameConfig.snapFolder;
  return wizard;
}

}  // namespace

int main(int argc, char** argv) {
  return zentrova::Main(argc, argv, {zentrova::InstallMaintenanceWindows, zentrova::InstallSearchWindows},
                        FirstRunPlaces);
}
