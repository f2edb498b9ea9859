#pragma once
// The database window: six pages, of which one shows at a time. Page 0 is a menu
// of five picture buttons (mouse and keyboard); page 1 creates and updates the
// database; page 2 downloads the data files; pages 3 and 4 tell where MAME, the
// data files and the roms are; page 5 runs a selective update. Closing it from
// any page saves the paths, the download addresses and its place, and shows the
// menu panel again. While one of its operations runs it is disabled and refuses
// to close, so nothing is started twice or destroyed underneath the operation.
#include <QWidget>
#include <array>
#include <string>

#include "maintenance/data_file_slots.h"
#include "maintenance/ui/maintenance_links.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zentrova {

class ImageControl;
class PressableLabel;

class DatabaseWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kPageCount = 6;
  static constexpr int kMenuItems = 5;
  static constexpr int kDownloadRows = 11;
  // Every page fills the window.
  static constexpr int kWidth = 600;
  static constexpr int kHeight = 450;

  explicit DatabaseWindow(const MaintenanceLinks& links);

  void Form_Load();
  // Runs on every page (the window previews the keys of its controls); true when
  // the key was used up by a menu item.
  bool Form_KeyDown(int key);

  void ShowPage(int page);
  int CurrentPage() const { return page_; }
  void ShowUpdateButtons(bool show);
  void MenuChoose(int index);
  void MenuButtonDown(int index);
  void MenuButtonUp(int index);

  // Update page.
  void Command11_Click(int index);
  // Download page.
  void Command6_Click();
  void Command7_Click();
  void Command8_Click(int index);
  // Paths pages.
  void Command1_Click(int index);
  void Combo1_Click();
  void Text1_LostFocus(int index);
  void SavePaths();
  // Selective page.
  void Command9_Click();

  // The menu item highlighted from the keyboard, -1 when none.
  int MenuKeyIndex = -1;
  // Slots 1..17 (0 unused) as the paths pages hold them.
  std::array<std::string, kDataFileSlotCount + 1> DataFilePaths;

  std::array<QFrame*, kPageCount> Frame1;
  // Page 0.
  std::array<ImageControl*, kMenuItems> Image2;
  std::array<PressableLabel*, 2 * kMenuItems> Label6;  // 5..9: shadows of 0..4
  ImageControl* JauneUp;
  ImageControl* JauneDn;
  ImageControl* BlancUp;
  ImageControl* BlancDn;
  // Page 1.
  std::array<QPushButton*, kMenuItems> Command11;
  QLabel* Label3;
  // Page 2.
  std::array<ImageControl*, kDownloadRows> Chk1;
  std::array<PressableLabel*, kDownloadRows> Chk1Txt;
  std::array<QLineEdit*, kDownloadRows> Text2;
  std::array<QPushButton*, kDownloadRows> Command8;
  QPushButton* Command6;
  QPushButton* Command7;
  QLabel* Label7;
  // Pages 2 to 4: 0..5 page 3, 6..12 and 14 page 4, 13 page 2.
  std::array<QLabel*, 15> Label1;
  // Pages 3 and 4.
  std::array<QLineEdit*, 12> Text1;
  std::array<QPushButton*, 12> Command1;
  QLabel* Label2;
  QPushButton* Command3;
  QPushButton* Command2;
  QComboBox* Combo1;
  QPushButton* Command5;
  QPushButton* Command4;
  // Page 5.
  QListWidget* List1;
  QLabel* Label4;
  QLabel* Label5;
  QPushButton* Command9;
  QPushButton* Command10;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenuPage();
  void BuildUpdatePage();
  void BuildDownloadPage();
  void BuildPathsPages();
  void BuildSelectivePage();
  QPushButton* Button(QWidget* page, const char* name, const QRect& place);
  QLabel* Text(QWidget* page, const char* name, const QRect& place, bool wrap = false);

  void SetCaptions();
  void FillPaths();
  void FillDownloadRows();
  void SetMenuColour(int index, bool highlighted);
  // The files of the MameInfo row's self-extracting program, taken out as from an archive.
  void OfferSelfExtractor(const std::string& program, std::string& report);
  // Closes the search window so that it is built anew from the changed records.
  void UnloadSearchWindow();

  MaintenanceLinks links_;
  int page_ = 0;
};

}  // namespace zentrova
