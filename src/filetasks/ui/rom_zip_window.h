#pragma once
// The window that zips every sub-folder of a rom folder into archives of their
// names through the zip tool, and unzips every archive of a folder into folders of
// their names; with "Delete when done" what was worked from goes to the trash,
// but only what was verified. Its folders and its tick are kept in the settings
// (kRomZipWindow... keys).
#include <QWidget>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zentrova {

struct ShellState;
struct WindowHost;
class ImageControl;
class PressableLabel;

class RomZipWindow : public QWidget {
  Q_OBJECT

 public:
  RomZipWindow(ShellState& shell, WindowHost& host);

  void Load();
  void OnZipAll();
  void OnUnzipAll();
  void OnClose();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void OnBrowse(QLineEdit* box, int titleId);
  void OnToggleDelete();
  // True when both folder boxes hold a folder; else the empty one is named and focused.
  [[nodiscard]] bool FoldersGiven();
  std::string SourceText() const;
  std::string DestinationText() const;
  bool DeleteWhenDone() const;

  ShellState& shell_;
  WindowHost& host_;
  QLabel* explanationLabel_;
  QLabel* sourceLabel_;
  QLabel* destinationLabel_;
  QLineEdit* sourceText_;
  QLineEdit* destinationText_;
  QPushButton* sourceBrowseCommand_;
  QPushButton* destinationBrowseCommand_;
  ImageControl* deleteWhenDoneCheck_;
  PressableLabel* deleteWhenDoneLabel_;
  QPushButton* zipAllCommand_;
  QPushButton* unzipAllCommand_;
  QPushButton* closeCommand_;
};

}  // namespace zentrova
