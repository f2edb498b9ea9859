#include "shell/path_wizard.h"

#include "shell/file_utilities.h"
#include "shell/settings_store.h"
#include "shell/ui_text.h"

namespace zentrova {

const std::array<WizardStepInfo, kWizardLastStep + 1> kWizardSteps = {{
    {67, "", "", 0},
    {94, "DataFile1", "", 109},
    {95, "RomPath", "roms/", 102},
    {96, "TitlesPath", "titles/", 103},
    {97, "SnapPath", "snap/", 104},
    {98, "MarqueesPath", "marquees/", 105},
    {99, "CabinetsPath", "cabinets/", 106},
    {100, "CpanelPath", "cpanel/", 107},
    {101, "FlyersPath", "flyers/", 108},
}};

// Linux executables carry no ".exe": the first choice shows the MAME builds.
std::string ExecutableDialogFilter(const UiText& texts) { return texts(32) + "|*mame*|" + texts(33) + "|*|"; }

std::string DataFileDialogFilter(const UiText& texts) { return texts(35) + "|*.ini|" + texts(33) + "|*|"; }

std::string ProposedMameExecutable(const WizardPlaces& places) {
  for (const auto& candidate : places.mameCandidates) {
    if (FileExists(candidate)) return candidate;
  }
  return places.mameCandidates.empty() ? std::string() : places.mameCandidates.back();
}

std::string MameFolderOf(std::string_view executable, const WizardPlaces& places) {
  size_t last = executable.find_last_of("\\/");
  if (last == std::string_view::npos) return places.userMameFolder;
  std::string folder(executable.substr(0, last + 1));
  // A relative folder or one outside the home folder is no place for the user's files.
  bool inHome = !places.home.empty() && folder.size() > places.home.size() &&
                folder.compare(0, places.home.size(), places.home) == 0 &&
                (folder[places.home.size()] == '/' || places.home.back() == '/');
  return inHome ? folder : places.userMameFolder;
}

std::string PathWizard::NextStep(SettingsStore& settings, std::string_view text) {
  if (Finished()) return {};
  if (WizardStep >= 1) settings.WriteSetting(kWizardSteps[static_cast<size_t>(WizardStep)].key, text);
  ++WizardStep;
  // The MAME folder comes from the executable just stored, never from a folder box.
  if (WizardStep == 2) MameFolder = MameFolderOf(text, places_);
  return EnterStep();
}

std::string PathWizard::PreviousStep() {
  WizardStep = WizardStep - 2 < 0 ? 0 : WizardStep - 2;
  ++WizardStep;
  return EnterStep();
}

std::string PathWizard::EnterStep() const {
  if (WizardStep == 1) return ProposedMameExecutable(places_);
  if (WizardStep >= 2 && WizardStep <= kWizardLastStep) {
    return MameFolder + kWizardSteps[static_cast<size_t>(WizardStep)].subFolder;
  }
  return {};
}

std::string PathWizard::BrowseStart() const {
  if (WizardStep < 2 || WizardStep > kWizardLastStep) return MameFolder;
  return MameFolder + kWizardSteps[static_cast<size_t>(WizardStep)].subFolder;
}

}  // namespace zentrova
