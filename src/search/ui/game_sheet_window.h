#pragma once
// The game sheet: one window per game shown, three pages. Page 0 holds the title,
// the rom and driver facts, the manufacturer and technical facts and the rom
// files; page 1 the history, mameinfo and notes beside the artwork; page 2 the
// BIOS sets, chips, dip switches and disks. The creator sets InternalName, then
// Load fills the whole sheet at once from the game's details; the sheet
// copies what it shows and never reads the details again. While it is being
// filled it refuses to close.
//
// Page 1 draws the artwork of one kind on request (Next, a kind button, or the
// download), through the sheet's own PNG decoder; the Download button fetches
// the game's missing pictures of all six kinds.
//
// Its controls keep their given names ("Text1", "Command5") as Qt object names:
// the tests find them by these, and FlattenControls styles them by them.
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "downloads/download.h"
#include "platform/progress.h"
#include "settings/image_kinds.h"
#include "unzip/unzip_service.h"

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zentrova {

namespace png {
class PngDecoder;
class LabelCanvas;
class WidgetBackdrop;
}  // namespace png

struct ShellState;
class GameDatabase;
class GameDetailsReader;
struct WindowHost;
class ImageControl;
class SiteAddresses;

class GameSheetWindow : public QWidget {
  Q_OBJECT

 public:
  GameSheetWindow(ShellState& shell, const GameDatabase& database, const SiteAddresses& sites, WindowHost& host);
  ~GameSheetWindow() override;

  // The rom of the sheet; the details' rom name replaces it while the sheet fills.
  std::string InternalName;
  // The artwork kind of page 1: "Titles", "Snap", "Flyers", "Cabinets", "Marquees" or "Cpanel".
  std::string CurrentKind{kImageKinds[kTitlesKind].word};
  const std::string& GameName() const { return gameName_; }
  const std::string& CloneOf() const { return cloneOf_; }
  const std::string& RomOf() const { return romOf_; }

  // Place, fonts and captions from the settings, then the sheet of InternalName
  // through `reader`, which is used only during this call.
  void Load(GameDetailsReader& reader);
  void ShowGameSheet(GameDetailsReader& reader);
  void ShowSheetPage(int page);
  int CurrentPage() const { return page_; }

  // Shows the picture of `kind` for `rom`, else for `parent`, else the logo and a
  // hint. A file that does not decode shows the logo without the hint.
  void ShowArtwork(const std::string& rom, const std::string& parent, const std::string& kind);
  // Fetches the game's pictures that the six folders lack.
  void DownloadArtwork();
  // The kind button `index` (0..5): shows that kind and keeps it as CurrentKind.
  void OnArtworkKindButton(int index);

  // Fetches one address into one file (status 0 when done); the real download by default.
  std::function<DownloadReport(const std::string& url, const std::string& path)> downloader;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // One function per page; each makes the page's controls.
  void BuildControls();
  void BuildFactsPage(QWidget* page);
  void BuildArtworkPage(QWidget* page);
  void BuildListsPage(QWidget* page);
  void ConnectPageButtons();
  void ApplySavedFonts();
  void SetCaptions();
  void PlaceButtonRows();
  void OnNextToArtwork();
  // Keeps the place and the artwork kind, and lets go of the shared backdrop.
  void SaveAndRelease();
  void ShowPlaceholder();
  void StepArtwork(int percent);
  void DrawArtwork(const std::string& file);

  // The three pages: facts, artwork, lists.
  std::array<QFrame*, 3> pages_{};

  // Page 0.
  QLabel* titleLabel_;
  QPlainTextEdit* factsText_;     // rom and driver facts
  QPlainTextEdit* technicsText_;  // manufacturer and technical facts
  QPlainTextEdit* romFilesText_;
  QPushButton* factsCloseButton_;
  QPushButton* factsNextButton_;

  // Page 1.
  QPlainTextEdit* historyText_;  // history, mameinfo, notes
  std::array<QPushButton*, 6> artworkKindButtons_{};
  QPushButton* downloadButton_;
  QLabel* logoPicture_;  // never shown: holds the logo
  QLabel* artworkPicture_;
  QLabel* artworkHintLabel_;  // where pictures go, when none is found
  ImageControl* progressStrip_;
  ImageControl* cabinetImage_;
  QPushButton* artworkCloseButton_;
  QPushButton* artworkPreviousButton_;
  QPushButton* artworkNextButton_;

  // Page 2.
  QPlainTextEdit* biosSetsText_;
  QPlainTextEdit* chipsText_;
  QPlainTextEdit* dipSwitchesText_;
  QPlainTextEdit* disksText_;
  QPushButton* listsCloseButton_;
  QPushButton* listsPreviousButton_;

  ShellState& shell_;
  const GameDatabase& database_;
  const SiteAddresses& sites_;
  WindowHost& host_;
  // The artwork's own progress and unzip service: a cancel of a running download
  // must not break an extraction, nor an extraction turn the event loop.
  Progress artworkProgress_;
  UnzipService artworkUnzip_;
  std::unique_ptr<png::PngDecoder> decoder_;
  std::unique_ptr<png::LabelCanvas> canvas_;
  std::shared_ptr<QWidget> backdropWindow_;
  std::unique_ptr<png::WidgetBackdrop> backdrop_;
  bool showingArtwork_ = false;
  std::string gameName_;
  std::string cloneOf_;
  std::string romOf_;
  int page_ = 0;
  int busy_ = 0;
  bool unloaded_ = false;
};

}  // namespace zentrova
