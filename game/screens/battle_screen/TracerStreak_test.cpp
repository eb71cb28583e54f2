// A tracer streak flies a step a frame along its direction and goes below
// the ground or after 2 s.
#include "game/screens/battle_screen/TracerStreak.h"

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

class TracerStreakTest : public engine::RuntimeTest {};

TEST_F(TracerStreakTest, FliesAStepAFrameAndGoesBelowTheGroundOrAfterTwoSeconds) {
  struct Case {
    const char* name;
    engine::Vector3 direction;
    int fewestFrames;  // before it is gone
    int mostFrames;
  };
  // Down from 10 at 2.4 +- 0.4 a frame: below the ground (y < 0) after the
  // fourth to the sixth frame. Level: gone once older than 2 s, after the
  // ninth frame of 0.25 s.
  for (const Case& c : {Case{"down", {0.0f, -1.0f, 0.0f}, 4, 6}, Case{"level", {1.0f, 0.0f, 0.0f}, 9, 9}}) {
    SCOPED_TRACE(c.name);
    engine::GameObject* go = engine::GameObject::Create("streak");
    go->transform()->SetPosition({0.0f, 10.0f, 0.0f});
    auto* streak = go->AddComponent<TracerStreak>();
    streak->direction = c.direction;
    const engine::Ref<engine::GameObject> alive(go);
    int frames = 0;
    engine::Vector3 last = go->transform()->position();
    while (alive && frames < 20) {
      Step(0.25f);
      ++frames;
      if (!alive) break;
      const float moved = (go->transform()->position() - last).magnitude();
      EXPECT_GE(moved, 2.0f - 1e-4f);
      EXPECT_LE(moved, 2.8f + 1e-4f);
      last = go->transform()->position();
    }
    EXPECT_GE(frames, c.fewestFrames);
    EXPECT_LE(frames, c.mostFrames);
  }
}

}  // namespace
}  // namespace game
