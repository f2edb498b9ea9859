/*
 * Tests LongOperation, which for its lifetime shows the ProgressWindow, disables and guards the
 * window that started it, and hands out the progress counters through progress(). The progress
 * window redraws on OnTick from ProgressValue and ProgressMax, and asks for confirmation on Cancel
 * or on its close box. It stores its place in the settings when it goes. Running and
 * ProgressWindow::Loaded report whether an operation is underway.
 */
#include "shell/ui/long_operation.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <thread>

#include "settings/settings_keys.h"
#include "shell/ui/image_control.h"
#include "shell/ui/message_box.h"
#include "shell/ui/picture_holder.h"
#include "shell/ui/progress_window.h"
#include "shell/ui/window_host.h"
#include "ui_test_support.h"

namespace zentrova {
namespace {

using testing::ShellFixture;

// The frame on show is kept in the image's "frame" property.
int ShownFrame(const ProgressWindow& form) { return form.findChild<QLabel*>("Image2")->property("frame").toInt(); }
QPushButton* CancelButton(const ProgressWindow& form) { return form.findChild<QPushButton*>("Command1"); }

TEST(LongOperation, DisablesItsWindowWhichRefusesToCloseUntilTheEnd) {
  ShellFixture f;
  QWidget frame;  // the program's main window
  // Made the program's main window so the progress window takes it as parent. It is reset to null
  // at the end because `frame` is local.
  SetProgramMainWindow(&frame);
  QWidget owner;
  owner.show();
  {
    LongOperation operation(*f.shell, &owner, f.shell->texts(TextId::CreateNotesTxtFile), 10);
    EXPECT_TRUE(LongOperation::Running());
    ASSERT_NE(ProgressWindow::Loaded(), nullptr);
    EXPECT_EQ(ProgressWindow::Loaded()->findChild<QLabel*>("Label1")->text(), "Create Notes.txt file");
    EXPECT_EQ(ProgressWindow::Loaded()->windowTitle(), "Working...");
    EXPECT_EQ(CancelButton(*ProgressWindow::Loaded())->text(), "Cancel");
    // Owned by the main window, so the window manager keeps it above the frame,
    // and a question asked during the operation comes above it.
    EXPECT_TRUE(ProgressWindow::Loaded()->isWindow());
    EXPECT_EQ(ProgressWindow::Loaded()->parentWidget(), &frame);
    EXPECT_FALSE(ProgressWindow::Loaded()->windowFlags() & Qt::WindowStaysOnTopHint);
    // While the operation lives, the owner is disabled and its close() is refused, so it stays
    // visible.
    EXPECT_FALSE(owner.isEnabled());
    EXPECT_FALSE(owner.close());
    EXPECT_TRUE(owner.isVisible());
    EXPECT_EQ(operation.progress().ProgressMax, 10);
  }
  ShellFixture::Settle();
  EXPECT_FALSE(LongOperation::Running());
  EXPECT_EQ(ProgressWindow::Loaded(), nullptr);
  EXPECT_TRUE(owner.isEnabled());
  EXPECT_TRUE(owner.close());
  SetProgramMainWindow(nullptr);
}

TEST(ProgressWindow, FramesFollowThePositionAndTheSpinnerTurns) {
  ShellFixture f;
  PictureHolder holder;
  LongOperation operation(*f.shell, nullptr, "work");
  ProgressWindow& form = *ProgressWindow::Loaded();
  struct Case {
    int64_t value, max;
    int frame;
    const char* title;
  } ticks[] = {
      {40, 0, 0, "-Working..."},   // no maximum: the empty frame while the spinner turns
      {0, 50, 0, "\\Working..."},  // 0 % counts as 1 %
      {25, 50, 10, "|Working..."},
      {30000000, 60000000, 10, "/Working..."},  // byte counts of large files
      {2147483647, 2147483647, 20, "-Working..."},
      {21474837, 2147483647, 0, "\\Working..."},
      {80, 50, 20, "|Working..."},  // past the maximum
      {int64_t(1) << 40, int64_t(1) << 41, 10, "/Working..."},
  };
  EXPECT_EQ(ShownFrame(form), 0);
  for (const auto& t : ticks) {
    operation.progress().ProgressValue = t.value;
    operation.progress().ProgressMax = t.max;
    form.OnTick();
    EXPECT_EQ(ShownFrame(form), t.frame) << t.value << "/" << t.max;
    EXPECT_EQ(form.windowTitle(), t.title) << t.value << "/" << t.max;
  }
  auto* timer = form.findChild<QTimer*>("Timer1");
  ASSERT_NE(timer, nullptr);
  // The spinner's timer ticks every 1500 ms and keeps running while the window is up.
  EXPECT_EQ(timer->interval(), 1500);
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(f.shell->errors.ErrorCount(), 0);
}

// A test operation of many items: the user asks to cancel at item `clickAt`, and
// answers the confirmation with `answer`.
struct CancelRun {
  int clickAt;
  MsgAnswer answer;
  int items = 400;
  int answeredAt = -1;
  int stoppedAt = -1;
  bool cancelledAfter = false;

