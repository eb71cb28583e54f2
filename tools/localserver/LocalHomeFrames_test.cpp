// The home base's frames, booted through the real transport against the
// local server in this process: once the start-up's replies are in, a
// hundred frames of the base, its HUD, buildings and walkers make no call
// to the file system (a per-frame look at a file would cost every frame).

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/io/FileIO.h"
#include "game/net/NetworkManager.h"
#include "game/ui/windows/PopupManager.h"
#include "tools/localserver/LocalRunFixture_test.h"

namespace localserver {
namespace {

using HomeFramesTest = LocalRunTest;

TEST_F(HomeFramesTest, AHundredHomeFramesMakeNoFileCalls) {
  ASSERT_TRUE(BootToHome());
  // The start-up's late requests and the base's first lookups (each missing
  // bundle is looked for once) happen while the base settles.
  const auto idle = [] {
    return game::NetworkManager::Instance().GetState() == game::NetworkManager::kStateIdle &&
           !game::PopupManager::Instance().IsWaitIndicatorShown();
  };
  StepFor(5.0f, kFrame);
  ASSERT_TRUE(StepUntil(idle, 400, kFrame)) << OpenWindows();

  // The base asks the server now and then over these frames; its replies
  // (read from memory by the server) are part of the home frame's path.
  const uint64_t before = engine::FileIO::CallCount();
  for (int frame = 0; frame < 100; ++frame) Step();
  EXPECT_EQ(engine::FileIO::CallCount() - before, 0u);
}

}  // namespace
}  // namespace localserver
