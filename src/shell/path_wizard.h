#pragma once
// The first launch's path wizard: step 0 is the opening page, steps 1 to 8 ask
// for the MAME executable, the rom folder and the six artwork folders, each
// proposed from the MAME installation; continuing past a step stores its path as
// typed (nothing is checked), continuing past step 8 ends the wizard.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "texts/text_id.h"

namespace zentrova {

class SettingsStore;
class UiText;

// The file dialog filters of the executable and of the data files, in the
// dialog filter form "Name|patterns|Name|patterns|".
std::string ExecutableDialogFilter(const UiText& texts);
std::string DataFileDialogFilter(const UiText& texts);

// Where MAME is looked for on this machine; the caller takes these from the
// data-file slot defaults.
struct WizardPlaces {
  std::vector<std::string> mameCandidates;  // executables, the first existing one proposed
  std::string userMameFolder;               // the user's MAME folder, ending with "/"
  std::string home;                         // the user's home folder, or empty
  // Folders the installed MAME names itself (ending with "/"), proposed for the
  // rom step and the snapshot step in place of the MAME folder's "roms/", "snap/".
  std::string romFolder;
  std::string snapFolder;
};

struct WizardStepInfo {
  TextId label;                // the explanation
  std::string key;             // setting stored on Continue
  std::string_view subFolder;  // the folder proposed under the MAME folder ("" for the executable)
  TextId browseTitle;          // the browse dialog's title
};

inline constexpr int kWizardLastStep = 8;
// Steps 1..8 at index 1..8 (0 unused).
extern const std::array<WizardStepInfo, kWizardLastStep + 1> kWizardSteps;

// The first candidate that exists, else the last one ("" without candidates).
std::string ProposedMameExecutable(const WizardPlaces& places);

// The MAME folder of an executable text, ending with a separator: the text up to
// its last "\" or "/". An executable with no folder, or one installed outside the
// home folder (a system folder such as /usr/games), keeps its files in the user's
// MAME folder instead.
std::string MameFolderOf(std::string_view executable, const WizardPlaces& places);

class PathWizard {
 public:
  explicit PathWizard(WizardPlaces places) : places_(std::move(places)) {}

  int WizardStep = 0;
  std::string MameFolder;

  bool Finished() const { return WizardStep > kWizardLastStep; }

  // Continue: stores `text` under the current step's key (steps 1..8), moves on
  // and answers the new step's proposal ("" once finished).
  std::string NextStep(SettingsStore& settings, std::string_view text);
  // Previous: goes back one step (to step 1 from step 1) without storing, and
  // answers that step's proposal; the MAME folder stays the one of the executable.
  std::string PreviousStep();

  // Where the browse dialog of the current step (2..8) starts.
  std::string BrowseStart() const;

 private:
  std::string EnterStep() const;
  std::string StepFolder() const;  // steps 2..8
  WizardPlaces places_;
};

}  // namespace zentrova
