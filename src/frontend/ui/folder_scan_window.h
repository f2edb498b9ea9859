#pragma once
// The folder-scan window: a front-end list INI made from the sub-folders or the
// files of one folder (folder_scan_list.h). Its choices are kept in the settings
// (kFolderScanWindow... keys) when it closes. The stored keys of the two add-text
// options are crossed against their meaning; settings_keys.h tells which is which.
#include <QWidget>
#include <string>

#include "frontend/folder_scan_list.h"
#include "frontend/ui/front_end_links.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zentrova {

class FolderScanWindow : public QWidget {
  Q_OBJECT

 public:
  explicit FolderScanWindow(const FrontEndLinks& links);

  void Load();
  void OnBrowse();
  void OnScan();

  // The scan as the controls ask for it.
  FolderScanRequest Request() const;

  FrontEndDialogs& dialogs() { return links_.dialogs; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void LoadScanSettings();
  void SaveScanSettings();

  FrontEndLinks links_;
  QLabel* introLabel_ = nullptr;
  QLabel* folderLabel_ = nullptr;
  QLabel* searchLabel_ = nullptr;
  QLineEdit* folderEdit_ = nullptr;
  QPushButton* browseButton_ = nullptr;
  QRadioButton* subfoldersRadio_ = nullptr;
  QRadioButton* filesRadio_ = nullptr;
  QLineEdit* extensionEdit_ = nullptr;
  QCheckBox* removeExtensionBox_ = nullptr;
  QCheckBox* addAfterBox_ = nullptr;
  QLineEdit* afterEdit_ = nullptr;
  QCheckBox* addBeforeBox_ = nullptr;
  QLineEdit* beforeEdit_ = nullptr;
  QPushButton* scanButton_ = nullptr;
};

}  // namespace zentrova
