#pragma once
// The game sheet: one window per game shown, three pages. Page 0 holds the title,
// the rom and driver facts, the manufacturer and technical facts and the rom
// files; page 1 the history, mameinfo and notes beside the artwork; page 2 the
// BIOS sets, chips, dip switches and disks. The creator sets InternalName, then
// Form_Load fills the whole sheet at once from the game's details; the sheet
// copies what it shows and never reads the details again. While it is being
// filled it refuses to close.
//
// Page 1 draws the artwork of one kind on request (Next, a kind button, or the
// download), through the sheet's own PNG decoder; the Download button fetches
// the game's missing pictures of all six kinds.
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/progress.h"
#include "shell/unzip_service.h"

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zentrova {

namespace png {
class LoadPNG;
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
  std::string CurrentKind = "Titles";
  const std::string& GameName() const { return gameName_; }
  const std::string& CloneOf() const { return cloneOf_; }
  const std::string& RomOf() const { return romOf_; }

  // Place, fonts and captions from the settings, then the sheet of InternalName
  // through `reader`, which is used only during this call.
  void Form_Load(GameDetailsReader& reader);
  void ShowGameSheet(GameDetailsReader& reader);
  void ShowSheetPage(int page);
  int CurrentPage() const { return page_; }

  // Shows the picture of `kind` for `rom`, else for `parent`, else the logo and a
  // hint. A file that does not decode shows the logo without the hint.
  void ShowArtwork(const std::string& rom, const std::string& parent, const std::string& kind);
  // Command6: fetches the game's pictures that the six folders lack.
  void DownloadArtwork();
  // Command5(index): shows that kind and keeps it as CurrentKind.
  void Command5_Click(int index);

  // Fetches one address into one file (0 when done); the real download by default.
  std::function<int32_t(const std::string& url, const std::string& path)> downloader;

  std::array<QFrame*, 3> Frame1{};
  QLabel* Label1;
  QPlainTextEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6, *Text7, *Text8;
  QPushButton *Command1, *Command2, *Command3, *Command4, *Command6, *Command8, *Command9, *Command10;
  std::array<QPushButton*, 6> Command5{};
  QLabel* Picture1;
  QLabel* Picture2;
  QLabel* Label2;
  ImageControl* Image1;
  ImageControl* Image2;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void Form_Unload();
  void ShowPlaceholder();
  void StepArtwork(int percent);
  void DrawArtwork(const std::string& file);

  ShellState& shell_;
  const GameDatabase& database_;
  const SiteAddresses& sites_;
  WindowHost& host_;
  // The artwork's own progress and unzip service: a cancel of a running download
  // must not break an extraction, nor an extraction turn the event loop.
  Progress artworkProgress_;
  UnzipService artworkUnzip_;
  std::unique_ptr<png::LoadPNG> decoder_;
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
