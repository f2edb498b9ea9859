#pragma once
// The search window: up to sixteen criteria, the search over the game store in
// memory, the result list (one line per game: the rom in a fixed-width column,
// then the title) with its two sort orders and two quick pickers, and the actions
// on the found games. One instance per run: closing it only hides it and shows
// the menu panel again, unless the shell's AllowForm6Unload is set, when it saves
// its settings and goes for good. While one of its operations runs it is disabled
// and refuses to close.
//
// The window keeps the result lines as the bytes they were made of; the list
// shows them decoded.
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "search/search_request.h"
#include "shell/text_id.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStringListModel;

namespace zentrova {

struct ShellState;
class GameDatabase;
class GameDetailsReader;
class SiteAddresses;
struct WindowHost;
class ImageControl;
class PressableLabel;

// What the search window uses of the run; all of it outlives the window.
struct SearchWindowLinks {
  ShellState& shell;
  GameDatabase& database;
  SiteAddresses& sites;
  WindowHost& host;
};

class SearchWindow : public QWidget {
  Q_OBJECT

 public:
  explicit SearchWindow(const SearchWindowLinks& links);
  ~SearchWindow() override;

  // What the window asks the user through the desktop's dialogs; tests put their
  // own answers here. An empty answer means cancelled.
  struct Dialogs {
    std::function<std::string(std::string_view start, std::string_view title)> browseFolder;
    std::function<std::string(std::string_view fileName, bool save, std::string_view filter, std::string_view title)>
        fileDialog;
    // nullopt when cancelled.
    std::function<std::optional<std::string>(std::string_view prompt, std::string_view title, std::string_view answer)>
        inputBox;
  };
  Dialogs dialogs;
  // Fetches one address into one file (0 when done); the real download by default.
  std::function<int32_t(const std::string& url, const std::string& path)> downloader;
  // The HTML sheet of a rom, when that way of showing games is linked in; until
  // then the game sheet is shown whatever the HTML box holds.
  std::function<void(const std::string& rom, const std::string& skin, bool imagesOnline)> showHtmlSheet;

  // Loading: captions, settings, then the criteria lists under the progress window.
  void Form_Load();
  void FillCriteria();

  // The search with the criteria as the controls hold them.
  void Command1_Click();
  // 0 by rom, 1 by name.
  void SortResults(int index);
  void DrawSortRadios();
  void FillRomPickers();
  void Combo14_Click();
  void Combo15_Click();
  void Command10_Click();
  void Chk1_Click();
  void Chk2_Click();

  // Actions on the found games.
  void ShowSelectedRom();
  void ShowPicked(int picker);        // 14 or 15
  void Command11_Click();             // online search
  void Command12_Click();             // download the missing artwork
  void Image1_Click();                // list to the clipboard
  void Image2_Click();                // list to a text file
  void Image3_Click();                // front-end options
  void Command3_Click();              // delete
  void Command4_Click();              // move
  void Command5_Click();              // copy
  void Command6_Click();              // folder INI
  void RomList_Click(bool withdraw);  // "+" and "-"

  // The result lines as bytes, the rows selected (ascending) and the current row (-1: none).
  const std::vector<std::string>& Lines() const { return lines_; }
  std::vector<int> SelectedRows() const;
  int CurrentRow() const;
  // The rom of a result line, as every action reads it back.
  std::string RomOf(const std::string& line) const;
  // The sheets this window opened that are still open.
  std::vector<QWidget*> OpenSheets() const;

  QLineEdit* Text1;
  QComboBox *Combo1, *Combo2, *Combo3, *Combo4, *Combo5, *Combo6, *Combo7, *Combo8, *Combo9, *Combo10;
  QComboBox *Combo11, *Combo12, *Combo13, *Combo14, *Combo15, *Combo16, *Combo17, *Combo18, *Combo19, *Combo20;
  std::array<QLabel*, 16> Label1{};  // 14 is not used
  PressableLabel* Label2;
  QLabel* Label3;
  PressableLabel* Label4;
  QLabel* Label5;
  PressableLabel* Label6;
  PressableLabel* Label7;
  QLabel* LabelRom;
  QLabel* LabelSave;
  QLabel* LabelVersion;
  std::array<ImageControl*, 2> Radio{};
  ImageControl* Chk1;
  ImageControl* Chk2;
  ImageControl* Image1;
  ImageControl* Image2;
  ImageControl* Image3;
  QListView* List1;
  QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6, *Command7, *Command8;
  QPushButton *Command9, *Command10, *Command11, *Command12, *Command13, *Command14, *Command15, *Command16;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void ConnectControls();
  void Form_Unload();
  void SetLines(std::vector<std::string> lines);
  void SetActionButtons(bool enabled);
  // The lines acted on: the selected ones, or all when none is selected.
  std::vector<std::string> LinesActedOn() const;
  std::vector<std::string> RomsActedOn() const;
  std::string CurrentLine() const;
  std::string CountCaption(size_t count) const;
  SearchForm ReadForm() const;
  void OpenSheet(const std::string& rom);
  void ShowRomFileFailures(const std::vector<std::string>& failures, std::string_view refused);
  void CopyOrMove(bool move);
  QString Text(TextId id) const;
  bool Busy() const;
  // The details of the games shown, read from the places the settings name now.
  GameDetailsReader& Details();

  ShellState& shell_;
  GameDatabase& database_;
  SiteAddresses& sites_;
  WindowHost& host_;
  std::vector<std::string> lines_;
  QStringListModel* model_;
  bool pickersFilled_ = false;
  int busy_ = 0;
  std::vector<QPointer<QWidget>> sheets_;
  std::unique_ptr<GameDetailsReader> details_;
};

}  // namespace zentrova
