// Environment presets: the preset prefab kept one at a time, the light
// colours and intensities by preset, the effect mode, and the two object
// groups by effect mode.

#include "game/base/EnvironmentPreset.h"

#include <gtest/gtest.h>

#include "engine/assets/Prefabs.h"
#include "engine/media/Light.h"
#include "engine/object/GameObject.h"
#include "game/base/BaseView.h"
#include "game/base/presentation/EffectModeSwitch.h"
#include "game/core/BuildConfig.h"
#include "testing/RuntimeFixture.h"
#include "game/core/ClientSession.h"
#include "game/data/rows/BuildingKind.h"
#include "game/core/Fixed.h"
#include "game/data/KeyedTable.h"

namespace game {
namespace {

// The environment needs its lists and the effect switch in place before its Start runs, since
// Start switches both object groups from them. Every test therefore begins with two lights, one
// alternative object and preset tables of unequal length.
class EnvironmentPresetTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // The session restarts on both sides of a test, here and in TearDown, each time while the
    // runtime is up.
    ClientSession::Restart();
    for (const char* name : {"day", "night"}) {
      // The lambda copies the name pointer, which points to a string literal and so stays valid
      // after the loop.
      engine::Prefabs::Register(std::string(EnvironmentPreset::kPrefabFolder) + name, [name](engine::Transform* parent) {
        return engine::GameObject::Create(name, parent);
      });
    }
    effects_ = engine::GameObject::Create("effects")->AddComponent<EffectModeSwitch>();
    engine::GameObject* go = engine::GameObject::Create("environment");
    // Inactive while the lists are filled, so that Start cannot run on empty ones.
    go->SetActive(false);
    preset_ = go->AddComponent<EnvironmentPreset>();
    for (int i = 0; i < 2; ++i) {
      lights_[i] = engine::GameObject::Create("light")->AddComponent<engine::Light>();
      preset_->lightObjects.emplace_back(lights_[i]->gameObject());
    }
    alternative_ = engine::GameObject::Create("alternative");
    preset_->alternativeObjects.emplace_back(alternative_);
    // No prefab is registered for the third name, so preset 3 is the case of a failed load.
    preset_->prefabNames = {"day", "night", "missing"};
    preset_->firstLightColours = {{255.0f, 0.0f, 0.0f, 255.0f}, {0.0f, 255.0f, 0.0f, 255.0f}};
    // Channels are divided by 255, so 51 reaches the light as 0.2. With one entry, only preset 1
    // has a colour for the second light, and no list gives it an intensity.
    preset_->secondLightColours = {{0.0f, 0.0f, 51.0f, 255.0f}};
    preset_->firstLightIntensities = {0.5f, 0.8f};
    go->SetActive(true);
  }
  void TearDown() override {
    ClientSession::Restart();
    RuntimeTest::TearDown();
  }

  EffectModeSwitch* effects_ = nullptr;
  EnvironmentPreset* preset_ = nullptr;
  engine::Light* lights_[2] = {};
  engine::GameObject* alternative_ = nullptr;
};

TEST_F(EnvironmentPresetTest, PresetsKeepOneInstanceAndColourTheLights) {
  preset_->Apply(0);
  EXPECT_EQ(preset_->GetCurrentPreset(), 1) << "0 applies preset 1";
  // The Ref turns false once its object is destroyed, so it can later tell whether this instance
  // has gone.
  engine::Ref<engine::GameObject> first = preset_->currentInstance();
  ASSERT_TRUE(first);
  EXPECT_EQ(lights_[0]->color(), engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_FLOAT_EQ(lights_[0]->intensity(), 0.5f);
  EXPECT_EQ(lights_[1]->color(), engine::Color(0.0f, 0.0f, 0.2f, 1.0f));
  EXPECT_EQ(effects_->GetMode(), EffectMode::Off);

  preset_->Apply(1);
  EXPECT_EQ(preset_->currentInstance(), first.Get()) << "the current preset again keeps its instance";

  preset_->Apply(2);
  // No Step runs between Apply and this check, so a destruction put off to the end of the frame
  // would fail it.
  EXPECT_FALSE(first) << "the previous instance goes at once";
  engine::Ref<engine::GameObject> second = preset_->currentInstance();
  ASSERT_TRUE(second);
  EXPECT_EQ(lights_[0]->color(), engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
  EXPECT_FLOAT_EQ(lights_[0]->intensity(), 0.8f);
  EXPECT_EQ(lights_[1]->color(), engine::Color(0.0f, 0.0f, 0.2f, 1.0f)) << "table B has no second entry";

  // A preset whose prefab cannot be loaded keeps the one on screen.
  preset_->Apply(3);
  // A failed load leaves the preset number, the instance and the light colours together at preset
  // 2.
  EXPECT_EQ(preset_->GetCurrentPreset(), 2);
  EXPECT_EQ(preset_->currentInstance(), second.Get());
  EXPECT_EQ(lights_[0]->color(), engine::Color(0.0f, 1.0f, 0.0f, 1.0f));

  // Preset 1 left the effect mode Off earlier in this test; with this flag set it selects the
  // second effect.
  BuildConfig::PresetOneEffect = true;
  preset_->Apply(1);
  EXPECT_EQ(effects_->GetMode(), EffectMode::SecondEffect);
  EXPECT_EQ(effects_->GetAppliedIntensity(), 30);
  preset_->HideInstance();
  // Hiding only deactivates the instance: currentInstance still returns it.
  EXPECT_FALSE(preset_->currentInstance()->activeSelf());
}

TEST_F(EnvironmentPresetTest, EveryApplyDropsTheCategory12Objects) {
  auto record = std::make_shared<MapObjectData>();
  record->kind = BuildingKind::Obstacle;
  // Makes preset 1 current first, so that the later Apply(1) takes the path that keeps the
  // instance.
  preset_->Apply(1);
  BaseView::Instance().CreateBuildingObject(record);
  // The production building is the control: it has to survive the call that removes the obstacle.
  auto other = std::make_shared<MapObjectData>();
  other->kind = BuildingKind::Production;
  BaseView::Instance().CreateBuildingObject(other);
  preset_->Apply(1);  // the current preset again
  EXPECT_TRUE(BaseView::Instance().GetBuildingsOfKind(BuildingKind::Obstacle).empty());
  EXPECT_EQ(BaseView::Instance().GetBuildingsOfKind(BuildingKind::Production).size(), 1u);
}

TEST_F(EnvironmentPresetTest, EffectGroups) {
  // Start ran with the switch present: its fixed mode shows the lights.
  Step();
  EXPECT_TRUE(lights_[0]->gameObject()->activeSelf());
  // Nothing in SetUp hides the alternative object, so its being inactive comes from the group
  // switch.
  EXPECT_FALSE(alternative_->activeSelf());
  preset_->ApplyEffectGroups(EffectMode::FirstEffect);
  EXPECT_TRUE(alternative_->activeSelf());
  EXPECT_FALSE(lights_[0]->gameObject()->activeSelf());
  EXPECT_FALSE(lights_[1]->gameObject()->activeSelf());
}

}  // namespace
}  // namespace game
