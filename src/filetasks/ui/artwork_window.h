#pragma once
// The artwork window: on its first page the rom list is chosen (the database's
// roms, or the roms present in a rom folder) with the task; on its second page
// one image kind, its source and destination folders, and the task runs: the
// listed roms' images copied or moved (also out of the kind's zip packs), or the
// images of roms that are not listed sent to the trash after the user agreed to
// their count. Each kind's folders are kept by kind number
// (kArtworkWindowSourceFolder and kArtworkWindowDestinationFolder).
#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "shell/ui/path_dialogs.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zentrova {

struct ShellState;
struct WindowHost;
class GameDatabase;
class ImageControl;
class PressableLabel;

class ArtworkWindow : public QWidget {
  Q_OBJECT

 public:
  ArtworkWindow(ShellState& shell, WindowHost& host, GameDatabase& database);

  void Load();
  // Page 0: prepares the copy/move task (0) or the delete task (1).
  void OnPrepareTask(int task);
  // Page 1: runs the prepared task.
  void OnRunTask();
  void OnBack();
  void OnClose();

  int CurrentPage() const { return page_; }
  const std::vector<std::string>& RomList() const { return romList_; }
  // The folder dialog (tests answer it without a screen).
  PathDialogs dialogs = PathDialogs::System();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void ShowImagePage(int page);
  void OnKindChosen();
  void OnBrowse(bool source);
  bool LoadRomListFromFolder();
  // False when the database is empty: the user has been told already.
  [[nodiscard]] bool LoadDatabaseRomList();
  void CopyMoveImages();
  void DeleteUnneededImages();
  // True when a kind is chosen and the source (and `withDestination`, the
  // destination) names an existing folder; else a warning names what is missing
  // and the focus goes there.
  [[nodiscard]] bool TaskFieldsReady(bool withDestination);
  int Kind() const;

  ShellState& shell_;
  WindowHost& host_;
  GameDatabase& database_;
  std::array<std::string, 6> sourceFolders_;
  std::array<std::string, 6> destFolders_;
  std::vector<std::string> romList_;
  int imageTask_ = 0;
  int page_ = 0;

  QWidget* choicePage_;
  QWidget* taskPage_;
  QLabel* explanationLabel_;
  ImageControl* useFolderCheck_;
  PressableLabel* useFolderLabel_;
  QPushButton* copyMoveCommand_;
  QPushButton* deleteUnneededCommand_;
  QPushButton* closeCommand_;
  QLabel* kindLabel_;
  QComboBox* kindCombo_;
  QLabel* sourceLabel_;
  QLineEdit* sourceText_;
  QPushButton* sourceBrowseCommand_;
  QLabel* destinationLabel_;
  QLineEdit* destinationText_;
  QPushButton* destinationBrowseCommand_;
  ImageControl* fromPacksCheck_;
  PressableLabel* fromPacksLabel_;
  ImageControl* moveCheck_;
  PressableLabel* moveLabel_;
  QLabel* summaryLabel_;
  QPushButton* taskCommand_;
  QPushButton* backCommand_;
};

}  // namespace zentrova
