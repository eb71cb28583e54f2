#include "engine/io/Screen.h"

#include <gtest/gtest.h>

#include "engine/io/IoTestFixture_test.h"
#include "engine/log/Debug.h"

namespace engine {
namespace {

using ScreenTest = IoTestFixture;

TEST_F(ScreenTest, SetResolutionRefusesSizesThatAreNotPositive) {
  Screen::SetResolution(960, 640, false);
  EXPECT_EQ(Screen::width(), 960);
  EXPECT_EQ(Screen::height(), 640);
  EXPECT_FALSE(Screen::fullScreen());

  LogCapture log;
  Screen::SetResolution(0, 640, true);
  Screen::SetResolution(960, -1, true);
  EXPECT_EQ(log.Count(LogType::Warning), 2u);
  EXPECT_EQ(Screen::width(), 960);
  EXPECT_EQ(Screen::height(), 640);
  EXPECT_FALSE(Screen::fullScreen());

  Screen::ResetToStart();
  EXPECT_EQ(Screen::width(), 1136);
  EXPECT_EQ(Screen::height(), 640);
  EXPECT_EQ(Screen::dpi(), 326.0f);
  EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::SystemSetting);
}

}  // namespace
}  // namespace engine
