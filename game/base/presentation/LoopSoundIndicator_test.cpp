// The looping sound indicator: its volume tells the level while sound is on.

#include "game/base/presentation/LoopSoundIndicator.h"

#include <gtest/gtest.h>

#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/core/ClientSession.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

// Restarts the client session around the test, so that session state neither comes in from an
// earlier test nor goes on to a later one.
class LoopSoundIndicatorTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ClientSession::Restart();
  }
  void TearDown() override {
    ClientSession::Restart();
    RuntimeTest::TearDown();
  }
};

TEST_F(LoopSoundIndicatorTest, TheLoopSoundsVolumeTellsTheClampedLevel) {
  engine::GameObject* owner = engine::GameObject::Create("owner");
  // The child needs this exact name and must exist before the first step, because Start looks it
  // up by name once.
  engine::GameObject* child = engine::GameObject::Create(std::string(LoopSoundIndicator::kSoundChildName), owner->transform());
  auto* source = child->AddComponent<engine::AudioSource>();
  source->SetClip(engine::AudioClip::Create("loop", 2.0f));
  source->SetLoop(true);
  auto* indicator = owner->AddComponent<LoopSoundIndicator>();
  // A step of no time runs Start, which hides the child.
  Step(0.0f);
  EXPECT_FALSE(child->activeSelf());
  const struct {
    int32_t level, stored;
    // Levels beyond either end give the volumes of 100 and 0; 50 gives the middle, 0.06.
    float volume;
  } cases[] = {{250, 100, 0.1f}, {-3, 0, 0.02f}, {50, 50, 0.06f}};
  for (const auto& c : cases) {
    indicator->Show(true, c.level);
    EXPECT_EQ(indicator->IndicatorLevel, c.stored);
    EXPECT_NEAR(source->volume(), c.volume, 1e-6f);
    EXPECT_TRUE(source->isPlaying());
  }
  // Hiding must both stop the source and deactivate its object.
  indicator->Show(false, 10);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FALSE(child->activeSelf());
}

}  // namespace
}  // namespace game
