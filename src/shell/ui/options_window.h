#pragma once
// The options window: the language, the MAME executable, the rom folder, the data
// files and artwork folders (written to the settings only by Save), the online
// artwork templates and the search sites (edited in the shared site lists and
// written to the site-address file whenever the window closes). Save and Cancel
// show the menu panel again; the close box shows nothing.
#include <QWidget>
#include <array>

#include "shell/options_settings.h"
#include "shell/ui/path_dialogs.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zentrova {

struct ShellState;
struct WindowHost;
class SiteAddresses;
class ImageControl;

class OptionsWindow : public QWidget {
  Q_OBJECT

 public:
  // `main` and `sites` outlive the window; `dialogs` answer its dialogs.
  OptionsWindow(ShellState& shell, WindowHost& host, SiteAddresses& sites, PathDialogs dialogs = PathDialogs::System());

  void Form_Load();

  void Combo2_Click();
  void Combo3_Click();
  void Combo4_Click();
  void Combo5_Click();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void SaveOptions();
  void Command6_Click();
  void AddSearchSite();
  void Text3_Change();
  void Text4_Change();
  void Text5_LostFocus();
  void Text6_LostFocus();

  const OptionsPaths& Edits() const { return edits_; }

  QLabel* Label1;
  QComboBox* Combo1;
  std::array<QLabel*, 6> Label2;
  QLineEdit* Text1;
  QLineEdit* Text2;
  QLineEdit* Text3;
  QLineEdit* Text4;
  QLineEdit* Text5;
  QLineEdit* Text6;
  QComboBox* Combo2;
  QComboBox* Combo3;
  QComboBox* Combo4;
  QComboBox* Combo5;
  QPushButton* Command1;
  QPushButton* Command2;
  QPushButton* Command3;
  QPushButton* Command4;
  QPushButton* Command5;
  QPushButton* Command6;
  QPushButton* Command7;
  ImageControl* Image1;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Closes the window and shows the menu panel.
  void CloseToPanel();

  ShellState& shell_;
  WindowHost& host_;
  SiteAddresses& sites_;
  PathDialogs dialogs_;
  OptionsPaths edits_;
};

}  // namespace zentrova
