// The checker itself, on small windows that have one fault each or none.
#include "ui/layout_faults.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <type_traits>

#include "shell/ui/ui_test_support.h"

namespace zentrova::testing {
namespace {

// Creates a control of type T under `parent`, names it and places it in the parent's coordinates;
// the text is set only for types other than a plain QWidget, which has no setText, so panels can
// be built with the same helper.
template <class T>
T* Place(QWidget* parent, const char* name, QRect place, const QString& text = {}) {
  auto* control = new T(parent);
  control->setObjectName(name);
  control->setGeometry(place);
  if constexpr (!std::is_same_v<T, QWidget>) control->setText(text);
  return control;
}

// Each case builds one window and expects either no fault at all or exactly one fault whose line
// contains the case's fragment, so a checker that reports too much fails as surely as one that
// misses.
TEST(LayoutFaults, FindsEachKindOfFaultAndOnlyThose) {
  App();
  struct Case {
    const char* what;
    std::function<void(QWidget& window)> build;
    QString fault;  // a part of the one fault expected; empty for none
  } cases[] = {
      {"controls side by side",
       [](QWidget& w) {
         // The label covers x 10 to 109 and the box starts at 120, a gap of ten pixels, so nothing
         // overlaps.
         Place<QLabel>(&w, "caption", {10, 10, 100, 24}, "Folder :");
         Place<QLineEdit>(&w, "box", {120, 10, 200, 24});
       },
       {}},
      {"a label over a box",
       [](QWidget& w) {
         Place<QLabel>(&w, "caption", {10, 10, 100, 24}, "Folder :");
         // Moving the box to x 100 makes it share x 100 to 109 with the label, ten pixels of
         // overlap.
         Place<QLineEdit>(&w, "box", {100, 10, 200, 24});
       },
       "caption and box overlap"},
      {"a hidden control over another",
       [](QWidget& w) {
         Place<QLineEdit>(&w, "box", {100, 10, 200, 24});
         // The label overlaps the box by more than in the case above, but it is hidden, so it must
         // not count.
         Place<QLabel>(&w, "caption", {10, 10, 150, 24}, "Folder :")->hide();
       },
       {}},
      {"a caption over its shadow",
       [](QWidget& w) {
         // Two labels with the same text, one a pixel off the other, overlap almost wholly; the
         // case expects no fault for this pair.
         Place<QLabel>(&w, "shadow", {11, 11, 100, 24}, "Search");
         Place<QLabel>(&w, "caption", {10, 10, 100, 24}, "Search");
       },
       {}},
      {"controls on two panels apart",
       [](QWidget& w) {
         // The two panels touch at x 200 without sharing a pixel (the left one ends at 199), and
         // their controls sit at the same local place but at x 10 and 210 in the window.
         auto* left = Place<QWidget>(&w, "left", {0, 0, 200, 100});
         auto* right = Place<QWidget>(&w, "right", {200, 0, 200, 100});
         Place<QLineEdit>(left, "first", {10, 10, 180, 24});
         Place<QLineEdit>(right, "second", {10, 10, 180, 24});
       },
       {}},
      {"a cut label",
       [](QWidget& w) {
         // Thirty pixels are far narrower than this caption in any usual font.
         Place<QLabel>(&w, "caption", {10, 10, 30, 24}, "Destination folder :");
       },
       "label caption"},
      {"a label lower than its text",
       [](QWidget& w) {
         Place<QLabel>(&w, "caption", {10, 10, 200, 6}, "Folder");
       },
       "label caption"},
      {"a wrapped label with more lines than room",
       [](QWidget& w) {
         // At 120 pixels wide the words take more lines than 20 pixels of height hold.
         auto* label = Place<QLabel>(&w, "caption", {10, 10, 120, 20}, "Put your pictures into the folder of titles");
         label->setWordWrap(true);
       },
       "label caption"},
      {"a wrapped label with a word wider than it",
       [](QWidget& w) {
         // The path has no break inside it, so wrapping cannot bring it under 120 pixels.
         auto* label = Place<QLabel>(&w, "caption", {10, 10, 120, 80}, "In /home/someone/games/arcade/mame/roms");
         label->setWordWrap(true);
       },
       "label caption"},
      {"a wrapped label with room for its lines",
       [](QWidget& w) {
         auto* label = Place<QLabel>(&w, "caption", {10, 10, 200, 80}, "Put your pictures into the folder of titles");
         label->setWordWrap(true);
       },
       {}},
      {"a cut button",
       [](QWidget& w) {
         // The doubled ampersand shows one ampersand instead of marking a shortcut key; the fault
         // names the kind "button" and then the object name.
         Place<QPushButton>(&w, "button", {10, 10, 40, 28}, "Download && Unzip");
       },
       "button button"},
      {"a cut check box",
       [](QWidget& w) {
         // A check box is reported with the word "button" too, before its name.
         Place<QCheckBox>(&w, "tick", {10, 10, 40, 24}, "Show only missing");
       },
       "button tick"},
      {"a control past the edge",
       [](QWidget& w) {
         // The box spans x 300 to 499 in a window 400 wide.
         Place<QLineEdit>(&w, "box", {300, 10, 200, 24});
       },
       "box runs past the edge"},
      {"a window larger than the desktop's room", [](QWidget& w) { w.resize(kWindowRoom + QSize(0, 1)); },
       "larger than the room"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh window for each case, sized 400x100 before `build` runs, so a case that resizes it
    // wins.
    QWidget window;
    window.setObjectName("window");
    window.resize(400, 100);
    c.build(window);
    // Shown before the check, because the checker skips controls that are not visible.
    window.show();
    QStringList faults = LayoutFaults(window);
    if (c.fault.isEmpty()) {
      EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    } else {
      // ASSERT ends the whole test here, so the cases after a wrong count are not run.
      ASSERT_EQ(faults.size(), 1) << faults.join("\n").toStdString();
      EXPECT_TRUE(faults[0].contains(c.fault)) << faults[0].toStdString();
    }
  }
}

}  // namespace
}  // namespace zentrova::testing
