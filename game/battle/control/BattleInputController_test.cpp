#include "game/battle/control/BattleInputController.h"

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "game/ui/kit/ScreenResolution.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

class BattleInputControllerTest : public engine::RuntimeTest {
 protected:
  void TearDown() override {
    ScreenResolution::ResetForTesting();
    RuntimeTest::TearDown();
  }
};

TEST_F(BattleInputControllerTest, TheLockAndTheInputSwitchAndTheDragFlags) {
  ScreenResolution::SetResolution(1136, 640);
  engine::GameObject* object = engine::GameObject::Create("input", nullptr);
  BattleInputController& input = *object->AddComponent<BattleInputController>();
  EXPECT_TRUE(input.inputEnabled);
  EXPECT_FALSE(input.IsLocked());
  EXPECT_FLOAT_EQ(input.dragThreshold, 20.0f);

  input.SetLocked(true);
  EXPECT_FALSE(input.inputEnabled);
  input.SetInputEnabled(true);  // leaves the lock alone
  EXPECT_TRUE(input.IsLocked());
  input.SetLocked(false);
  EXPECT_TRUE(input.inputEnabled);

  input.SetDragging(true);
  input.SetDragging(false);
  EXPECT_FALSE(input.IsDragging());
  EXPECT_TRUE(input.DraggedThisTouch());

  Step(0.0f);  // Start
  EXPECT_FLOAT_EQ(input.dragThreshold, 22.72f);
}

}  // namespace
}  // namespace game
