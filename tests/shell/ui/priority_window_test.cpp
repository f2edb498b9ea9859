/*
 * Tests the priority window: three levels, each with a radio picture and a pressable caption. A
 * PriorityControl whose nice value may only rise stands for the system. The tests check captions
 * and the selected level in each language, clicks that apply a level, a refused change that is
 * told, logged and undone, and the menu opening a single window.
 */
#include "shell/ui/priority_window.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <QLabel>

#include "app/main_window.h"
#include "settings/window_names.h"
#include "shell/process_priority.h"
#include "shell/ui/image_control.h"
#include "shell/ui/message_box.h"
#include "ui_test_support.h"

namespace zentrova {
namespace {

using testing::ShellFixture;

// A process that may lower its priority but not raise it again.
class NoRaisePriority : public PriorityControl {
 public:
  // Starts at 0; SetNice refuses any value below the current one with EACCES and otherwise keeps
  // it, so both reads return the last accepted value.
  int nice = 0;
  int ThreadNice() override { return nice; }
  int ProcessNice() override { return nice; }
  platform::PlatformResult SetNice(int value) override {
    if (value < nice) return platform::KindFailure(platform::FailureKind::Said, {}, EACCES);
    nice = value;
    return {};
  }
};

using testing::Child;

// Finds the level-th child of the given base name, the picture "Radio" or the caption "RadioTxt".
ImageControl* LevelPicture(const PriorityWindow& form, int level) { return Child<ImageControl>(form, "Radio", level); }
PressableLabel* LevelCaption(const PriorityWindow& form, int level) {
  return Child<PressableLabel>(form, "RadioTxt", level);
}

// One mark per level, "1" checked and "-" not, so "-1-" means the middle level is selected.
QString Selected(const PriorityWindow& form) {
  QString marks;
  for (int level = 0; level < PriorityWindow::kLevelCount; ++level) {
    marks += LevelPicture(form, level)->IsChecked() ? "1" : "-";
  }
  return marks;
}

TEST(PriorityWindow, ShowsTheLevelInForceWithTheTextsOfTheLanguage) {
  struct Case {
    UiLanguage language;
    PriorityLevel level;
    QString selected;
    QStringList captions;
  } cases[] = {
      {UiLanguage::English, PriorityLevel::Normal, "-1-", {"Idle", "Default", "High"}},
      {UiLanguage::French, PriorityLevel::High, "--1", {"Basse", "Normale", "Haute"}},
  };
  for (const auto& c : cases) {
    ShellFixture f(c.language);
    f.shell->priority = c.level;
    NoRaisePriority system;
    // No parent; the window asks `system` rather than the real process.
    PriorityWindow form(*f.shell, nullptr, &system);
    form.Load();
    EXPECT_EQ(form.windowTitle(), "Priority");
    EXPECT_EQ(Selected(form), c.selected);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(LevelCaption(form, i)->text(), c.captions[i]);
    EXPECT_TRUE(Child<QLabel>(form, "Label1")
                    ->text()
                    .startsWith(c.language == UiLanguage::English ? "You can define" : "Vous pouvez"));
    EXPECT_EQ(system.nice, 0) << "opening applies nothing";
  }
}

// The refusal is told in the interface's language, the system's reason included.
TEST(PriorityWindow, AClickAppliesTheLevelAndARefusedOneIsToldAndUndone) {
  const struct {
    UiLanguage language;
    QString reason;
    QString kept;
  } cases[] = {
      {UiLanguage::English, "changed: Permission denied\n", "\"Idle\""},
      {UiLanguage::French, "changée : Permission non accordée\n", "\"Basse\""},
  };
  for (const auto& c : cases) {
    ShellFixture f(c.language);
    NoRaisePriority system;
    PriorityWindow form(*f.shell, nullptr, &system);
    form.Load();
    MessageBoxAnswerer answers([](const MessageRequest&) { return MsgAnswer::Ok; });

    // Choosing Idle raises nice from 0 to 19, which is allowed, and shows no box.
    LevelCaption(form, 0)->clicked();
    EXPECT_EQ(f.shell->priority, PriorityLevel::Idle);
    EXPECT_EQ(system.nice, 19);
    EXPECT_EQ(Selected(form), "1--");
    EXPECT_TRUE(answers.asked().empty());

    // High would need a nice below 19, which is refused: the level stays Idle, the selection snaps
    // back, and one box gives the system's reason and the kept level's quoted caption.
    LevelPicture(form, 2)->clicked();
    EXPECT_EQ(f.shell->priority, PriorityLevel::Idle) << "the level in force stays";
    EXPECT_EQ(system.nice, 19);
    EXPECT_EQ(Selected(form), "1--") << "the window shows the level in force again";
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_TRUE(answers.asked()[0].text.contains(c.reason)) << answers.asked()[0].text.toStdString();
    EXPECT_TRUE(answers.asked()[0].text.contains(c.kept)) << answers.asked()[0].text.toStdString();

    // Both attempts are logged; the refused one is followed by the nice value still in force, and
    // the refusal counts no run-time error.
    std::string log = f.dir.Read("Zentrova.log.txt");
    EXPECT_NE(log.find("PRIORITY=0\r\n"), std::string::npos);
    EXPECT_NE(log.find("PRIORITY=2\r\nNew Thread Priority: 19\r\n"), std::string::npos);
    EXPECT_EQ(f.shell->errors.ErrorCount(), 0);
  }
}

}  // namespace
}  // namespace zentrova

namespace zentrova {
namespace {

// Triggering the menu twice still leaves one loaded window, shown and marked on the level set
// beforehand.
TEST(PriorityWindow, TheMenuOpensOneWindowShowingTheLastLevelPicked) {
  testing::ShellFixture f;
  MainWindow main(*f.shell);
  main.show();
  f.shell->priority = PriorityLevel::High;
  main.findChild<QAction*>("MnuPriority")->trigger();
  main.findChild<QAction*>("MnuPriority")->trigger();
  auto* form = qobject_cast<PriorityWindow*>(main.windows().Loaded(given_names::kPriorityWindow));
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(Selected(*form), "--1");
  // Closes the windows and lets their deletion run before the fixture goes.
  main.windows().CloseAll();
  testing::ShellFixture::Settle();
}

}  // namespace
}  // namespace zentrova
