// The environment effect switch over a scene with both effects: what each
// mode shows and sounds, intensity changes, the sound setting, and the
// environment variant ids with their stat modifiers.

#include "game/base/presentation/EffectModeSwitch.h"

#include <gtest/gtest.h>

#include "engine/assets/Prefabs.h"
#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/base/presentation/SceneComponents.h"
#include "game/battle/units/UnitDisplayTable.h"
#include "game/core/ClientSession.h"
#include "game/platform/ClientSettings.h"
#include "game/base/presentation/IntensityEffect.h"
#include "game/data/DataTestFixture_test.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

// Builds a scene with both effects under the names the switch looks for. The raw pointers belong
// to the engine's objects and are valid only within one test.
class EffectModeSwitchTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ClientSession::Restart();
    // Stands in for the real effect prefab, so that switching the first effect on has an object to
    // create under its parent.
    engine::Prefabs::Register(std::string(IntensityEffect::kEffectPrefab), [](engine::Transform* parent) {
      return engine::GameObject::Create("rain", parent);
    });
    engine::GameObject* a = engine::GameObject::Create(std::string(EffectModeSwitch::kFirstEffectName));
    first_ = a->AddComponent<IntensityEffect>();
    engine::GameObject* sound = engine::GameObject::Create("ambient", a->transform());
    sound_ = sound->AddComponent<engine::AudioSource>();
    sound_->SetClip(engine::AudioClip::Create("loop", 5.0f));
    sound_->SetLoop(true);
    // The source must not start by itself, or the checks for silence would fail before any mode is
    // set.
    sound_->SetPlayOnAwake(false);
    first_->soundObject = sound;
    // Volume is base plus intensity times step: intensity 60 gives 0.2 + 60 * 0.005 = 0.5.
    first_->baseVolume = 0.2f;
    first_->volumeStep = 0.005f;
    engine::GameObject* b = engine::GameObject::Create(std::string(EffectModeSwitch::kSecondEffectName));
    // The parts are created before the component that looks after them is added.
    for (std::string_view name : EffectPartObjects::kPartNames) {
      engine::GameObject::Create(std::string(name), b->transform());
    }
    second_ = b->AddComponent<EffectPartObjects>();
    // Added last, because its Awake searches for both effects by name and would otherwise keep
    // empty references.
    effects_ = engine::GameObject::Create("effect_switch")->AddComponent<EffectModeSwitch>();
  }
  void TearDown() override {
    // The instance is class-wide, so it is cleared before the scene goes and the sound switch
    // can't reach this test's object afterwards.
    EffectModeSwitch::instance.Reset();
    ClientSession::Restart();
    RuntimeTest::TearDown();
  }
  // The effect object doesn't exist until the first switch on, so its absence counts as not shown.
  bool FirstShown() const { return first_->effectObject && first_->effectObject->activeSelf(); }
  bool SecondShown() const { return second_->GetPart(1)->activeSelf(); }

  IntensityEffect* first_ = nullptr;
  engine::AudioSource* sound_ = nullptr;
  EffectPartObjects* second_ = nullptr;
  EffectModeSwitch* effects_ = nullptr;
};

