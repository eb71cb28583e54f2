// A capture of the screen holds the interface as drawn: the message box's
// panel over the backdrop, and its title's glyphs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/io/FileIO.h"
#include "engine/media/ScreenCapture.h"
#include "engine/media/Texture2D.h"
#include "game/ui/windows/PopupTestFixture_test.h"

namespace game {
namespace {

using WindowCaptureTest = PopupTestBase;

int Brightness(engine::Color32 c) { return c.r + c.g + c.b; }

TEST_F(WindowCaptureTest, MessageBoxPanelTitleAndBackgroundShowWhereTheyStand) {
  const std::shared_ptr<engine::Texture2D> empty = engine::ScreenCapture::CaptureScreenshotAsTexture();
  ASSERT_TRUE(popups().ShowMessageBox(MessageBoxStyle::TwoButtons, "WWWW", "", Note("a"), Note("b")));
  Step();
  const std::shared_ptr<engine::Texture2D> shot = engine::ScreenCapture::CaptureScreenshotAsTexture();
  ASSERT_EQ(shot->width(), 960);
  ASSERT_EQ(shot->height(), 640);
  if (const char* out = std::getenv("CAPTURE_PNG")) engine::FileIO::WriteAllBytes(out, shot->EncodeToPNG());

  // The panel spans x 180..780, y 130..510; (200, 300) is on it and on
  // nothing else, (60, 60) is outside every element of the box.
  const engine::Color32 panel = shot->GetPixel32(200, 300);
  const engine::Color32 outside = shot->GetPixel32(60, 60);
  EXPECT_GT(Brightness(panel), Brightness(outside) + 20) << "the panel draws over what is behind it";
  EXPECT_EQ(Brightness(empty->GetPixel32(200, 300)), Brightness(empty->GetPixel32(60, 60)))
      << "before the box the two places look alike";
  // A panel is one opaque fill, its edge as its inside: outlines are the
  // buttons' and the fields'.
  EXPECT_EQ(Brightness(shot->GetPixel32(180, 300)), Brightness(panel));
  EXPECT_EQ(panel.a, 255);

  // The title stands centred at y 460 over x 480: its glyphs' pixels are
  // brighter than the panel around them, and none appear left of it.
  int ink = 0, stray = 0;
  for (int y = 440; y < 480; ++y) {
    for (int x = 440; x < 520; ++x) ink += Brightness(shot->GetPixel32(x, y)) > Brightness(panel) + 60 ? 1 : 0;
    for (int x = 200; x < 260; ++x) stray += Brightness(shot->GetPixel32(x, y)) > Brightness(panel) + 60 ? 1 : 0;
  }
  EXPECT_GT(ink, 60) << "the title's glyphs";
  EXPECT_EQ(stray, 0);
}

}  // namespace
}  // namespace game
