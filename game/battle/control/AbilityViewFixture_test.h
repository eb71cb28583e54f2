#pragma once
// Test support only: an ability taking the client's view on the battle
// fixture: the main camera, the battle input, and the wave-defence mode's
// battle state and speed reset afterwards.

#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/base/WorldLabelManager.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/battle/control/BattleInputController.h"
#include "game/models/BattleState.h"
#include "game/battle/core/BattleSettings.h"
#include "game/flow/FlowBattleTestFixture_test.h"
#include "game/models/SceneRefs.h"

namespace game {

// The client's view an ability takes, as a part a fixture holds beside the
// flow's battle fixture: the main camera and the battle input in the scene's
// references, and what the ability changed put back.
class AbilityViewPart {
 protected:
  // After the battle fixture's set-up.
  void StartAbilityView() {
    camera_ = engine::GameObject::Create("main camera");
    SceneRefs::mainCamera = camera_->AddComponent<engine::Camera>();
    input_ = engine::GameObject::Create("input")->AddComponent<BattleInputController>();
    SceneRefs::inputController = input_;
  }
  // Before the battle fixture's tear-down.
  void StopAbilityView() {
    BattleState::Instance().Reset();
    engine::Time::SetTimeScale(1.0f);
    SceneRefs::Clear();
    BattleSettings::MapRoot.Reset();
    WorldLabelManager::labelsVisible = true;
  }
  BattleAbility* MakeAbility(int32_t type, bool ownCamera) {
    engine::GameObject* go = engine::GameObject::Create("ability");
    auto* a = go->AddComponent<BattleAbility>();
    a->view->usesOwnCamera = ownCamera;
    a->Init(type, 2, nullptr);
    return a;
  }

  engine::Ref<engine::GameObject> camera_;
  BattleInputController* input_ = nullptr;
};

class AbilityViewTest : public FlowBattleTest, protected AbilityViewPart {
 protected:
  void SetUp() override {
    FlowBattleTest::SetUp();
    StartAbilityView();
  }
  void TearDown() override {
    StopAbilityView();
    FlowBattleTest::TearDown();
  }
};

}  // namespace game
