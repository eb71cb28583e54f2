/*
 * Checks the starting ratio, then the one measured from a forced 1136 x 640 screen.
 */
#include "game/core/ScreenRatioInfo.h"
#include "game/core/ClientSession.h"

#include <gtest/gtest.h>

#include "game/core/ScreenResolution.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

class ScreenRatioInfoTest : public engine::RuntimeTest {
 protected:
  // The forced size is a session part, so the restart resets it; the ratio registers none and is
  // set back here.
  void TearDown() override {
    ClientSession::Restart();
    ScreenRatioInfo::Instance().ratio = 1.6f;
    RuntimeTest::TearDown();
  }
};

TEST_F(ScreenRatioInfoTest, StartsAtOnePointSixUntilItMeasuresTheScreen) {
  EXPECT_FLOAT_EQ(ScreenRatioInfo::Instance().ratio, 1.6f);
  ScreenResolution::SetResolution(1136, 640);
  ScreenRatioInfo::Instance().Measure();
  EXPECT_FLOAT_EQ(ScreenRatioInfo::Instance().ratio, 1136.0f / 640.0f);
}

}  // namespace
}  // namespace game