  void Run(ShellState& shell) {
    MessageBoxAnswerer answers([&](const MessageRequest& request) {
      EXPECT_EQ(request.text, "Do you confirm canceling ?");
      EXPECT_EQ(request.title, "Canceling");
      EXPECT_EQ(request.buttons, MsgButtons::YesNo);
      // Records the item being worked on when the confirmation is asked, to compare with where the
      // loop stopped.
      answeredAt = current;
      return answer;
    });
    {
      LongOperation operation(shell, nullptr, "test", items);
      for (current = 0; current < items; ++current) {
        if (current == clickAt) {
          QPushButton* cancel = CancelButton(*ProgressWindow::Loaded());
          // The click is queued, so it waits for the event loop and the question comes at some
          // item at or after clickAt.
          QTimer::singleShot(0, cancel, &QPushButton::click);
        }
        // Spreads the 400 items over about 120 ms, so the queued click gets its turn before the
        // loop ends.
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        // Once Tick returns false, the loop stops at the current item without counting it.
        if (!operation.progress().Tick()) break;
      }
      stoppedAt = current;
    }
    // Read after the operation is gone, to see whether the flag outlives it.
    cancelledAfter = shell.progress.CancelRequested;
  }
  int current = 0;
};

TEST(ProgressWindow, AConfirmedCancelStopsAtTheNextItemAndNoGoesOn) {
  ShellFixture f;
  CancelRun yes{20, MsgAnswer::Yes};
  yes.Run(*f.shell);
  ASSERT_GE(yes.answeredAt, 20) << "the click is handled in a turn of the event loop";
  EXPECT_EQ(yes.stoppedAt, yes.answeredAt) << "the item during whose turn Cancel was confirmed is the last";
  EXPECT_TRUE(yes.cancelledAfter) << "the flag stays set until the next operation";

  CancelRun no{20, MsgAnswer::No};
  no.Run(*f.shell);
  EXPECT_GE(no.answeredAt, 20);
  EXPECT_EQ(no.stoppedAt, no.items);
  EXPECT_FALSE(no.cancelledAfter) << "the next operation cleared the flag and No left it";
}

TEST(ProgressWindow, TheCloseBoxOnlyOffersToCancel) {
  ShellFixture f;
  int asked = 0;
  MessageBoxAnswerer answers([&](const MessageRequest&) {
    ++asked;
    return MsgAnswer::Yes;
  });
  LongOperation operation(*f.shell, nullptr, "work");
  // The close box does not close the window; it asks, and the Yes answer marks the operation
  // cancelled while the window stays.
  EXPECT_FALSE(ProgressWindow::Loaded()->close());
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(operation.Cancelled());
  EXPECT_NE(ProgressWindow::Loaded(), nullptr);
}

TEST(ProgressWindow, KeepsItsPlaceAndStaysOnTheScreen) {
  ShellFixture f;
  {
    LongOperation operation(*f.shell, nullptr, "work");
    ProgressWindow::Loaded()->move(30, 40);
  }
  // The settings hold the place in units of 15 per pixel, so the move to 30, 40 is stored as 450
  // and 600.
  EXPECT_EQ(f.Setting(settings_keys::kProgressWindowLeft), "450");
  EXPECT_EQ(f.Setting(settings_keys::kProgressWindowTop), "600");

  const int screenWidth = testing::App().primaryScreen()->geometry().width();
  // A left edge 200 pixels past the screen's right, in the same units, must bring the window back
  // so its right edge meets the screen's.
  f.shell->settings.WriteSetting(settings_keys::kProgressWindowLeft, (screenWidth + 200) * 15);
  LongOperation operation(*f.shell, nullptr, "work");
  ProgressWindow& form = *ProgressWindow::Loaded();
  EXPECT_EQ(form.x() + form.width(), screenWidth);
  // The stored top, 600 / 15 = 40, is in view and kept.
  EXPECT_EQ(form.y(), 40);
  ProgressWindow::Unload();
  ShellFixture::Settle();
  EXPECT_EQ(f.Setting(settings_keys::kProgressWindowLeft), std::to_string((screenWidth + 200) * 15))
      << "left where it opened, the window keeps the place the settings hold";
}

}  // namespace
}  // namespace zentrova
