// The layout editor's close and the research buildings' upgrade lanes: each
// lane shows at once what the edit left it.

#include "game/screens/base_layout/BaseLayoutWindow.h"

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/base/UpgradeLaneFixture_test.h"

#include "engine/object/GameObject.h"

namespace game {
namespace {

using LayoutEditorLaneTest = testing::UpgradeLaneTest;

TEST_F(LayoutEditorLaneTest, ClosingTheLayoutEditorStepsEveryLaneAtOnce) {
  UpgradeLaneBuilding* first = MakeLane(1, 5);
  UpgradeLaneBuilding* third = MakeLane(2, 63);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(third, nullptr);
  for (int32_t call = 0; call < 3; ++call) first->OnFrame();
  StartLane(1, 30);
  StartLane(3, 30);
  auto* window = engine::GameObject::Create("layout")->AddComponent<BaseLayoutWindow>();
  window->Close();
  EXPECT_NE(first->laneBubble(), nullptr);
  EXPECT_NE(third->laneBubble(), nullptr);
  EXPECT_EQ(first->frameCounter(), 0);
}

}  // namespace
}  // namespace game
