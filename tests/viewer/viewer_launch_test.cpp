/*
 * Tests how the main program starts the viewer. ComposeLaunchSettings builds a one-launch settings
 * text from the main program's settings and a screen size. LaunchViewer writes that text to a file
 * in a temporary folder, then starts the viewer program with "--settings=" followed by that file,
 * and the rom. A PNG round trip checks that EncodePng's output decodes to the same pixels.
 */
#include "viewer/viewer_launch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "png/load_png.h"
#include "settings/settings_store.h"
#include "support/temp_dir.h"
#include "support/wait_until.h"
#include "viewer/png_encode.h"

namespace zentrova::viewer {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(ViewerLaunch, OneLaunchSettingsFromTheMainProgramsSettings) {
  zentrova::testing::TempDir dir;
  // FlyersPath=-1 means unset.
  dir.Write("Zentrova.inf", "TitlesPath=/art/titles/\r\nSnapPath=/art/snap/\r\nFlyersPath=-1\r\n");
  SettingsStore settings(dir / "Zentrova.inf", nullptr);
  settings.LoadSettings();
  // Folders missing or set to -1 are written empty. For a 1920x1081 screen the window is 1280x720,
  // always White on Black and centred.
  EXPECT_EQ(ComposeLaunchSettings(settings, 1920, 1081),
            "TitlesPath=/art/titles/\r\nSnapPath=/art/snap/\r\nMarqueesPath=\r\nCabinetsPath=\r\nCpanelPath=\r\n"
            "FlyersPath=\r\nWidth=1280\r\nHeight=720\r\nColor=White\r\nBackColor=Black\r\nCenter\r\n");
}

TEST(ViewerLaunch, StartsTheViewerWithItsSettingsFileAndTheRom) {
  zentrova::testing::TempDir dir;
  fs::create_directories(dir / "program");
  fs::create_directories(dir / "temp");
  // A stand-in viewer that writes down what it was given.
  dir.Write("program/Zvette",
            "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args.tmp\"\n"
            "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args.txt\"\n");
  ::chmod((dir / "program/Zvette").c_str(), 0755);
  dir.Write("program/Zvette.inf", "the user's own file\r\n");

  // The rom holds a space, a semicolon and "$(x)"; the expected args.txt shows it arriving as one
  // unchanged argument.
  LaunchResult result = LaunchViewer(dir / "program", dir / "temp", "Center\r\n", "pac man;$(x)");
  ASSERT_TRUE(result.started) << result.error;
  // The one-launch file goes into the given temporary folder and holds exactly the text given.
  EXPECT_EQ(fs::path(result.settingsFile).parent_path(), dir / "temp");
  EXPECT_EQ(dir.Read("temp/" + fs::path(result.settingsFile).filename().string()), "Center\r\n");
  // The stand-in writes its arguments whole under a name of their own: the sign that it ran.
  EXPECT_TRUE(zentrova::testing::WaitUntil([&] { return fs::exists(dir / "program/args.txt"); }));
  EXPECT_EQ(dir.Read("program/args.txt"), "--settings=" + result.settingsFile + "\npac man;$(x)\n");
  // The user's own settings file is never touched.
  EXPECT_EQ(dir.Read("program/Zvette.inf"), "the user's own file\r\n");
}

TEST(ViewerLaunch, NoViewerProgramDoesNothing) {
  zentrova::testing::TempDir dir;
  // The folder has no Zvette program, so nothing starts, no error text is given and no settings
  // file is written.
  LaunchResult result = LaunchViewer(dir.path(), dir.path(), "x", "pacman");
  EXPECT_FALSE(result.started);
  EXPECT_EQ(result.error, "");
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(PngEncode, DecodesBackToTheSamePixels) {
  const uint32_t width = 37, height = 5;
  std::vector<uint32_t> pixels(width * height);
  // Multiplying by a large odd constant spreads the indices into varied colours, and the top byte
  // makes every pixel opaque.
  for (uint32_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | (i * 2654435761u >> 8);
  std::string file = EncodePng(width, height, pixels.data());
  png::PngDecoder decoder;
  EXPECT_EQ(decoder.OpenPNGData(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(file.data()), file.size())),
            png::kPngNoError);
  ASSERT_EQ(decoder.ErrorNumber(), 0);
  ASSERT_EQ(decoder.Image().width, width);
  ASSERT_EQ(decoder.Image().height, height);
  // The decoded pixel's alpha is forced opaque before comparing, so only the colour channels are
  // checked.
  for (size_t i = 0; i < pixels.size(); ++i) ASSERT_EQ(decoder.Image().pixels[i] | 0xFF000000u, pixels[i]) << i;
  // A zero width gives an empty file.
  EXPECT_EQ(EncodePng(0, 3, pixels.data()), "");
}

}  // namespace
}  // namespace zentrova::viewer
