// The layout editor and the home base's figures: while it has the base view
// the figures and the builders' workers are put away, and its close gives
// them back.

#include <gtest/gtest.h>

#include "game/base/presentation/BuilderWorker.h"
#include "game/base/presentation/FiguresFixture_test.h"
#include "game/screens/base_layout/BaseLayoutWindow.h"
#include "game/ui/windows/WindowManager.h"
#include "game/base/presentation/MotionManager.h"

namespace game {
namespace {

using BaseLayoutWindowFiguresTest = testing::FiguresTest;

TEST_F(BaseLayoutWindowFiguresTest, TheLayoutEditorHidesTheFiguresAndWorkersUntilItCloses) {
  Make(1, 1, 1);
  BuilderWorker* worker = MotionManager::Instance().SpawnWorker();
  ASSERT_NE(worker, nullptr);
  auto* window = engine::GameObject::Create("layout")->AddComponent<BaseLayoutWindow>();
  window->BeginEdit();
  EXPECT_FALSE(Spawns().IsEnabled());
  EXPECT_FALSE(worker->gameObject()->activeSelf());
  window->Close();
  EXPECT_TRUE(Spawns().IsEnabled());
  EXPECT_TRUE(worker->gameObject()->activeSelf());
}

}  // namespace
}  // namespace game
