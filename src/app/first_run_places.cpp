#include "app/first_run_places.h"

#include "maintenance/data_file_slots.h"

namespace zentrova {

WizardPlaces FirstRunPlaces(const std::filesystem::path& programFolder) {
  DefaultPathPlaces places = CurrentDefaultPathPlaces(programFolder);
  WizardPlaces wizard;
  for (const auto& exe : places.mameCandidates) wizard.mameCandidates.push_back(exe.string());
  // The image folders sit beside MAME's artwork folder, else beside the rom folder.
  std::string beside = places.mameConfig.artFolder.empty() ? DefaultRomPath(places) : places.mameConfig.artFolder;
  wizard.userMameFolder = std::filesystem::path(beside).parent_path().parent_path().string() + "/";
  wizard.home = places.home.string();
  wizard.romFolder = places.mameConfig.romFolder;
  wizard.snapFolder = places.mameConfig.snapFolder;
  return wizard;
}

}  // namespace zentrova
