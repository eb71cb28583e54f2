/*
 * Runs the component through simulated frames and compares the object's position with the
 * smoothing function it is expected to use.
 */
#include "game/core/TweenMoveStep.h"

#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

class TweenMoveStepTest : public engine::RuntimeTest {};

TEST_F(TweenMoveStepTest, EachFrameEasesTheObjectTowardTheUnitX) {
  engine::GameObject* go = engine::GameObject::Create("stepper");
  go->AddComponent<TweenMoveStep>();
  Step(0.1f);
  float v = 0.0f;
  // The first frame starts at rest, so a zero velocity and one call give the exact position.
  const float expected = engine::Mathf::SmoothDamp(0.0f, 1.0f, v, 0.05f, engine::Mathf::Infinity, 0.1f);
  EXPECT_FLOAT_EQ(go->transform()->position().x, expected);
  Steps(30, 0.1f);
  EXPECT_NEAR(go->transform()->position().x, 1.0f, 1e-3f);
  // The approach must not overshoot the target.
  EXPECT_LE(go->transform()->position().x, 1.0f);
  go->SendMessage("Run");  // the engine may call it by name too
}

}  // namespace
}  // namespace game
