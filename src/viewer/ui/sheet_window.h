#pragma once
// The viewer's only window, "Zentrovette": one game's sheet (or, started
// without a command line, the usage text) in a read-only rich-text box. The
// sheet is shown first without pictures; once the window is on screen the
// pictures are put in, the sheet is saved when a save folder is set, and the
// box shows it again (each picture at most as large as the box's page). A size
// from the settings larger than the screen's free area shrinks to fit it. Escape
// or "&" closes the window; Right and Left page down and up, Up and Down scroll.
// Closing writes "Zvette.inf" when the viewer's folder has none and the
// settings were not read from a named (one-launch) file.
#include <QTextEdit>
#include <QWidget>
#include <array>
#include <string>

#include "viewer/rtf_document.h"
#include "viewer/sheet_pictures.h"
#include "viewer/ui/rtf_text_document.h"
#include "viewer/viewer_run.h"

namespace zentrova::viewer {

class SheetWindow : public QWidget {
 public:
  // `log` outlives the window.
  SheetWindow(ViewerRun run, ViewerLog& log, QWidget* parent = nullptr);

  QTextEdit* SheetBox() const { return sheetBox_; }
  // The filled template as it stands (with its pictures once they are in); the
  // saved sheet is this as shown, in the text colour.
  const std::string& SheetRtf() const { return sheet_; }
  bool PicturesDone() const { return activated_; }
  int PicturesShown() const { return picturesShown_; }
  const DisplaySettings& Display() const { return display_; }
  const ViewerFlags& Flags() const { return flags_; }

  // The window's steps, public for tests: put the pictures in (once).
  void CompletePictures();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void LoadDisplaySettings();
  void LoadSheet();
  // Shows `rtf` in the text colour; returns the document shown.
  RtfDocument ShowRtf(const std::string& rtf);
  // The room a picture is shown in: the sheet box's page less its margins.
  PictureSize PictureRoom() const;
  void PlaceSheetBox();
  void CenterOnScreen();
  // The RTF picture group of one artwork file; empty when it cannot be read.
  std::string PictureGroupOfFile(const std::string& path, PictureSize room);
  bool HandleKey(int key, const QString& text);

  ViewerRun run_;
  ViewerLog& log_;
  DisplaySettings display_;
  ViewerFlags flags_;
  QTextEdit* sheetBox_;
  std::string sheet_;
  ShownPictures shownPictures_;  // the template's own are decoded once for both showings
  bool activated_ = false;
  bool activationQueued_ = false;
  int picturesShown_ = 0;
};

// The colour of a Windows colour number (blue in the high byte).
QColor WindowsColor(int32_t color);

}  // namespace zentrova::viewer
