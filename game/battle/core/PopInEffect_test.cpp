#include "game/battle/core/PopInEffect.h"

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

class PopInEffectTest : public engine::RuntimeTest {};

// Frames of 0.125 s over a 0.5 s pop-in: the scale falls from 10 toward 1
// while the object turns a fixed step a frame; the frame after the last one
// puts the scale and the start rotation back and removes only the effect.
TEST_F(PopInEffectTest, ShrinksFromItsStartScaleTurningThenRestoresAndRemovesItself) {
  engine::GameObject* go = engine::GameObject::Create("popped");
  go->transform()->SetEulerAngles({0.0f, 30.0f, 0.0f});
  go->transform()->SetLocalScale({3.0f, 3.0f, 3.0f});
  auto* effect = go->AddComponent<PopInEffect>();
  effect->duration = 0.5f;
  effect->turnStep = 2.0f;
  const struct {
    float scale;
    float yaw;
  } frames[] = {{7.75f, 32.0f}, {5.5f, 34.0f}, {3.25f, 36.0f}, {1.0f, 38.0f}};
  for (const auto& f : frames) {
    Step(0.125f);
    ASSERT_NE(go->GetComponent<PopInEffect>(), nullptr);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, f.scale);
    EXPECT_FLOAT_EQ(go->transform()->localScale().z, f.scale);
    EXPECT_NEAR(go->transform()->eulerAngles().y, f.yaw, 1e-3f);
  }
  Step(0.125f);
  Step(0.125f);  // the removal takes effect at the end of its frame
  EXPECT_EQ(go->GetComponent<PopInEffect>(), nullptr);
  ASSERT_TRUE(go->alive());
  EXPECT_FLOAT_EQ(go->transform()->localScale().y, 1.0f);
  EXPECT_NEAR(go->transform()->eulerAngles().y, 30.0f, 1e-3f);
}

// The turn is a step a frame: twice the frames in the same time turn twice
// as far.
TEST_F(PopInEffectTest, TheTurnCountsFramesNotTime) {
  for (const int frames : {2, 4}) {
    engine::GameObject* go = engine::GameObject::Create("popped");
    go->AddComponent<PopInEffect>()->turnStep = 1.0f;
    for (int i = 0; i < frames; ++i) Step(0.2f / static_cast<float>(frames));
    EXPECT_NEAR(go->transform()->eulerAngles().y, static_cast<float>(frames), 1e-3f) << frames;
  }
}

}  // namespace
}  // namespace game
