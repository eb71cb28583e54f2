#include "game/battle/abilities/BattleAbility.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/base/WorldLabelManager.h"
#include "game/battle/control/AbilityViewFixture_test.h"
#include "game/models/BattleState.h"
#include "game/battle/core/BattleSettings.h"
#include "game/battle/core/BattleViewEvents.h"
#include "game/battle/core/TestBattleHost_test.h"
#include "game/flow/AbilityScreens.h"
#include "game/flow/FlowBattleView.h"
#include "game/models/SceneObjects.h"
#include "game/data/KeyedTable.h"
#include "game/flow/GameFlowController.h"

namespace game {
namespace {

// An ability's panel as the recording screens below make it.
class PanelDouble : public engine::MonoBehaviour {};

// The battle screens' part of an ability's view, recorded: what was
// suspended and resumed, the speeds set, whether a panel holds the view,
// and the panels opened and closed.
class RecordingAbilityScreens : public AbilityScreens {
 public:
  void SuspendHub() override { ++hubSuspends; }
  void SuspendBattleWindow() override { ++battleSuspends; }
  bool ResumeHub() override {
    ++hubResumes;
    return hubThere;
  }
  void ResumeBattleWindow() override { ++battleResumes; }
  void SetBattleSpeed(float speed) override { speeds.push_back(speed); }
  bool AnyExclusivePanelShowing() const override { return panelHoldsView; }
  void OpenPanel(BattleAbility& ability) override {
    ++panelsOpened;
    ability.view->panel = engine::GameObject::Create("panel")->AddComponent<PanelDouble>();
  }
  void ClosePanel(AbilityView& view) override {
    engine::MonoBehaviour* panel = view.panel.Get();
    if (panel == nullptr) return;
    ++panelsClosed;
    engine::Object::DestroyImmediate(panel->gameObject());
  }

  int hubSuspends = 0;
  int battleSuspends = 0;
  int hubResumes = 0;
  int battleResumes = 0;
  bool hubThere = true;
  bool panelHoldsView = false;
  std::vector<float> speeds;
  int panelsOpened = 0;
  int panelsClosed = 0;
};

// An ability taking the client's view, its screens' part recorded.
class BattleAbilityViewTest : public FlowBattleTest, protected AbilityViewPart {
 protected:
  void SetUp() override {
    FlowBattleTest::SetUp();
    StartAbilityView();
    auto screens = std::make_unique<RecordingAbilityScreens>();
    screens_ = screens.get();
    AbilityScreens::Give(std::move(screens));
  }
  void TearDown() override {
    AbilityScreens::Give(nullptr);
    StopAbilityView();
    FlowBattleTest::TearDown();
  }

  RecordingAbilityScreens* screens_ = nullptr;
};

TEST_F(BattleAbilityViewTest, CameraModeIsTakenAtBeginAndGivenBackAtTheEnd) {
  struct Case {
    bool ownCamera;
    bool panelHoldsView;
    bool restoredAtEnd;
  };
  for (const Case c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, true}}) {
    camera_->SetActive(true);
    input_->inputEnabled = WorldLabelManager::labelsVisible = true;
    input_->aimPointsFrozen = true;
    screens_->panelHoldsView = false;
    BattleAbility* a = MakeAbility(106, c.ownCamera);
    a->view->ownCamera = engine::GameObject::Create("ability camera")->AddComponent<engine::Camera>();
    a->Begin();
    FlowBattleView::ShowPending();  // as the client does after a cast
    EXPECT_EQ(camera_->activeSelf(), !c.ownCamera);
    EXPECT_EQ(input_->inputEnabled, !c.ownCamera);
    EXPECT_FALSE(input_->aimPointsFrozen) << "the start lets the aim points follow again";
    EXPECT_EQ(WorldLabelManager::labelsVisible, !c.ownCamera);
    EXPECT_EQ(SceneObjects::activeEffect == a->view->ownCamera.Get(), c.ownCamera);
    screens_->panelHoldsView = c.panelHoldsView;
    engine::Object::DestroyImmediate(a->gameObject());
    FlowBattleView::ShowPending();  // as the frame does after the step
    EXPECT_EQ(camera_->activeSelf(), c.restoredAtEnd) << c.ownCamera << c.panelHoldsView;
    EXPECT_EQ(input_->inputEnabled, c.restoredAtEnd);
    EXPECT_EQ(WorldLabelManager::labelsVisible, c.restoredAtEnd);
    EXPECT_EQ(!SceneObjects::activeEffect, c.restoredAtEnd);
    SceneObjects::SetActiveEffect(nullptr);
  }
}

