/*
 * Tests how ToolWindows hosts windows. A plain tool window, registered or passed to ShowOther,
 * opens in a QMdiSubWindow of the workspace given to HostIn, moved and shrunk into view, while a
 * QDialog stays a top-level window. WindowFrame gives the sub-window of a hosted window and the
 * window itself otherwise. The fixture builds a 1000 by 700 main window around the workspace, and
 * after each test closes every window and settles.
 */
#include "shell/ui/hosted_window.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "settings/window_names.h"
#include "shell/ui/tool_windows.h"
#include "shell/ui/ui_test_support.h"
#include "shell/ui/window_placement.h"

namespace zentrova {
namespace {

using testing::ShellFixture;

// A rectangle given to a placement, and where the window should go.
struct PlacementCase {
  const char* what;
  QRect given;
  QRect placed;
};

TEST(PlaceInView, MovesAndShrinksIntoTheAvailableArea) {
  const QRect screen(0, 0, 1280, 800);
  const PlacementCase cases[] = {
      {"inside stays", {100, 50, 400, 300}, {100, 50, 400, 300}},
      {"title bar above the top", {200, -300, 600, 400}, {200, 0, 600, 400}},
      {"left of the screen", {-50, 100, 300, 200}, {0, 100, 300, 200}},
      {"past the right and bottom", {1200, 700, 300, 200}, {980, 600, 300, 200}},
      {"taller than the screen", {10, 100, 500, 1000}, {10, 0, 500, 800}},
      {"wider and taller", {-10, -10, 1600, 1000}, {0, 0, 1280, 800}},
  };
  // In screen coordinates, a window past an edge is moved back and one larger than the area is cut
  // to it. For example, 1200,700 sized 300 by 200 ends at 980 = 1280 - 300 and 600 = 800 - 200.
  for (const auto& c : cases) EXPECT_EQ(PlaceInView(c.given, screen), c.placed) << c.what;
  EXPECT_EQ(PlaceInView({300, 20, 100, 100}, QRect(50, 40, 400, 300)), QRect(300, 40, 100, 100))
      << "an area that does not start at the origin";
}

// A window that opens beside another: below it, else above, else to its right,
// else to its left, never over it while a side has the room.
TEST(PlaceBeside, TakesTheFirstSideWithRoomAndCoversNothing) {
  const QRect screen(0, 0, 1280, 800);
  const QSize frame(336, 86);
  // given: the window to keep clear.
  const PlacementCase cases[] = {
      {"in the middle: below it", {475, 341, 330, 148}, {471, 495, 336, 86}},
      {"near the bottom: above it", {475, 640, 330, 148}, {471, 548, 336, 86}},
      {"as tall as the screen: to its right", {100, 0, 330, 800}, {436, 356, 336, 86}},
      {"tall at the right edge: to its left", {900, 0, 380, 800}, {558, 356, 336, 86}},
      {"below it, moved into view sideways", {1100, 100, 330, 148}, {944, 254, 336, 86}},
      {"no side has room: below, moved into view", {0, 0, 1280, 800}, {471, 714, 336, 86}},
  };
  // Tracing the first case: below means top 341 + 148 + 6 = 495, and the left centers on
  // QRect::center, (475 + 804) / 2 = 639, minus 168 = 471. Near the bottom, below would end at
  // 880, past 800, so the window goes above at 640 - 6 - 86 = 548.
  for (const auto& c : cases) {
    const QRect placed = PlaceBeside(frame, c.given, screen, 6);
    EXPECT_EQ(placed, c.placed) << c.what;
    // Even the fallback, with the whole screen covered, must end on the screen: it goes below and
    // is pulled up to 800 - 86 = 714.
    EXPECT_TRUE(screen.contains(placed)) << c.what;
  }
}

// A tool window as the program's windows are: placed by its load, saving x()
// and y() as it closes, refusing to close while `busy`.
class PlacedWindow : public QWidget {
 public:
  PlacedWindow(QWidget* owner, QPoint place, QSize size) : QWidget(owner, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose);
    resize(size);
    move(place);
  }
  bool busy = false;
  // This value is shared by every PlacedWindow and every test. It holds the place of the last
  // window that accepted its close, read after Settle.
  static inline QPoint saved;

