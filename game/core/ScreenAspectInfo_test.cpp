/*
 * Checks the ratio before and after one measurement of a 1136 x 640 screen, which gives 1.775.
 */
#include "game/core/ScreenAspectInfo.h"

#include <gtest/gtest.h>

#include "game/ui/kit/ScreenResolution.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

class ScreenAspectInfoTest : public engine::RuntimeTest {
 protected:
  // The singleton outlives each test, so its ratio is put back by hand.
  void TearDown() override {
    ScreenResolution::ResetForTesting();
    ScreenAspectInfo::Instance().aspect = 1.6f;
    RuntimeTest::TearDown();
  }
};

TEST_F(ScreenAspectInfoTest, StartsAtOnePointSixUntilItMeasuresTheScreen) {
  EXPECT_FLOAT_EQ(ScreenAspectInfo::Instance().aspect, 1.6f);
  ScreenResolution::SetResolution(1136, 640);
  ScreenAspectInfo::Instance().Measure();
  EXPECT_FLOAT_EQ(ScreenAspectInfo::Instance().aspect, 1136.0f / 640.0f);
}

}  // namespace
}  // namespace game
