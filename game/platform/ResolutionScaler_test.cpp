#include "game/platform/ResolutionScaler.h"

#include <gtest/gtest.h>

#include "engine/io/IoTestFixture_test.h"
#include "game/core/ClientSession.h"
#include "engine/io/Screen.h"
#include "game/platform/ClientSettings.h"
#include "game/core/ScreenResolution.h"

namespace game {
namespace {

TEST(ResolutionScalerTest, ScaledHeightsAreClampedIntoTheirBands) {
  const struct {
    float base;
    float scale;
    int32_t height;
  } cases[] = {
      {1536, 0.75f, 1080},  // 1152 lies between 1080 and 1280
      {1334, 0.75f, 1000},  // the integer part of 1000.5
      {400, 0.75f, 360},    // 300
      {1700, 0.75f, 1080},  // 1275
      {1700, 1.0f, 1700},
      {1706, 0.75f, 1080},  // 1279
      {1707, 0.75f, 1280},
  };
  for (const auto& c : cases) EXPECT_EQ(ResolutionScaler::ScaledHeight(c.base, c.scale), c.height) << c.base;
}

class ResolutionScalerApplyTest : public engine::IoTestFixture {
 protected:
  void SetUp() override {
    IoTestFixture::SetUp();
    ClientSession::Restart();
    engine::Screen::SetResolution(2048, 1536, true);
  }
  void TearDown() override {
    ClientSession::Restart();
    IoTestFixture::TearDown();
  }
  static void SaveLevel(int32_t level) {
    ClientSettings& s = ClientSettings::Instance();
    s.Initialize();
    s.SetGraphicsLevel(level);
    s.Save();
  }
};

TEST_F(ResolutionScalerApplyTest, TheFirstSizeSeenStaysTheBase) {
  SaveLevel(1);
  ResolutionScaler& scaler = ResolutionScaler::Instance();
  scaler.Apply();
  EXPECT_EQ(engine::Screen::height(), 1080);
  EXPECT_EQ(engine::Screen::width(), 1440);  // 4:3
  scaler.Apply();  // scales from 1536 again, not from 1080
  EXPECT_EQ(engine::Screen::height(), 1080);
  EXPECT_FLOAT_EQ(ResolutionScaler::BaseScreenSize.height, 1536.0f);
  SaveLevel(0);
  scaler.ApplyQuality();
  EXPECT_EQ(engine::Screen::height(), 1536);
}

TEST_F(ResolutionScalerApplyTest, AResetOnlyChangesTheStoredLevel) {
  SaveLevel(2);
  ResolutionScaler& scaler = ResolutionScaler::Instance();
  scaler.RequestReset();
  scaler.Apply();
  EXPECT_EQ(ClientSettings::Instance().GetGraphicsLevel(), 0);
  EXPECT_EQ(engine::Screen::height(), 1536);
  EXPECT_FALSE(scaler.ResetPending);
}

}  // namespace
}  // namespace game