 protected:
  // Only an accepted close saves, so a busy window leaves `saved` as it was.
  void closeEvent(QCloseEvent* event) override {
    if (busy) {
      event->ignore();
      return;
    }
    saved = pos();
    event->accept();
  }
};

class HostedWindowTest : public ::testing::Test {
 protected:
  HostedWindowTest() {
    ShellFixture::Settle();
    workspace = new QMdiArea;
    frame.setCentralWidget(workspace);
    frame.resize(1000, 700);
    frame.show();
    windows.HostIn(workspace);
  }
  ~HostedWindowTest() override {
    windows.CloseAll();
    ShellFixture::Settle();
  }
  // Registers and opens a window whose load put it at `place`.
  PlacedWindow* Open(const char* name, QPoint place, QSize size = {300, 200}) {
    windows.Register(name, [this, place, size] { return new PlacedWindow(&frame, place, size); });
    return static_cast<PlacedWindow*>(windows.Show(name));
  }
  // The workspace's area in the coordinates its sub-windows use, which are relative to the
  // workspace.
  QRect Inside() const { return QRect(QPoint(0, 0), workspace->contentsRect().size()); }

  ShellFixture f;
  QMainWindow frame;
  QMdiArea* workspace;
  ToolWindows windows;
};

TEST_F(HostedWindowTest, AToolWindowOpensInsideTheWorkspaceWhollyInView) {
  struct Case {
    QPoint place;
    QSize size;
  } cases[] = {{{100, 80}, {300, 200}}, {{200, -300}, {300, 200}}, {{900, 650}, {300, 200}}, {{10, 10}, {400, 2000}}};
  for (const auto& c : cases) {
    PlacedWindow* window = Open(given_names::kRomZipWindow, c.place, c.size);
    ASSERT_NE(window, nullptr);
    QWidget* sub = WindowFrame(window);
    ASSERT_NE(sub, window) << "hosted in a sub-window";
    EXPECT_EQ(qobject_cast<QMdiSubWindow*>(sub)->mdiArea(), workspace);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(Inside().contains(sub->geometry())) << c.place.y() << " " << c.size.height();
    // The 20 by 40 margin beyond the window's size allows for the sub-window's frame. Only a place
    // that leaves it room is expected to be kept as given.
    if (Inside().contains(QRect(c.place, c.size + QSize(20, 40)))) {
      EXPECT_EQ(sub->pos(), c.place) << "a place in view is kept";
    }
    window->close();
    ShellFixture::Settle();
    EXPECT_TRUE(workspace->subWindowList().isEmpty()) << "the sub-window went with its window";
  }
}

TEST_F(HostedWindowTest, AWindowThatCannotShrinkKeepsItsTitleBarInView) {
  windows.Register(given_names::kListWindow, [this] {
    auto* window = new PlacedWindow(&frame, {100, 300}, {300, 300});
    // A fixed height of 2000 cannot be shrunk into the workspace, so only the move remains: the
    // title bar goes to the top, at y 0.
    window->setFixedSize(300, 2000);
    return window;
  });
  QWidget* sub = WindowFrame(windows.Show(given_names::kListWindow));
  EXPECT_EQ(sub->pos(), QPoint(100, 0));
  EXPECT_GE(sub->height(), 2000);
}

TEST_F(HostedWindowTest, TheWindowSavesThePlaceAskedForUnlessTheUserMovedIt) {
  PlacedWindow* window = Open(given_names::kSearchWindow, {200, -300});
  window->close();
  ShellFixture::Settle();
  // The window was shown at y 0 to be in view, yet the place it was asked for is what gets saved.
  EXPECT_EQ(PlacedWindow::saved, QPoint(200, -300)) << "the settings keep what the user chose";

  window = Open(given_names::kSearchWindow, {200, -300});
  WindowFrame(window)->move(40, 30);
  window->busy = true;
  // A busy window refuses to close, and its sub-window stays where the user moved it.
  EXPECT_FALSE(window->close());
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(WindowFrame(window)->pos(), QPoint(40, 30));
  EXPECT_NE(window->pos(), QPoint(40, 30)) << "a refused close leaves the window inside its sub-window";
  window->busy = false;
  // Closing through the sub-window must still reach the window's closeEvent, and the window saves
  // the sub-window's place as its own.
  WindowFrame(window)->close();
  ShellFixture::Settle();
  EXPECT_EQ(PlacedWindow::saved, QPoint(40, 30)) << "where the user moved it, also through the sub-window's close";
  EXPECT_EQ(windows.Loaded(given_names::kSearchWindow), nullptr);
}

TEST_F(HostedWindowTest, HidingAndShowingTheWindowTakesItsSubWindowAlong) {
  PlacedWindow* window = Open(given_names::kSearchWindow, {50, 50});
  QWidget* sub = WindowFrame(window);
  window->hide();
  EXPECT_FALSE(sub->isVisible());
  EXPECT_EQ(windows.Show(given_names::kSearchWindow), window) << "the same window comes back";
  EXPECT_TRUE(sub->isVisible());
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(workspace->activeSubWindow(), sub);

  // The window is put near the corner of the 1000 by 700 frame, then the frame shrinks to 600 by
  // 400 while it is hidden, so Show must move it back into view.
  sub->move(700, 450);
  window->hide();
  frame.resize(600, 400);
  ShellFixture::Settle();
  windows.Show(given_names::kSearchWindow);
  EXPECT_TRUE(Inside().contains(sub->geometry())) << "shown again in a smaller workspace, wholly in view";
}

TEST_F(HostedWindowTest, WindowsMadeOutsideTheRegistryOpenInTheWorkspaceToo) {
  // The first window asks for y -40 and gets 0, as a registered window would.
  auto* first = static_cast<PlacedWindow*>(windows.ShowOther(new PlacedWindow(&frame, {20, -40}, {300, 200})));
  auto* second = static_cast<PlacedWindow*>(windows.ShowOther(new PlacedWindow(&frame, {60, 60}, {300, 200})));
  ASSERT_EQ(workspace->subWindowList().size(), 2);
  EXPECT_EQ(WindowFrame(first)->pos(), QPoint(20, 0));
  EXPECT_EQ(workspace->activeSubWindow(), WindowFrame(second)) << "the last one shown is in front";
  first->close();
  second->close();
  ShellFixture::Settle();
  EXPECT_TRUE(workspace->subWindowList().isEmpty());
}

TEST_F(HostedWindowTest, AfterABusySpellTheWindowItOpenedStaysInFrontElseTheBusyWindowComesBack) {
  PlacedWindow* behind = Open(given_names::kSearchWindow, {0, 0}, {500, 400});
  PlacedWindow* working = Open(given_names::kRomZipWindow, {60, 60});
  ASSERT_EQ(workspace->activeSubWindow(), WindowFrame(working));
  struct Case {
    const char* what;
    bool opensASheet;
  } cases[] = {{"nothing opened: the busy window is put back in front", false},
               {"a sheet opened meanwhile keeps the front", true}};
  for (const auto& c : cases) {
    // Disabling `working` stands for a busy spell. Meanwhile another sub-window is made active,
    // and re-enabling decides which one comes to the front.
    working->setEnabled(false);
    workspace->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(WindowFrame(behind)));
    QWidget* sheet = c.opensASheet ? windows.ShowOther(new PlacedWindow(&frame, {100, 100}, {300, 200})) : nullptr;
    working->setEnabled(true);
    EXPECT_EQ(workspace->activeSubWindow(), WindowFrame(sheet ? sheet : working)) << c.what;
    if (sheet) sheet->close();
    ShellFixture::Settle();
    // Restores the state both cases start from.
    workspace->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(WindowFrame(working)));
  }
}

TEST_F(HostedWindowTest, DialogsStayOnTheDesktopOwnedByTheirParent) {
  windows.Register(given_names::kAboutDialog, [this] {
    auto* dialog = new QDialog(&frame);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    return dialog;
  });
  QWidget* dialog = windows.Show(given_names::kAboutDialog);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isWindow());
  EXPECT_EQ(WindowFrame(dialog), dialog);
  EXPECT_EQ(dialog->parentWidget(), &frame);
  EXPECT_TRUE(workspace->subWindowList().isEmpty());
}

}  // namespace
}  // namespace zentrova
