// The bombing run's panel while the run is aimed through the client's touch
// input: it draws the line, holds the view until the launch and its
// confirmed cancel ends the run.
#include "game/screens/battle_screen/BombingRunPanel.h"

#include <gtest/gtest.h>

#include "engine/assets/Prefabs.h"
#include "engine/input/Input.h"
#include "engine/media/LineRenderer.h"
#include "engine/object/GameObject.h"
#include "game/battle/abilities/AbilityPrefabTable_test.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/BombingRunAbility.h"
#include "game/battle/control/BattleInputController.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/core/ClientSession.h"
#include "game/flow/FlowBattleTestFixture_test.h"
#include "game/flow/FlowBattleView.h"
#include "game/models/SceneRefs.h"
#include "game/platform/ClientSettings.h"
#include "game/screens/battle_screen/AbilityPanelTestSupport_test.h"
#include "game/ui/kit/KitMaterials.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/net/messages/RunState.h"

namespace game {
namespace {

class BombingRunPanelTest : public FlowBattleTest {
 protected:
  // Declared as a member so that the session lasts for the whole test.
  ClientSession session_;

  void SetUp() override {
    FlowBattleTest::SetUp();
    // The entry is stored under the same type id that Cast activates.
    auto entry = CombatDataEntry::Create(CombatDataKind::Kind2, BombingRunAbility::kTypeId);
    entry->SetSingleLevel(1, 1, F(20), F(0), F(0), F(2), F(0));
    CombatDataRegistry::Instance().GetEntries()[BombingRunAbility::kTypeId] = entry;
    MakeAbilityInterfaceRoot();
    RegisterAbilityPrefabTable();
    BombingRunPanel::RegisterPrefab();
    PopupManager::RegisterPrefabs();
    // The line model: a line renderer on an object of its own.
    engine::Prefabs::Register(BombingRunPanel::kLinePrefab, [](engine::Transform* parent) {
      // Parented to whatever DrawLine's load and instantiate pass in; the renderer is what
      // DrawLine later looks for with GetComponent.
      engine::GameObject* go = engine::GameObject::Create("line", parent);
      go->AddComponent<engine::LineRenderer>();
      return go;
    });
    input_ = engine::GameObject::Create("input")->AddComponent<BattleInputController>();
    // The panel and the ticks reach the input through this shared reference, so it is set before
    // any cast.
    SceneRefs::inputController = input_;
    MakeMap(50, 50);
    // Starts at 1 so that both changes can be seen: the cast lowers the level to 0, and the cancel
    // has to bring back 1.
    ClientSettings::Instance().SetEffectsLevel(1);
    BattleCommandLog::Instance().StartRecording();
  }
  void TearDown() override {
    BattleCommandLog::Instance().Reset();
    AbilityRegistry::Instance().Reset();
    SceneRefs::Clear();
    // Busy is static and would otherwise carry over into the next test when one stops early with
    // the view still held.
    BombingRunPanel::Busy = false;
    FlowBattleTest::TearDown();
  }

  // One battle step of 1/64 s with the finger from `from` to `to`.
  void Tick(bool released = false) {
    // At 64 steps a second, 25 ticks cover about 0.39 s and 60 ticks about 0.94 s.
    Step(1.0f / 64.0f);
    // Once the release has frozen the aim, the points stay as they were; writing them again would
    // undo what the freeze is there to keep.
    if (!input_->aimPointsFrozen) {
      input_->abilityStartPoint = from_;
      input_->abilityHoverPoint = to_;
    }
    input_->touchReleased = released;
    // Published before the step runs, so that the step works with this tick's points and release
    // rather than the previous tick's.
    BattleInputController::PublishAim();  // as the input does when it samples
    BattleStep::Run();
    // The step's view work is pending until shown here, so the panel and its line are checked only
    // after this call.
    FlowBattleView::ShowPending();
  }
  // Activates the run at level 1 and returns it from the front of the active list, or null when
  // nothing became active or the front is another ability.
  BombingRunAbility* Cast() {
    AbilityRegistry::Instance().Activate(BombingRunAbility::kTypeId, 1, FixedVector{}, nullptr);
    FlowBattleView::ShowPending();  // as the tap that casts it does
    const auto& active = AbilityRegistry::Instance().GetActive();
    return active.empty() ? nullptr : dynamic_cast<BombingRunAbility*>(active.front().Get());
  }

