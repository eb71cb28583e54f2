#include "game/battle/abilities/BattleAbility.h"

#include <gtest/gtest.h>

#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "game/base/WorldLabelManager.h"
#include "game/battle/core/BattleSettings.h"
#include "game/models/SceneRefs.h"
#include "game/battle/abilities/AbilityHooks.h"
#include "game/battle/abilities/AbilityPanel.h"
#include "game/battle/control/BattleInputController.h"
#include "game/battle/core/BattleTestFixture_test.h"
#include "game/flow/GameFlowController.h"

namespace game {
namespace {

class CountingWindow : public Screen2DHandler {
 public:
  int suspended = 0;
  int resumed = 0;
  void Suspend() override { ++suspended; }
  void Resume() override { ++resumed; }
};

class BattleAbilityTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    camera_ = engine::GameObject::Create("main camera");
    SceneRefs::mainCamera = camera_->AddComponent<engine::Camera>();
    hub_ = engine::GameObject::Create("hub")->AddComponent<CountingWindow>();
    battle_ = engine::GameObject::Create("battle")->AddComponent<CountingWindow>();
    AbilityHooks& hooks = AbilityHooks::Instance();
    hooks.hubWindow = [this]() -> Screen2DHandler* { return hub_.Get(); };
    hooks.battleWindow = [this]() -> Screen2DHandler* { return battle_.Get(); };
    input_ = engine::GameObject::Create("input")->AddComponent<BattleInputController>();
    SceneRefs::inputController = input_;
    hooks.restoreSavedGameSpeed = [this](Screen2DHandler*) { ++speedRestores_; };
  }
  void TearDown() override {
    SceneRefs::Clear();
    BattleSettings::MapRoot.Reset();
    WorldLabelManager::labelsVisible = true;
    BattleTest::TearDown();
  }
  BattleAbility* MakeAbility(int32_t type, bool ownCamera) {
    engine::GameObject* go = engine::GameObject::Create("ability");
    auto* a = go->AddComponent<BattleAbility>();
    a->usesOwnCamera = ownCamera;
    a->Init(type, 2, nullptr);
    return a;
  }

  engine::Ref<engine::GameObject> camera_;
  engine::Ref<CountingWindow> hub_;
  engine::Ref<CountingWindow> battle_;
  BattleInputController* input_ = nullptr;
  int speedRestores_ = 0;
};

TEST_F(BattleAbilityTest, CameraModeIsTakenAtBeginAndGivenBackAtTheEnd) {
  struct Case {
    bool ownCamera;
    bool panelHoldsView;
    bool restoredAtEnd;
  };
  static bool holding;
  AbilityPanel::RegisterExclusiveFlag(&holding);
  for (const Case c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, true}}) {
    camera_->SetActive(true);
    input_->inputEnabled = WorldLabelManager::labelsVisible = true;
    input_->aimPointsFrozen = true;
    holding = false;
    BattleAbility* a = MakeAbility(106, c.ownCamera);
    a->ownCamera = engine::GameObject::Create("ability camera")->AddComponent<engine::Camera>();
    a->Begin();
    EXPECT_EQ(camera_->activeSelf(), !c.ownCamera);
    EXPECT_EQ(input_->inputEnabled, !c.ownCamera);
    EXPECT_FALSE(input_->aimPointsFrozen) << "the start lets the aim points follow again";
    EXPECT_EQ(WorldLabelManager::labelsVisible, !c.ownCamera);
    EXPECT_EQ(SceneRefs::activeEffect == a->ownCamera.Get(), c.ownCamera);
    holding = c.panelHoldsView;
    engine::Object::DestroyImmediate(a->gameObject());
    EXPECT_EQ(camera_->activeSelf(), c.restoredAtEnd) << c.ownCamera << c.panelHoldsView;
    EXPECT_EQ(input_->inputEnabled, c.restoredAtEnd);
    EXPECT_EQ(WorldLabelManager::labelsVisible, c.restoredAtEnd);
    EXPECT_EQ(!SceneRefs::activeEffect, c.restoredAtEnd);
    SceneRefs::SetActiveEffect(nullptr);
  }
  holding = false;
}

TEST_F(BattleAbilityTest, WindowsAreSuspendedOnceAndResumedOnceHoweverOftenAsked) {
  BattleAbility* a = MakeAbility(106, true);
  a->Begin();
  EXPECT_EQ(hub_->suspended, 1);
  EXPECT_EQ(battle_->suspended, 1);
  a->ResumeWindows();
  a->ResumeWindows();
  EXPECT_TRUE(a->IsHubWindowResumed());
  engine::Object::DestroyImmediate(a->gameObject());
  EXPECT_EQ(hub_->resumed, 1);
  EXPECT_EQ(battle_->resumed, 1);
}

TEST_F(BattleAbilityTest, WaveDefenceModeDecidesLevelAndRestoresSpeedForItsTypes) {
  struct Case {
    int32_t mode, type;
    int32_t level;
    int speedRestores;
  };
  AbilityHooks::Instance().selectedAbilityLevel = [] { return 5; };
  for (const Case c : {Case{7, 104, 5, 1}, Case{7, 106, 5, 0}, Case{2, 104, 2, 0}}) {
    GameFlowController::Instance().mode = c.mode;
    speedRestores_ = 0;
    BattleAbility* a = MakeAbility(c.type, false);
    EXPECT_EQ(a->level, c.level) << c.mode << "/" << c.type;
    engine::Object::DestroyImmediate(a->gameObject());
    EXPECT_EQ(speedRestores_, c.speedRestores) << c.mode << "/" << c.type;
  }
}

TEST_F(BattleAbilityTest, TargetPointGoesThroughTheMapRoot) {
  engine::GameObject* root = engine::GameObject::Create("map root");
  root->transform()->SetPosition({10.0f, 1.0f, -4.0f});
  BattleSettings::MapRoot = root->transform();
  BattleAbility* a = MakeAbility(106, false);
  a->SetTargetPoint({F(2), F(3)});
  EXPECT_EQ(a->targetPoint, (FixedVector{F(2), F(3)}));
  EXPECT_FLOAT_EQ(a->targetWorldPosition.x, 12.0f);
  EXPECT_FLOAT_EQ(a->targetWorldPosition.y, 1.0f);
  EXPECT_FLOAT_EQ(a->targetWorldPosition.z, -1.0f);
}

}  // namespace
}  // namespace game
