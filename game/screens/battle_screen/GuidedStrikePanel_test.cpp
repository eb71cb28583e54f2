// The panels of the guided strike and the cluster dive: what they show as
// the strike is aimed and launched, the guided strike's closing flash that
// ends it, and the cancel buttons that ask before they end the ability.
#include "game/screens/battle_screen/GuidedStrikePanel.h"

#include <gtest/gtest.h>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/abilities/AbilityPrefabTable_test.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/ClusterDiveAbility.h"
#include "game/battle/abilities/GuidedStrikeAbility.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleStep.h"
#include "game/core/ClientSession.h"
#include "game/core/ObjectPool.h"
#include "game/flow/FlowBattleTestFixture_test.h"
#include "game/flow/FlowBattleView.h"
#include "game/flow/TutorialManager.h"
#include "game/screens/battle_screen/AbilityPanelTestSupport_test.h"
#include "game/screens/battle_screen/ClusterDivePanel.h"
#include "game/ui/kit/KitMaterials.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/json/JsonData.h"

namespace game {
namespace {

// Gives each case a 60 by 60 map with the prefabs of both panels registered, so that activating an
// ability builds a real panel whose handlers the test can call. Cast starts the ability; the rest
// of a case works on what it returns.
class StrikePanelTest : public FlowBattleTest {
 protected:
  ClientSession session_;

  void SetUp() override {
    FlowBattleTest::SetUp();
    // The pool gets a factory that makes a bare object of the asked name, so a pooled object needs
    // no prefab here.
    ObjectPool::SetFactory([](const std::string& name) { return engine::GameObject::Create(name); });
    MakeMap(60, 60);
    MakeAbilityInterfaceRoot();
    PopupManager::RegisterPrefabs();
    RegisterAbilityPrefabTable();
    GuidedStrikePanel::RegisterPrefab();
    ClusterDivePanel::RegisterPrefab();
    BattleCommandLog::Instance().StartRecording();
  }
  void TearDown() override {
    // The log and the registry are singletons that outlive a test: a recording or an ability left
    // in them would carry over into the next one.
    BattleCommandLog::Instance().Reset();
    AbilityRegistry::Instance().Reset();
    FlowBattleTest::TearDown();
  }
  template <class T>
  static T* Cast(int32_t type) {
    AbilityRegistry::Instance().Activate(type, 1, FixedVector{}, nullptr);
    const auto& active = AbilityRegistry::Instance().GetActive();
    // The ability just activated is taken to be the last in the list. An empty list or an ability
    // of another type gives nullptr, which is why callers assert on the result first.
    return active.empty() ? nullptr : dynamic_cast<T*>(active.back().Get());
  }
  static UiEvent Click(Button2D* button) { return UiEvent(UiEventKind::Click, button); }
};

// Follows one strike from the cast to its end: aiming, launch, landing, closing flash. The panel's
// looks are checked after the launch, the strike's life after the landing.
TEST_F(StrikePanelTest, TheGuidedStrikesPanelShowsTheFlightAndEndsTheStrikeAfterItsClosingFlash) {
  auto* strike = Cast<GuidedStrikeAbility>(GuidedStrikeAbility::kTypeId);
  ASSERT_NE(strike, nullptr);
  auto* panel = dynamic_cast<GuidedStrikePanel*>(strike->view->panel.Get());
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->flightElement->IsVisible());

  panel->OnFire(Click(panel->fireButton.Get()));
  EXPECT_EQ(strike->state, GuidedStrikeAbility::Phase::Flying);
  EXPECT_FALSE(panel->fireButton->IsVisible());
  EXPECT_FALSE(panel->cancelButton->IsVisible());
  EXPECT_FALSE(panel->aimingElement->IsVisible());
  EXPECT_TRUE(panel->flightElement->IsVisible());