// The hub is resumed once it was there to resume, the battle window once
// whether or not it was; the ability's end asks neither again.
TEST_F(BattleAbilityViewTest, WindowsAreSuspendedOnceAndResumedOnceHoweverOftenAsked) {
  for (const bool hubThere : {true, false}) {
    SCOPED_TRACE(hubThere);
    *screens_ = RecordingAbilityScreens();
    screens_->hubThere = hubThere;
    BattleAbility* a = MakeAbility(106, true);
    a->Begin();
    FlowBattleView::ShowPending();  // as the client does after a cast
    EXPECT_EQ(screens_->hubSuspends, 1);
    EXPECT_EQ(screens_->battleSuspends, 1);
    a->ResumeWindows();
    FlowBattleView::ShowPending();
    EXPECT_EQ(a->IsHubWindowResumed(), hubThere);
    // Still queued as the ability ends: its end shows it first.
    a->ResumeWindows();
    engine::Object::DestroyImmediate(a->gameObject());
    FlowBattleView::ShowPending();  // as the frame does after the step
    EXPECT_EQ(screens_->hubResumes, hubThere ? 1 : 3) << "asked until a hub was there";
    EXPECT_EQ(screens_->battleResumes, 1);
  }
}

// The ability is destroyed in its step, its end plays when the queue is
// taken: from its view record, as does a resume it queued in the same
// step. Its hub is asked as often as ever, its panel closed once. (A host
// that answers without taking the queue, so nothing plays before the
// ability is gone.)
TEST_F(BattleAbilityViewTest, AnAbilityGoneBeforeItsQueueIsTakenStillResumesAndClosesItsPanel) {
  for (const bool hubThere : {true, false}) {
    SCOPED_TRACE(hubThere);
    *screens_ = RecordingAbilityScreens();
    screens_->hubThere = hubThere;
    TestBattleHost host;
    BattleAbility* a = MakeAbility(106, true);
    a->view->panelPrefabName = "panel";
    a->Begin();
    BattleViewEvents::Instance().Drain(FlowBattleView::Show);
    ASSERT_EQ(screens_->panelsOpened, 1);
    const std::shared_ptr<AbilityView> view = a->view;
    const engine::Ref<engine::MonoBehaviour> panel = view->panel;
    ASSERT_TRUE(panel);

    a->ResumeWindows();
    engine::Object::DestroyImmediate(a->gameObject());
    EXPECT_EQ(screens_->hubResumes + screens_->panelsClosed, 0) << "nothing plays before the queue is taken";
    BattleViewEvents::Instance().Drain(FlowBattleView::Show);
    EXPECT_EQ(screens_->hubResumes, hubThere ? 1 : 2) << "asked until a hub was there";
    EXPECT_EQ(screens_->battleResumes, 1);
    EXPECT_EQ(screens_->panelsClosed, 1);
    EXPECT_FALSE(panel) << "its panel goes with its end";
    EXPECT_FALSE(view->panel);
    EXPECT_TRUE(camera_->activeSelf()) << "the main camera is back";
  }
}

// In the wave-defence mode the run's ability level holds, and the end of a
// speed-restoring type has the battle screen set the speed from before.
TEST_F(BattleAbilityViewTest, WaveDefenceModeDecidesLevelAndRestoresSpeedForItsTypes) {
  struct Case {
    GameMode mode;
    int32_t type;
    int32_t level;
    bool restoresSpeed;
  };
  BattleState& battle = BattleState::Instance();
  battle.abilityLevel = 5;
  for (const Case c : {Case{GameMode::UnitScreen, 104, 5, true}, Case{GameMode::UnitScreen, 106, 5, false},
                       Case{GameMode::Attack, 104, 2, false}}) {
    GameFlowController::Instance().SetModeForTesting(c.mode);
    battle.speedBeforeAbility = 4.0f;
    screens_->speeds.clear();
    BattleAbility* a = MakeAbility(c.type, false);
    EXPECT_EQ(a->level, c.level) << Code(c.mode) << "/" << c.type;
    engine::Object::DestroyImmediate(a->gameObject());
    FlowBattleView::ShowPending();  // as the frame does after the step
    EXPECT_EQ(screens_->speeds, c.restoresSpeed ? std::vector<float>{4.0f} : std::vector<float>{})
        << Code(c.mode) << "/" << c.type;
  }
}

}  // namespace
}  // namespace game
