// The small scene behaviours: the particle spawner's ring, timed effects and
// the input rotator.

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/core/InputRotator.h"
#include "game/core/ParticleObjectSpawner.h"
#include "game/core/TimedEffect.h"
#include "testing/MathExpect.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

using SceneBehavioursTest = engine::RuntimeTest;

// The spawner makes one object per hot particle. The 101st spawn must wrap round to slot 0, move
// the object already there to x = 100 and leave NextSlot at 1.
TEST_F(SceneBehavioursTest, TheParticleSpawnerReusesItsOldestObject) {
  engine::GameObject* prefab = engine::GameObject::Create("spark");
  engine::GameObject* owner = engine::GameObject::Create("emitter");
  auto* emitter = owner->AddComponent<engine::ParticleEmitter>();
  auto* spawner = owner->AddComponent<ParticleObjectSpawner>();
  spawner->SpawnEnabled = true;
  spawner->SpawnPrefab = prefab;
  engine::GameObject* first = nullptr;
  for (int i = 0; i < 101; ++i) {
    engine::Particle hot;
    hot.energy = 6.0f;
    hot.position = {static_cast<float>(i), 0, 0};
    engine::Particle cool;
    cool.energy = 5.0f;  // not above the threshold: stays
    emitter->SetParticles({hot, cool});
    spawner->Update();
    // The hot particle has been taken out of the emitter and the cool one is left.
    ASSERT_EQ(emitter->particleCount(), 1);
    if (i == 0) first = spawner->SpawnPool[0].Get();
  }
  EXPECT_EQ(spawner->SpawnPool[0].Get(), first);
  EXPECT_FLOAT_EQ(first->transform()->position().x, 100.0f);
  EXPECT_EQ(spawner->NextSlot, 1);
}

TEST_F(SceneBehavioursTest, ATimedEffectEndsWhenItsTimeIsUpUnlessBegunWithNone) {
  engine::GameObject* endless = engine::GameObject::Create("endless");
  // TimeLeft is left at its default, which must mean no end at all.
  endless->AddComponent<TimedEffect>()->Begin();
  engine::GameObject* timed = engine::GameObject::Create("timed");
  auto* effect = timed->AddComponent<TimedEffect>();
  effect->TimeLeft = 2.0f;
  effect->Begin();
  // These references turn false once their object is destroyed, so they can be tested when the raw
  // pointers may no longer be used.
  engine::Ref<engine::GameObject> a(endless), b(timed);
  Steps(7, 0.25f);  // 1.75 s
  EXPECT_TRUE(b);
  // The eighth quarter second brings the total to 2.0; the step of zero length then runs once more
  // without adding time.
  Step(0.25f);
  Step(0.0f);
  EXPECT_FALSE(b);
  Steps(20, 0.25f);
  EXPECT_TRUE(a);
}

TEST_F(SceneBehavioursTest, TheInputRotatorStaysStillWithBothAxesAtZero) {
  engine::GameObject* o = engine::GameObject::Create("model");
  auto* rotator = o->AddComponent<InputRotator>();
  rotator->UseInput = true;
  // The test feeds no input, so these speeds must have no effect while UseInput is on. Once it is
  // off, the same speeds turn the object without any input.
  rotator->SpeedX = rotator->SpeedY = 90.0f;
  const engine::Quaternion before = o->transform()->rotation();
  Steps(3, 0.25f);
  EXPECT_EQ(o->transform()->rotation(), before);
  rotator->UseInput = false;
  Step(0.25f);  // 22.5 degrees about right, then about up
  EXPECT_NE(o->transform()->rotation(), before);
}

}  // namespace
}  // namespace game