  // Puts the strike low over the ground and points it straight down, so that one step of 1/64 s is
  // enough to land it and the long flight is skipped.
  strike->flight->SetPosition({10.0f, 1.1f, 10.0f});
  strike->forward = {0.0f, -1.0f, 0.0f};
  Step(1.0f / 64.0f);
  BattleStep::Run();
  FlowBattleView::ShowPending();  // as the frame does after each step
  ASSERT_EQ(strike->state, GuidedStrikeAbility::Phase::Landed);
  EXPECT_TRUE(panel->closingFlash);
  EXPECT_TRUE(panel->flash->IsVisible());
  // The Ref reads false once the strike is destroyed, so it can still be asked when the raw
  // pointer no longer may be used.
  const engine::Ref<GuidedStrikeAbility> alive(strike);
  // Two steps of 0.1 s stand on either side of the 0.15 s flash: after the first 0.1 s have passed
  // and the strike lives, after the second 0.2 s and it is gone.
  Step(0.1f);
  EXPECT_TRUE(alive) << "the flash lasts 0.15 s";
  Step(0.1f);
  EXPECT_FALSE(alive);
  EXPECT_TRUE(AbilityRegistry::Instance().GetActive().empty());
}

// Without a panel that has a closing flash the strike ends as it lands.
TEST_F(StrikePanelTest, AStrikeWithoutAFlashingPanelEndsAsItLands) {
  // The first round leaves the strike with no panel at all, the second gives it a panel of another
  // class, which has no closing flash to wait for.
  for (const bool otherPanel : {false, true}) {
    SCOPED_TRACE(otherPanel);
    auto* strike = Cast<GuidedStrikeAbility>(GuidedStrikeAbility::kTypeId);
    ASSERT_NE(strike, nullptr);
    ASSERT_NE(strike->view->panel.Get(), nullptr);
    // Destroyed at once rather than at the end of a frame, so the strike finds no panel when it
    // lands further down.
    engine::Object::DestroyImmediate(strike->view->panel->gameObject());
    if (otherPanel) strike->view->panel = engine::GameObject::Create("other panel")->AddComponent<ClusterDivePanel>();
    // Launched on the ability itself, since the panel with the fire button is gone.
    strike->Launch();
    strike->flight->SetPosition({10.0f, 1.1f, 10.0f});
    strike->forward = {0.0f, -1.0f, 0.0f};
    const engine::Ref<GuidedStrikeAbility> alive(strike);
    Step(1.0f / 64.0f);
    BattleStep::Run();
    FlowBattleView::ShowPending();
    // About 0.016 s after the landing, far less than the 0.15 s of a flash: a strike that waited
    // for one would still be alive here.
    Step(1.0f / 64.0f);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(AbilityRegistry::Instance().GetActive().empty());
  }
}

// In the tutorial's strike step the panel offers no cancel and shows the
// tutorial's hint; its fire button launches the strike.
TEST_F(StrikePanelTest, TheTutorialsStrikeHidesItsCancelShowsItsHintAndFiresFromThePanel) {
  // The fixture's session has the tutorial done: here it runs.
  TutorialManager::Instance().SetDone(false);
  // Set before the cast, because the cast is what opens the panel.
  TutorialManager::Instance().SetStep(GuidedStrikeAbility::kTutorialStep);
  auto* strike = Cast<GuidedStrikeAbility>(GuidedStrikeAbility::kTypeId);
  ASSERT_NE(strike, nullptr);
  auto* panel = dynamic_cast<GuidedStrikePanel*>(strike->view->panel.Get());
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->cancelButton->IsVisible()) << "the tutorial's strike cannot be cancelled";
  EXPECT_TRUE(panel->tutorialHint->IsVisible());
  panel->OnFire(Click(panel->fireButton.Get()));
  EXPECT_EQ(strike->state, GuidedStrikeAbility::Phase::Flying);
}

// Runs the same steps for both panels: the cancel press must leave the ability alive with a box
// open, and the confirmation must end it.
TEST_F(StrikePanelTest, TheCancelButtonsAskFirstAndTheConfirmationEndsTheAbility) {
  struct Case {
    const char* name;
    int32_t type;
  };
  // Makes text number N read "text N", so the box's labels show which ids were asked for.
  LoadNumberedTexts();
  // Both ask with title 1994 and message 857.
  const auto asks = [](const engine::Ref<MessageBoxPopup>& box) {
    return box && box->titleLabel->GetText() == "text 1994" && box->messageLabel->GetText() == "text 857";
  };
  for (const Case c : {Case{"guided strike", GuidedStrikeAbility::kTypeId},
                       Case{"cluster dive", ClusterDiveAbility::kTypeId}}) {
    SCOPED_TRACE(c.name);
    BattleAbility* ability = Cast<BattleAbility>(c.type);
    ASSERT_NE(ability, nullptr);
    const engine::Ref<BattleAbility> alive(ability);
    // The cast tells the two cases apart: an ability whose panel is no GuidedStrikePanel has to be
    // the cluster dive.
    if (auto* guided = dynamic_cast<GuidedStrikePanel*>(ability->view->panel.Get())) {
      guided->OnCancel(Click(guided->cancelButton.Get()));
      ASSERT_TRUE(guided->confirmBox);
      EXPECT_TRUE(asks(guided->confirmBox));
      EXPECT_TRUE(alive) << "only asked";
      guided->OnCancelConfirmed(Click(nullptr));
    } else {
      auto* dive = dynamic_cast<ClusterDivePanel*>(ability->view->panel.Get());
      ASSERT_NE(dive, nullptr);
      // Nothing has been aimed yet, so the dive's fire button, sight and hint are still hidden
      // right after the cast.
      EXPECT_FALSE(dive->fireButton->IsVisible());
      EXPECT_FALSE(dive->sight->IsVisible());
      EXPECT_FALSE(dive->hint->IsVisible());
      dive->OnCancel(Click(dive->cancelButton.Get()));
      ASSERT_TRUE(dive->confirmBox);
      EXPECT_TRUE(asks(dive->confirmBox));
      EXPECT_TRUE(alive) << "only asked";
      dive->OnCancelConfirmed(Click(nullptr));
    }
    EXPECT_FALSE(alive);
  }
}

}  // namespace
}  // namespace game
