// The intensity effect on its own: the clamped intensity, the effect object
// made once from its prefab (none without one), and the ambient sound's
// volume by intensity.

#include "game/base/presentation/IntensityEffect.h"

#include <gtest/gtest.h>

#include "engine/assets/Prefabs.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/core/ClientSession.h"
#include "game/platform/ClientSettings.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

// Each test gets an effect whose sound object is its child, with the session restarted before and
// after so that no session state passes between tests.
class IntensityEffectTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ClientSession::Restart();
    effect_ = engine::GameObject::Create("effect")->AddComponent<IntensityEffect>();
    engine::GameObject* sound = engine::GameObject::Create("ambient", effect_->transform());
    sound_ = sound->AddComponent<engine::AudioSource>();
    sound_->SetClip(engine::AudioClip::Create("loop", 5.0f));
    // Playing can then only come from the effect's own switching, which is what the tests check.
    sound_->SetPlayOnAwake(false);
    effect_->soundObject = sound;
    // These two values put the volume between 0.1 at intensity 0 and 0.9 at 100.
    effect_->baseVolume = 0.1f;
    effect_->volumeStep = 0.008f;
  }
  void TearDown() override {
    ClientSession::Restart();
    RuntimeTest::TearDown();
  }
  IntensityEffect* effect_ = nullptr;
  engine::AudioSource* sound_ = nullptr;
};

TEST_F(IntensityEffectTest, TheIntensityIsClampedAndSetsTheSoundVolume) {
  engine::Prefabs::Register(std::string(IntensityEffect::kEffectPrefab), [](engine::Transform* parent) {
    return engine::GameObject::Create("rain", parent);
  });
  const struct {
    // The stored values lead to volumes of 0.5, 0.9 and 0.1.
    int32_t value, stored;
  } cases[] = {{50, 50}, {150, 100}, {-5, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    effect_->Switch(true, c.value);
    EXPECT_EQ(effect_->intensity, c.stored);
    ASSERT_TRUE(effect_->effectObject);
    EXPECT_TRUE(effect_->effectObject->activeSelf());
    EXPECT_TRUE(sound_->isPlaying());
    EXPECT_FLOAT_EQ(sound_->volume(), 0.1f + static_cast<float>(c.stored) * 0.008f);
  }
  // Three switches on have run by now, so a count of 2 proves that the effect object was reused.
  EXPECT_EQ(effect_->transform()->childCount(), 2) << "the sound object and one effect object";
  // Switching off hides the effect object but keeps it for the next switch on.
  effect_->Switch(false, 40);
  EXPECT_FALSE(effect_->effectObject->activeSelf());
  EXPECT_FALSE(effect_->soundObject->activeSelf());
  EXPECT_FALSE(sound_->isPlaying());
}

TEST_F(IntensityEffectTest, WithoutItsPrefabOrWithSoundOffOnlyWhatCanRunRuns) {
  // No prefab is registered in this test, so the effect part is skipped and the sound must start
  // regardless.
  effect_->Switch(true, 30);
  EXPECT_FALSE(effect_->effectObject) << "no prefab: no effect object";
  EXPECT_TRUE(sound_->isPlaying());
  ClientSettings::Instance().SetSoundOn(false);
  effect_->SwitchSound(true);
  // The sound setting governs playback only; the sound object itself still becomes active.
  EXPECT_TRUE(effect_->soundObject->activeSelf());
  EXPECT_FALSE(sound_->isPlaying());
}

}  // namespace
}  // namespace game
