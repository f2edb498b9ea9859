/*
 * Tests the picture helpers: progress frames picked from a percentage and drawn into a bordered
 * trough, check and radio pictures that follow an ImageControl's state, check boxes kept in a
 * setting, and user pictures that PictureHolder loads from the DataFiles folder. Pictures are
 * compared through their cache keys or their pixels.
 */
#include "shell/ui/picture_controls.h"

#include <gtest/gtest.h>

#include "shell/ui/image_control.h"
#include "shell/ui/picture_holder.h"
#include "ui_test_support.h"

namespace zentrova {
namespace {

using testing::ShellFixture;

// The cases show a frame of percent / 5 limited to 0..20: 4 gives 0, 5 gives 1, 99 gives 19, and
// 250, -7 and INT32_MIN stay in range. The control shows the holder's picture for that frame.
TEST(PictureControls, ProgressFrameOfAPercentage) {
  // Makes sure an application exists before any picture is made.
  testing::App();
  PictureHolder holder;
  struct Case {
    int percent, frame;
  } cases[] = {{0, 0}, {4, 0}, {5, 1}, {50, 10}, {99, 19}, {100, 20}, {250, 20}, {-7, 0}, {INT32_MIN, 0}};
  ImageControl img;
  for (const auto& c : cases) {
    EXPECT_EQ(ProgressFrameIndex(c.percent), c.frame) << c.percent;
    SetProgressPicture(&img, c.percent);
    EXPECT_EQ(img.PictureKey(), holder.ProgressPicture(c.frame).cacheKey()) << c.percent;
  }
}

// Frame k fills the first k twentieths of the trough inside a one-pixel border.
TEST(PictureControls, ProgressFramesFillTwentiethsOfTheTrough) {
  testing::App();
  // The corner pixel of an empty frame is the border and a pixel on the middle row just inside it
  // is the trough, so any other colour on that row counts as filled.
  const QRgb border = DrawProgressFrame(0).pixel(0, 0);
  const QRgb trough = DrawProgressFrame(0).pixel(1, 8);
  EXPECT_NE(border, trough);
  for (int frame : {0, 1, 10, 19, 20}) {
    QImage image = DrawProgressFrame(frame);
    ASSERT_EQ(image.size(), QSize(241, 17));
    int filled = 0;
    // Counts the 239 pixels inside the border on row 8; frame 10 must fill 239 * 10 / 20 = 119 of
    // them, by integer division.
    for (int x = 1; x < 240; ++x) filled += image.pixel(x, 8) != trough;
    EXPECT_EQ(filled, 239 * frame / 20) << frame;
    EXPECT_EQ(image.pixel(0, 8), border);
    EXPECT_EQ(image.pixel(240, 8), border);
  }
}

// Toggling a check box flips both its state and its picture. Toggling a radio clears its state but
// leaves the "on" picture, as the window redraws the whole group.
TEST(PictureControls, CheckAndRadioFollowTheirState) {
  testing::App();
  PictureHolder holder;
  ImageControl box, radio;
  EXPECT_EQ(box.Check(), PictureCheck::Unchecked);
  for (PictureCheck before : {PictureCheck::Checked, PictureCheck::Unchecked}) {
    const bool checked = before == PictureCheck::Checked;
    box.SetCheck(before);
    SetCheckPicture(&box, false);
    EXPECT_EQ(box.PictureKey(), holder.CheckPicture(checked).cacheKey()) << checked;
    ToggleCheck(&box, false);
    EXPECT_EQ(box.IsChecked(), !checked);
    EXPECT_EQ(box.PictureKey(), holder.CheckPicture(!checked).cacheKey()) << checked;
  }
  radio.SetCheck(PictureCheck::Checked);
  SetCheckPicture(&radio, true);
  EXPECT_EQ(radio.PictureKey(), holder.RadioPicture(true).cacheKey());
  ToggleCheck(&radio, true);
  EXPECT_EQ(radio.Check(), PictureCheck::Unchecked);
  EXPECT_EQ(radio.PictureKey(), holder.RadioPicture(true).cacheKey()) << "the window redraws the group";
}

// A box kept in a setting writes back the text it read, whatever it was, until
// the user changes it; from then on "1" or "".
TEST(PictureControls, ABoxFromASettingGivesItsTextBackUntilChanged) {
  testing::App();
  struct Case {
    const char* stored;
    bool checked;
    const char* afterToggle;
    const char* afterTwoToggles;
  } cases[] = {{"1", true, "", "1"}, {"-1", true, "", "1"}, {"x", true, "", "1"}, {"", false, "1", ""}};
  for (const auto& c : cases) {
    ImageControl box;
    box.SetSettingText(c.stored);
    EXPECT_EQ(box.IsChecked(), c.checked) << c.stored;
    EXPECT_EQ(box.SettingText(), c.stored);
    ToggleCheck(&box, false);
    EXPECT_EQ(box.SettingText(), c.afterToggle) << c.stored;
    ToggleCheck(&box, false);
    EXPECT_EQ(box.SettingText(), c.afterTwoToggles) << c.stored;
  }
}

TEST(PictureHolder, UserPicturesReplaceTheBuiltInOnesUntilOneIsUnreadable) {
  ShellFixture f;
  // Qt writes no GIF; any picture the window system reads will do.
  QImage mine(20, 20, QImage::Format_RGB32);
  mine.fill(Qt::magenta);
  std::filesystem::create_directories(f.dir / "DataFiles");
  ASSERT_TRUE(mine.save(QString::fromStdString((f.dir / "DataFiles/CHECKED.GIF").string()), "PNG"));
  f.dir.Write("DataFiles/radioon.gif", "not a picture");
  ASSERT_TRUE(mine.save(QString::fromStdString((f.dir / "DataFiles/radiooff.gif").string()), "PNG"));

  PictureHolder builtIn;
  PictureHolder holder;
  holder.Load(f.dir.path(), f.shell->errors);
  EXPECT_EQ(holder.CheckPicture(true).size(), QSize(20, 20));
  EXPECT_EQ(holder.CheckPicture(true).toImage().pixelColor(5, 5), QColor(Qt::magenta));
  EXPECT_EQ(holder.CheckPicture(false).toImage(), builtIn.CheckPicture(false).toImage());
  EXPECT_EQ(holder.RadioPicture(true).toImage(), builtIn.RadioPicture(true).toImage());
  EXPECT_EQ(holder.RadioPicture(false).toImage(), builtIn.RadioPicture(false).toImage())
      << "the pictures after an unreadable one keep their built-in look";
  EXPECT_EQ(f.shell->errors.ErrorCount(), 0) << "a bad picture file is no run-time error";
  EXPECT_NE(f.dir.Read("Zentrova.log.txt").find("radioon.gif"), std::string::npos);

  // SetCheckPicture is given no holder, yet the box shows the loaded picture: what one holder
  // loads reaches every check box.
  ImageControl box;
  box.SetCheck(PictureCheck::Checked);
  SetCheckPicture(&box, false);
  EXPECT_EQ(box.Picture().toImage().pixelColor(5, 5), QColor(Qt::magenta))
      << "every check box shows the user's picture";
}

}  // namespace
}  // namespace zentrova