TEST_F(EffectModeSwitchTest, EachModeShowsItsEffectAndAnotherModeSwitchesNothing) {
  EXPECT_EQ(EffectModeSwitch::instance.Get(), effects_);
  EXPECT_EQ(effects_->firstEffect.Get(), first_);
  EXPECT_EQ(effects_->secondEffect.Get(), second_);
  EXPECT_EQ(effects_->GetMode(), EffectMode::Off);
  EXPECT_FALSE(first_->effectObject) << "made only when first switched on";
  EXPECT_FALSE(sound_->isPlaying());
  EXPECT_FALSE(SecondShown());

  // The rows run in order on one scene, each starting from what the last one left. Mode 3
  // therefore expects the second effect still showing from mode 4, and the final row starts the
  // first effect a second time.
  const struct {
    int32_t mode, value;
    bool first, sound, second;
  } cases[] = {
      {2, 60, true, true, false}, {4, 30, false, false, true}, {3, 30, false, false, true},  // 3: as it was
      {1, 30, false, false, false}, {2, 150, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    effects_->SetMode(EffectMode{c.mode}, c.value);
    EXPECT_EQ(effects_->GetMode(), EffectMode{c.mode});
    EXPECT_EQ(FirstShown(), c.first);
    EXPECT_EQ(sound_->isPlaying(), c.sound);
    EXPECT_EQ(SecondShown(), c.second);
    if (c.first) {
      // The effect caps intensity at 100, so the row with 150 expects 100 and a volume of 0.2 +
      // 100 * 0.005 = 0.7.
      EXPECT_EQ(first_->intensity, std::min(c.value, 100));
      EXPECT_FLOAT_EQ(sound_->volume(), 0.2f + static_cast<float>(std::min(c.value, 100)) * 0.005f);
      EXPECT_EQ(first_->effectObject->transform()->parent(), first_->transform());
    }
  }
  // The two children are the ambient sound object and the effect object; a second start that
  // created another would make three.
  EXPECT_EQ(first_->transform()->childCount(), 2) << "one effect object, made once";
}

TEST_F(EffectModeSwitchTest, AChangedIntensityIsAppliedToTheRunningEffect) {
  effects_->SetMode(EffectMode::SecondEffect, 30);
  // Hidden directly, without the switch knowing, so only the Update after the intensity change can
  // bring it back.
  second_->SetActive(false);
  effects_->intensity = 50;
  Step();
  EXPECT_TRUE(SecondShown()) << "the second effect has no intensity: it is switched on again";
  EXPECT_EQ(effects_->GetAppliedIntensity(), 50);

  // The public intensity is still 50 here; the value 10 goes straight to the effect and is not
  // written to that field.
  effects_->SetMode(EffectMode::FirstEffect, 10);
  EXPECT_EQ(first_->intensity, 10);
  effects_->intensity = 80;
  Step();
  EXPECT_EQ(first_->intensity, 80);
  // 0.2 + 80 * 0.005 = 0.6.
  EXPECT_FLOAT_EQ(sound_->volume(), 0.6f);
  // A step without a new intensity changes nothing.
  Step();
  EXPECT_EQ(effects_->GetAppliedIntensity(), 80);
}

TEST_F(EffectModeSwitchTest, TheSoundSwitchReachesTheFirstEffectOnlyInModeTwo) {
  effects_->SetMode(EffectMode::FirstEffect, 30);
  ASSERT_TRUE(sound_->isPlaying());
  // Goes through the settings rather than the switch, so it also covers the function pointer
  // registered at start-up and the class-wide instance behind it.
  ClientSettings::Instance().SetSoundOn(false);
  EXPECT_FALSE(sound_->isPlaying());
  ClientSettings::Instance().SetSoundOn(true);
  EXPECT_TRUE(sound_->isPlaying());

  // Switched on while the settings' sound is off, the effect stays silent.
  ClientSettings::Instance().SetSoundOn(false);
  // Setting the same mode again switches the effect off and on, so this is a fresh start made with
  // the sound setting off.
  effects_->SetMode(EffectMode::FirstEffect, 30);
  EXPECT_TRUE(FirstShown());
  EXPECT_FALSE(sound_->isPlaying());

  ClientSettings::Instance().SetSoundOn(true);
  effects_->SetMode(EffectMode::SecondEffect, 30);
  // Called directly with true, so the silence comes from the mode check and not from the setting.
  effects_->ApplySoundSetting(true);
  EXPECT_FALSE(sound_->isPlaying()) << "outside mode 2 the sound stays off";
}

TEST(EffectModeSwitch, TheVariantIsOddForTimeValueOneAndFollowsTheEffectType) {
  // Types 9 and 0 cover the fallback to variants 1 and 2, and time values 0, 2 and 5 show that
  // everything except 1 counts as even.
  const struct {
    int32_t time, type, variant;
  } cases[] = {{1, 2, 3}, {0, 2, 4}, {1, 9, 1}, {2, 4, 8}, {1, 3, 5}, {5, 3, 6}, {1, 4, 7}, {0, 0, 2}};
  for (const auto& c : cases) {
    EXPECT_EQ(EffectModeSwitch::GetEnvironmentVariant(c.time, c.type), c.variant) << c.time << " " << c.type;
  }
}

class UnitDisplayTableTest : public DataTest {};

TEST_F(UnitDisplayTableTest, TheVariantRowOffsetsAndScalesInFloat) {
  // After the variant id, a row holds offset A, offset B and a percentage. Only 3 and 8 are
  // written, so variant 5 covers the case without a row.
  WriteTable("battle_modifiers", {{"3", "0.5", "-1.5", "-20"}, {"8", "0", "0.25", "50"}});
  // The percentage is a change, not a factor: -20 turns 2.5 into 2.5 * 0.8 = 2.0, and 50 turns 3.0
  // into 4.5. Offsets are simply added, as in 2.0 - 1.5 = 0.5.
  const struct {
    const char* name;
    float (*op)(int32_t, float);
    int32_t variant;
    float x, result;
  } cases[] = {
      {"offset A", &UnitDisplayTable::AddOffsetA, 3, 2.0f, 2.5f},
      {"offset B", &UnitDisplayTable::AddOffsetB, 3, 2.0f, 0.5f},
      {"percent -20", &UnitDisplayTable::ScaleByPercent, 3, 2.5f, 2.0f},
      {"percent 50", &UnitDisplayTable::ScaleByPercent, 8, 3.0f, 4.5f},
      {"offset B of another row", &UnitDisplayTable::AddOffsetB, 8, 1.0f, 1.25f},
      {"no row: unchanged", &UnitDisplayTable::ScaleByPercent, 5, 2.5f, 2.5f},
      {"no row: no offset", &UnitDisplayTable::AddOffsetA, 5, 2.5f, 2.5f},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(c.op(c.variant, c.x), c.result) << c.name;
}

}  // namespace
}  // namespace game
