// The stage shown for a fraction, with three stages.

#include "game/battle/core/StageDisplay.h"

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

class StageDisplayTest : public engine::RuntimeTest {};

TEST_F(StageDisplayTest, TheStageOfEachFractionOfThree) {
  auto* display = engine::GameObject::Create("model")->AddComponent<StageDisplay>();
  for (int i = 0; i < 3; ++i) display->stages.emplace_back(engine::GameObject::Create("stage", display->transform()));
  // 0.2 and 0.34 lie on either side of the bound at 1/3, while 7 and -0.1 must act like 1 and 0.
  const struct {
    float fraction;
    int shown;  // -1: none
  } cases[] = {{0.0f, -1}, {0.2f, 0}, {0.5f, 1}, {1.0f, 2}, {7.0f, 2}, {-0.1f, -1}, {0.34f, 1}};
  for (const auto& c : cases) {
    display->ShowStage(c.fraction);
    for (int i = 0; i < 3; ++i) {
      // Every stage is checked for each case on the same display, so a stage left on from the case
      // before would fail.
      EXPECT_EQ(display->stages[static_cast<size_t>(i)]->activeSelf(), i == c.shown) << c.fraction << " stage " << i;
    }
  }
  engine::GameObject::Create("bare")->AddComponent<StageDisplay>()->ShowStage(0.5f);  // no stages: nothing
}

}  // namespace
}  // namespace game
