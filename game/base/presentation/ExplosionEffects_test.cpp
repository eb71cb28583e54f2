// The explosion behaviours: the emitter shutdown's order, the self
// destruction's delay, the burst's count and directions, and the particle
// scale applied from the first frame's values.

#include "game/base/presentation/ExplosionEffects.h"

#include <gtest/gtest.h>

#include "engine/assets/Prefabs.h"
#include "engine/math/Random.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

using engine::GameObject;
using engine::ParticleEmitter;
using engine::Ref;
using engine::Vector3;

class ExplosionEffectsTest : public engine::RuntimeTest {
 protected:
  // Each emitter sits on an object of its own rather than on the effect's, so its emit flag can
  // still be read after the effect's object has gone.
  static Ref<ParticleEmitter> Emitter(const char* name) {
    return Ref<ParticleEmitter>(GameObject::Create(name)->AddComponent<ParticleEmitter>());
  }
  // Frames of 0.1 s until the time has passed.
  void Run(float seconds) { Steps(static_cast<int>(seconds * 10.0f + 0.5f), 0.1f); }
};

// With a start delay of 1 s and a step delay of 2 s, the first emitter stops at about 1 s and the
// object goes at about 3 s. The checks stand at 0.8, 1.2, 2.9 and 3.3 s, clear of the exact
// moments, so rounding in the summed frame times cannot upset them.
TEST_F(ExplosionEffectsTest, TheShutdownStopsTheFirstEmitterThenTheSecondAsItsObjectGoes) {
  GameObject* effect = GameObject::Create("Explosion");
  auto* shutdown = effect->AddComponent<EmitterShutdown>();
  shutdown->startDelay = 1.0f;
  shutdown->stepDelay = 2.0f;
  Ref<ParticleEmitter> a = Emitter("a"), b = Emitter("b"), c = Emitter("c");
  shutdown->emitters = {a, b, c};
  Ref<GameObject> alive(effect);
  Run(0.8f);
  EXPECT_TRUE(a->emit());
  Run(0.4f);
  EXPECT_FALSE(a->emit());
  EXPECT_TRUE(b->emit());
  Run(1.7f);
  EXPECT_TRUE(alive);
  Run(0.4f);
  EXPECT_FALSE(alive);
  EXPECT_FALSE(b->emit());
  EXPECT_TRUE(c->emit());

  // Without emitters nothing is removed.
  Ref<GameObject> idle(GameObject::Create("Idle"));
  // The removal sits inside the loop over the emitters, so an empty list ends the coroutine
  // without reaching it.
  idle->AddComponent<EmitterShutdown>();
  Run(10.0f);
  EXPECT_TRUE(idle);
}

TEST_F(ExplosionEffectsTest, TheSelfDestructionWaitsItsLifetime) {
  Ref<GameObject> debris(GameObject::Create("Debris"));
  // Must be set before the first frame, because Start reads the lifetime once and hands it to the
  // delayed removal.
  debris->AddComponent<TimedSelfDestruct>()->lifetime = 2.0f;
  Run(1.9f);
  EXPECT_TRUE(debris);
  Run(0.2f);
  EXPECT_FALSE(debris);
}

TEST_F(ExplosionEffectsTest, TheBurstThrowsItsCountWithinTheVarianceAndUpwardOnlyNeverDown) {
  engine::Prefabs::Register("Test/Fragment", [](engine::Transform* parent) {
    GameObject* root = GameObject::Create("Fragment", parent);
    root->AddComponent<engine::Rigidbody>();
    return root;
  });
  GameObject* prefab = engine::Prefabs::GetTemplate("Test/Fragment");
  for (bool upward : {false, true}) {
    for (int32_t seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE(::testing::Message() << "upward " << upward << " seed " << seed);
      // A fixed seed makes each random burst repeatable, so a failure can be run again from the
      // seed in the trace.
      engine::Random::InitState(seed);
      auto* burst = GameObject::Create("Burst")->AddComponent<BurstSpawner>();
      burst->fragment = Ref<GameObject>(prefab);
      burst->upwardOnly = upward;
      Step();
      const auto bodies = GameObject::FindObjectsOfType<engine::Rigidbody>();
      // The default count of 20 and variance of 5 give these limits; 25 cannot occur because the
      // upper end of the integer range is left out.
      EXPECT_GE(burst->count, 15);
      EXPECT_LE(burst->count, 24);
      ASSERT_EQ(static_cast<int32_t>(bodies.size()), burst->count);
      bool down = false;
      for (engine::Rigidbody* body : bodies) {
        // Half the default lift of 20 is 10, the least an upward-only piece can have. With both
        // directions allowed, y runs from -20 to 20, and each seed is expected to throw at least
        // one of its 15 or more pieces below 10.
        down = down || body->velocity().y < 10.0f;
        EXPECT_LE(std::abs(body->velocity().x), 20.0f);
        // Removed at once, since the search above finds the rigid bodies of the whole scene and
        // the next seed must count its own pieces alone.
        GameObject::DestroyImmediate(body->gameObject());
      }
      EXPECT_EQ(down, !upward);
      GameObject::DestroyImmediate(burst->gameObject());
    }
  }
  // Without a fragment there is nothing to throw.
  GameObject::Create("Empty")->AddComponent<BurstSpawner>();
  Step();
  EXPECT_TRUE(GameObject::FindObjectsOfType<engine::Rigidbody>().empty());
  engine::Prefabs::Unregister("Test/Fragment");
}

// Three frames at a factor of 2 tell the two behaviours apart: the smallest size of 0.5 must end
// at 1.0, where a factor applied to the previous frame's result would have reached 4.0.
TEST_F(ExplosionEffectsTest, TheScaleAppliesToTheFirstFramesValuesNotCumulatively) {
  Ref<ParticleEmitter> emitter = Emitter("Sparks");
  emitter->SetMinSize(0.5f);
  emitter->SetMaxSize(1.0f);
  emitter->SetWorldVelocity(Vector3(0, 2, 0));
  emitter->SetLocalVelocity(Vector3(1, 0, 0));
  emitter->SetRndVelocity(Vector3(0, 0, 3));
  auto* scaler = GameObject::Create("Scaler")->AddComponent<ParticleScaler>();
  scaler->emitters = {emitter};
  scaler->scale = 2.0f;
  Steps(3);
  EXPECT_FLOAT_EQ(emitter->minSize(), 1.0f);
  EXPECT_FLOAT_EQ(emitter->maxSize(), 2.0f);
  EXPECT_FLOAT_EQ(emitter->worldVelocity().y, 4.0f);
  EXPECT_FLOAT_EQ(emitter->localVelocity().x, 2.0f);
  EXPECT_FLOAT_EQ(emitter->rndVelocity().z, 6.0f);
  EXPECT_FLOAT_EQ(emitter->transform()->localScale().x, 2.0f);
  // The new factor works on the recorded values too: the largest size goes to 1.0 times 3, not to
  // the current 2.0 times 3.
  scaler->scale = 3.0f;
  Step();
  EXPECT_FLOAT_EQ(emitter->maxSize(), 3.0f);
  EXPECT_FLOAT_EQ(emitter->transform()->localScale().y, 3.0f);
}

}  // namespace
}  // namespace game
