#include "game/battle/abilities/BattleAbility.h"

#include <gtest/gtest.h>

#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "game/base/WorldLabelManager.h"
#include "game/battle/core/BattleSettings.h"
#include "game/models/SceneRefs.h"
#include "engine/assets/Prefabs.h"
#include "engine/runtime/Time.h"
#include "game/screens/battle_screen/AbilityPanel.h"
#include "game/battle/control/BattleInputController.h"
#include "game/screens/battle_screen/BattleAbilityScreens.h"
#include "game/screens/battle_screen/BattleScreenWindow.h"
#include "game/battle/control/BattleState.h"
#include "game/flow/FlowBattleTestFixture_test.h"
#include "game/screens/battle_screen/HomeHubWindow.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr const char* kHubPath = "UI/Test/AbilityHub";
constexpr const char* kScreenPath = "UI/Test/AbilityScreen";

// The two windows an ability suspends, registered and open.
template <class T>
T* OpenWindow(int32_t row, const char* path) {
  engine::Prefabs::Register(path, [](engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create("window", parent);
    go->AddComponent<T>();
    return go;
  });
  WindowManager::Instance().AddRow<T>(row, path);
  T* window = WindowManager::Instance().GetOrCreate<T>();
  if (window != nullptr) window->Open();
  return window;
}

// An ability taking the client's view: its camera, its windows, the
// wave-defence mode's battle state.
class BattleAbilityViewTest : public FlowBattleTest {
 protected:
  void SetUp() override {
    FlowBattleTest::SetUp();
    camera_ = engine::GameObject::Create("main camera");
    SceneRefs::mainCamera = camera_->AddComponent<engine::Camera>();
    WindowManager::ResetForTesting();
    // The battle screens' part of an ability's view, which they give when
    // they register.
    GiveBattleAbilityScreens();
    hub_ = OpenWindow<HomeHubWindow>(911, kHubPath);
    battle_ = OpenWindow<BattleScreenWindow>(912, kScreenPath);
    input_ = engine::GameObject::Create("input")->AddComponent<BattleInputController>();
    SceneRefs::inputController = input_;
  }
  void TearDown() override {
    WindowManager::ResetForTesting();
    engine::Prefabs::ResetForTesting();
    BattleState::Instance().Reset();
    engine::Time::SetTimeScale(1.0f);
    SceneRefs::Clear();
    BattleSettings::MapRoot.Reset();
    WorldLabelManager::labelsVisible = true;
    FlowBattleTest::TearDown();
  }
  BattleAbility* MakeAbility(int32_t type, bool ownCamera) {
    engine::GameObject* go = engine::GameObject::Create("ability");
    auto* a = go->AddComponent<BattleAbility>();
    a->usesOwnCamera = ownCamera;
    a->Init(type, 2, nullptr);
    return a;
  }

  engine::Ref<engine::GameObject> camera_;
  engine::Ref<HomeHubWindow> hub_;
  engine::Ref<BattleScreenWindow> battle_;
  BattleInputController* input_ = nullptr;
};

TEST_F(BattleAbilityViewTest, CameraModeIsTakenAtBeginAndGivenBackAtTheEnd) {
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

TEST_F(BattleAbilityViewTest, WindowsAreSuspendedOnceAndResumedOnceHoweverOftenAsked) {
  ASSERT_TRUE(hub_ && battle_);
  BattleAbility* a = MakeAbility(106, true);
  a->Begin();
  EXPECT_EQ(hub_->state(), Screen2DHandler::kSuspended);
  EXPECT_EQ(battle_->state(), Screen2DHandler::kSuspended);
  a->ResumeWindows();
  EXPECT_TRUE(a->IsHubWindowResumed());
  EXPECT_TRUE(hub_->IsOpen());
  EXPECT_TRUE(battle_->IsOpen());
  // Suspended again by someone else: the ability does not resume them twice.
  hub_->Suspend();
  battle_->Suspend();
  a->ResumeWindows();
  engine::Object::DestroyImmediate(a->gameObject());
  EXPECT_EQ(hub_->state(), Screen2DHandler::kSuspended);
  EXPECT_EQ(battle_->state(), Screen2DHandler::kSuspended);
}

TEST_F(BattleAbilityViewTest, WaveDefenceModeDecidesLevelAndRestoresSpeedForItsTypes) {
  struct Case {
    GameMode mode;
    int32_t type;
    int32_t level;
    float speedAfter;
  };
  BattleState& battle = BattleState::Instance();
  battle.abilityLevel = 5;
  for (const Case c : {Case{GameMode::UnitScreen, 104, 5, 4.0f}, Case{GameMode::UnitScreen, 106, 5, 1.0f},
                       Case{GameMode::Attack, 104, 2, 1.0f}}) {
    GameFlowController::Instance().SetModeForTesting(c.mode);
    battle.speedBeforeAbility = 4.0f;
    battle.gameSpeed = 1.0f;
    engine::Time::SetTimeScale(1.0f);
    BattleAbility* a = MakeAbility(c.type, false);
    EXPECT_EQ(a->level, c.level) << Code(c.mode) << "/" << c.type;
    engine::Object::DestroyImmediate(a->gameObject());
    EXPECT_EQ(battle.gameSpeed, c.speedAfter) << Code(c.mode) << "/" << c.type;
    EXPECT_EQ(engine::Time::timeScale(), c.speedAfter);
  }
  // While the results show, the speed stays.
  battle_->resultPanel = engine::GameObject::Create("results")->AddComponent<Element2D>();
  battle_->resultPanel->SetVisible(true);
  GameFlowController::Instance().SetModeForTesting(GameMode::UnitScreen);
  BattleAbility* a = MakeAbility(104, false);
  engine::Object::DestroyImmediate(a->gameObject());
  EXPECT_EQ(battle.gameSpeed, 1.0f);
}

}  // namespace
}  // namespace game