  BattleInputController* input_ = nullptr;
  engine::Vector3 from_{10.0f, 0.0f, 10.0f};
  // Three units from the start along z, which gives the line its expected length.
  engine::Vector3 to_{10.0f, 0.0f, 13.0f};
};

TEST_F(BombingRunPanelTest, TheLineRunsFromTheFingerBackToTheStartAndTheViewComesBackAtTheLaunch) {
  BombingRunAbility* run = Cast();
  ASSERT_NE(run, nullptr);
  // The cast fails unless the view opened the real panel type.
  auto* panel = dynamic_cast<BombingRunPanel*>(run->view->panel.Get());
  ASSERT_NE(panel, nullptr) << "the cast opens the panel";
  EXPECT_TRUE(BombingRunPanel::Busy);
  EXPECT_FALSE(input_->inputEnabled);
  EXPECT_EQ(ClientSettings::Instance().GetEffectsLevel(), 0);

  // Enough ticks for the aiming to have drawn a line; each drawing replaces the object, so the
  // line is read only afterwards.
  for (int i = 0; i < 25; ++i) Tick();
  engine::GameObject* line = panel->line.Get();
  ASSERT_NE(line, nullptr);
  // The object sits at the finger, z 13, raised by kLineHeight.
  EXPECT_EQ(line->transform()->localPosition(), (engine::Vector3{10.0f, BombingRunPanel::kLineHeight, 13.0f}));
  // Point 1 is relative to the object: 10 - 13 = -3 along z, back to the drag start.
  EXPECT_EQ(line->GetComponent<engine::LineRenderer>()->GetPosition(1), (engine::Vector3{0.0f, 0.0f, -3.0f}));

  // A single released tick moves the run from aiming to its pause and freezes the points.
  Tick(true);
  ASSERT_EQ(run->state, BombingRunAbility::RunState::Pause);
  EXPECT_TRUE(input_->aimPointsFrozen);
  // The release step draws the line once more, then confirms it.
  ASSERT_TRUE(panel->line);
  EXPECT_NE(panel->line->GetComponent<engine::LineRenderer>()->startColor(), engine::Color::white) << "red";

  // The pause lasts an unspecified number of ticks, so the loop stops as soon as the run starts
  // and gives up after 60.
  for (int i = 0; i < 60 && run->state != BombingRunAbility::RunState::Run; ++i) Tick();
  EXPECT_EQ(run->state, BombingRunAbility::RunState::Run);
  EXPECT_FALSE(BombingRunPanel::Busy);
  EXPECT_TRUE(input_->inputEnabled);
  EXPECT_FALSE(panel->line) << "gone with the aiming";
}

TEST_F(BombingRunPanelTest, AConfirmedCancelEndsTheRunAndGivesTheEffectsLevelBack) {
  LoadNumberedTexts();
  BombingRunAbility* run = Cast();
  ASSERT_NE(run, nullptr);
  // The cancel destroys the run, after which the raw pointer must not be used; the reference can
  // still be asked whether the object lives.
  const engine::Ref<BombingRunAbility> alive(run);
  auto* panel = dynamic_cast<BombingRunPanel*>(run->view->panel.Get());
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->counterLabel);
  EXPECT_EQ(panel->counterLabel->GetText(), "text 1030");
  // The click only opens the question; the run goes on until the confirmation below.
  panel->OnCancel(UiEvent(UiEventKind::Click, panel->cancelButton.Get()));
  ASSERT_TRUE(panel->confirmBox);
  EXPECT_EQ(panel->confirmBox->titleLabel->GetText(), "text 1994");
  EXPECT_EQ(panel->confirmBox->messageLabel->GetText(), "text 1029");
  // Calls the confirmation handler directly, in place of a click on the box's button.
  panel->OnCancelConfirmed(UiEvent(UiEventKind::Click, nullptr));
  EXPECT_FALSE(alive);
  EXPECT_TRUE(AbilityRegistry::Instance().GetActive().empty());
  EXPECT_FALSE(BombingRunPanel::Busy);
  EXPECT_TRUE(input_->inputEnabled);
  // The freeze is lifted too, so a later aim can take new points.
  EXPECT_FALSE(input_->aimPointsFrozen);
  EXPECT_EQ(ClientSettings::Instance().GetEffectsLevel(), 1);
}

}  // namespace
}  // namespace game
