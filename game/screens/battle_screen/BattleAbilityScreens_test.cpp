// The battle screens' part of an ability's view, as an ability's start and
// end ask it: the hub and the battle window suspended and resumed, the
// speed set back on the battle screen, and a panel that holds the view.
#include "game/screens/battle_screen/BattleAbilityScreens.h"

#include <gtest/gtest.h>

#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "game/battle/core/BattleSettings.h"
#include "game/core/ClientSession.h"
#include "game/models/SceneObjects.h"
#include "engine/assets/Prefabs.h"
#include "engine/runtime/Time.h"
#include "game/screens/battle_screen/AbilityPanel.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/screens/battle_screen/BattleScreenWindow.h"
#include "game/models/BattleState.h"
#include "game/battle/control/AbilityViewFixture_test.h"
#include "game/flow/FlowBattleView.h"
#include "game/screens/battle_screen/HomeHubWindow.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/windows/WindowManager.h"
#include "game/flow/GameFlowController.h"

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

// An ability taking the client's view with the battle screens' part: the
// hub and the battle window open.
class BattleAbilityScreensTest : public FlowBattleTest, protected AbilityViewPart {
 protected:
  ClientSession session_;

  void SetUp() override {
    FlowBattleTest::SetUp();
    StartAbilityView();
    // The battle screens' part of an ability's view, which they give when
    // they register.
    GiveBattleAbilityScreens();
    hub_ = OpenWindow<HomeHubWindow>(911, kHubPath);
    battle_ = OpenWindow<BattleScreenWindow>(912, kScreenPath);
  }
  void TearDown() override {
    StopAbilityView();
    FlowBattleTest::TearDown();
  }

  engine::Ref<HomeHubWindow> hub_;
  engine::Ref<BattleScreenWindow> battle_;
};

// An ability panel that holds the view keeps the main camera off at the
// ability's end: it restores the view itself when it closes.
TEST_F(BattleAbilityScreensTest, CameraModeIsTakenAtBeginAndGivenBackAtTheEnd) {
  static bool holding;
  AbilityPanel::RegisterExclusiveFlag(&holding);
  for (const bool held : {false, true}) {
    SCOPED_TRACE(held);
    camera_->SetActive(true);
    holding = false;
    BattleAbility* a = MakeAbility(106, true);
    a->view->ownCamera = engine::GameObject::Create("ability camera")->AddComponent<engine::Camera>();
    a->Begin();
    holding = held;
    engine::Object::DestroyImmediate(a->gameObject());
    FlowBattleView::ShowPending();  // as the frame does after the step
    EXPECT_EQ(camera_->activeSelf(), !held);
    SceneObjects::SetActiveEffect(nullptr);
  }
  holding = false;
}

TEST_F(BattleAbilityScreensTest, WindowsAreSuspendedOnceAndResumedOnceHoweverOftenAsked) {
  ASSERT_TRUE(hub_ && battle_);
  BattleAbility* a = MakeAbility(106, true);
  a->Begin();
  FlowBattleView::ShowPending();  // as the client does after a cast
  EXPECT_EQ(hub_->state(), Screen2DHandler::kSuspended);
  EXPECT_EQ(battle_->state(), Screen2DHandler::kSuspended);
  a->ResumeWindows();
  FlowBattleView::ShowPending();
  EXPECT_TRUE(hub_->IsOpen());
  EXPECT_TRUE(battle_->IsOpen());
  // Suspended again by someone else: the ability does not resume them twice.
  hub_->Suspend();
  battle_->Suspend();
  a->ResumeWindows();
  engine::Object::DestroyImmediate(a->gameObject());
  FlowBattleView::ShowPending();  // as the frame does after the step
  EXPECT_EQ(hub_->state(), Screen2DHandler::kSuspended);
  EXPECT_EQ(battle_->state(), Screen2DHandler::kSuspended);
}

// The end of a speed-restoring ability in the wave-defence mode sets the
// speed from before on the battle screen; while the results show, the
// speed stays.
TEST_F(BattleAbilityScreensTest, WaveDefenceModeDecidesLevelAndRestoresSpeedForItsTypes) {
  BattleState& battle = BattleState::Instance();
  GameFlowController::Instance().SetModeForTesting(GameMode::UnitScreen);
  for (const bool results : {false, true}) {
    SCOPED_TRACE(results);
    battle_->resultPanel = engine::GameObject::Create("results")->AddComponent<Element2D>();
    battle_->resultPanel->SetVisible(results);
    battle.speedBeforeAbility = 4.0f;
    battle.gameSpeed = 1.0f;
    engine::Time::SetTimeScale(1.0f);
    BattleAbility* a = MakeAbility(104, false);
    engine::Object::DestroyImmediate(a->gameObject());
    FlowBattleView::ShowPending();  // as the frame does after the step
    EXPECT_EQ(battle.gameSpeed, results ? 1.0f : 4.0f);
    EXPECT_EQ(engine::Time::timeScale(), results ? 1.0f : 4.0f);
  }
}

}  // namespace
}  // namespace game
