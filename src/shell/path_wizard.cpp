/*
 * Runs the first-launch path wizard as a table of steps plus a cursor. kWizardSteps gives each
 * step its setting key and the folder it proposes under the MAME folder. PathWizard keeps the
 * current step and the MAME folder. NextStep stores the typed text, advances the step, and sets
 * MameFolder from the executable on reaching step 2. EnterStep and StepFolder then build the
 * proposal for the new step. Steps 2..8 only propose useful folders after NextStep has passed step
 * 1, because only that call sets MameFolder.
 */
#include "shell/path_wizard.h"

#include "common/file_utilities.h"
#include "settings/data_file_names.h"
#include "settings/image_kinds.h"
#include "settings/settings_keys.h"
#include "settings/settings_store.h"
#include "texts/ui_text.h"

namespace zentrova {

namespace {

// Steps 3..8 ask for the folder of an image kind.
WizardStepInfo ImageStep(TextId label, ImageKindIndex kind, TextId browseTitle) {
  const ImageKind& image = kImageKinds[kind];
  return {label, std::string(image.folderKey), image.folderName, browseTitle};
}

}  // namespace

// Entry 0 is the opening page, with no key and no browse title; NextStep never stores it.
const std::array<WizardStepInfo, kWizardLastStep + 1> kWizardSteps = {{
    {TextId::ZentrovaNeedsKnowPath, "", "", TextId::None},
    {TextId::FirstAllMAMEMame32, DataFileSettingKey(kSlotMame), "", TextId::ExecutableMAMEMame32},
    {TextId::SelectPathWhereRoms, settings_keys::kRomPath, "roms", TextId::PathToTheRoms},
    ImageStep(TextId::GotTitlesImagesPlease, kTitlesKind, TextId::PathTitles),
    ImageStep(TextId::GotSnapsImagesPlease, kSnapKind, TextId::PathSnaps),
    ImageStep(TextId::GotMarqueesImagesPlease, kMarqueesKind, TextId::PathMarquees),
    ImageStep(TextId::GotCabinetsImagesPlease, kCabinetsKind, TextId::PathCabinets),
    ImageStep(TextId::GotCpanelsMagesPlease, kCpanelKind, TextId::PathControlPanels),
    ImageStep(TextId::GotFlyersImagesPlease, kFlyersKind, TextId::PathFlyers),
}};

// Linux executables carry no ".exe": the first choice shows the MAME builds.
std::string ExecutableDialogFilter(const UiText& texts) {
  return texts(TextId::Executable) + "|*mame*|" + texts(TextId::AllFiles) + "|*|";
}

std::string DataFileDialogFilter(const UiText& texts) {
  return texts(TextId::IniFiles) + "|*.ini|" + texts(TextId::AllFiles) + "|*|";
}

std::string ProposedMameExecutable(const WizardPlaces& places) {
  for (const auto& candidate : places.mameCandidates) {
    if (FileExists(candidate)) return candidate;
  }
  // When no candidate exists, the last one is still proposed for the user to correct.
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
  // Step 0, the opening page, stores nothing.
  if (WizardStep >= 1) settings.WriteSetting(kWizardSteps[static_cast<size_t>(WizardStep)].key, text);
  ++WizardStep;
  // The MAME folder comes from the executable just stored, never from a folder box.
  if (WizardStep == 2) MameFolder = MameFolderOf(text, places_);
  return EnterStep();
}

std::string PathWizard::PreviousStep() {
  // The net move is back one step, never below step 1: step 5 goes to 3 then 4, step 1 goes to 0
  // then 1, and step 0 also lands on 1.
  WizardStep = WizardStep - 2 < 0 ? 0 : WizardStep - 2;
  ++WizardStep;
  return EnterStep();
}

std::string PathWizard::StepFolder() const {
  // Step 2 is the rom step and step 4 the snapshot step; an empty folder from WizardPlaces falls
  // back to the MAME folder.
  if (WizardStep == 2 && !places_.romFolder.empty()) return places_.romFolder;
  if (WizardStep == 4 && !places_.snapFolder.empty()) return places_.snapFolder;
  // For example, "/home/u/mame/" + "roms" + "/" gives "/home/u/mame/roms/".
  return MameFolder + std::string(kWizardSteps[static_cast<size_t>(WizardStep)].subFolder) + "/";
}

std::string PathWizard::EnterStep() const {
  if (WizardStep == 1) return ProposedMameExecutable(places_);
  if (WizardStep >= 2 && WizardStep <= kWizardLastStep) return StepFolder();
  // Step 0 and a finished wizard propose "".
  return {};
}

std::string PathWizard::BrowseStart() const {
  // Outside steps 2..8 the dialog starts at MameFolder, which stays empty until NextStep has
  // reached step 2.
  if (WizardStep < 2 || WizardStep > kWizardLastStep) return MameFolder;
  return StepFolder();
}

}  // namespace zentrova
