// The artillery strike's panel while the strike is aimed: it holds the
// ability view and its confirmed cancel ends the strike.
#include "game/battle/abilities/AbilityPrefabTable_test.h"
#include "game/flow/FlowBattleView.h"
#include "game/screens/battle_screen/ArtilleryStrikePanel.h"

#include <gtest/gtest.h>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/ArtilleryStrikeAbility.h"
#include "game/battle/control/BattleInputController.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/core/ClientSession.h"
#include "game/core/ObjectPool.h"
#include "game/flow/FlowBattleTestFixture_test.h"
#include "game/models/SceneRefs.h"
#include "game/scene/ScreenFader.h"
#include "game/base/presentation/FadeOverlay.h"
#include "game/screens/battle_screen/AbilityPanelTestSupport_test.h"
#include "game/ui/kit/KitMaterials.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/json/JsonData.h"

namespace game {
namespace {

// The strike of level 1 (damage 30, spread 2, impact radius 3) aimed through
// the touch input, on a 40 x 40 map.
class ArtilleryStrikePanelTest : public FlowBattleTest {
 protected:
  ClientSession session_;

  void SetUp() override {
    FlowBattleTest::SetUp();
    auto entry = CombatDataEntry::Create(CombatDataKind::Kind2, ArtilleryStrikeAbility::kTypeId);
    entry->SetSingleLevel(1, 1, F(30), F(2), F(0), F(3), F(0));
    CombatDataRegistry::Instance().GetEntries()[ArtilleryStrikeAbility::kTypeId] = entry;
    input_ = engine::GameObject::Create("input")->AddComponent<BattleInputController>();
    SceneRefs::inputController = input_;
    Aim({5.0f, 0.0f, 5.0f});
    ObjectPool::SetFactory([](const std::string& name) { return engine::GameObject::Create(name); });
    MakeMap(40, 40);
  }
  void TearDown() override {
    ArtilleryStrikePanel::aimingFlag = false;
    SceneRefs::Clear();
    FlowBattleTest::TearDown();
  }

  // One battle step of 1/64 s (raw 32, exact), as the main scene runs it.
  void BattleStep() {
    Step(1.0f / 64.0f);
    BattleStep::Run();
  }

  ArtilleryStrikeAbility* Active() const {
    const auto& active = AbilityRegistry::Instance().GetActive();
    return active.empty() ? nullptr : dynamic_cast<ArtilleryStrikeAbility*>(active.front().Get());
  }

  // Where the latest touch began, as the ability camera sees it.
  void Aim(const engine::Vector3& point) {
    input_->abilityStartPoint = point;
    BattleInputController::PublishAim();  // as the input does when it samples
  }
  BattleInputController* input_ = nullptr;
};

TEST_F(ArtilleryStrikePanelTest, ThePanelHoldsTheViewWhileAimingAndItsCancelEndsTheStrike) {
  // The interface root the panel's elements take their materials from.
  MakeAbilityInterfaceRoot();
  RegisterAbilityPrefabTable();
  ArtilleryStrikePanel::RegisterPrefab();
  PopupManager::RegisterPrefabs();
  BattleCommandLog::Instance().StartRecording();
  AbilityRegistry::Instance().Activate(ArtilleryStrikeAbility::kTypeId, 1, FixedVector{}, nullptr);
  FlowBattleView::ShowPending();  // as the tap that casts it does
  ArtilleryStrikeAbility* strike = Active();
  ASSERT_NE(strike, nullptr);
  auto* panel = dynamic_cast<ArtilleryStrikePanel*>(strike->view->panel.Get());
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(ArtilleryStrikePanel::aimingFlag);
  EXPECT_FALSE(input_->inputEnabled);
  for (int i = 0; i < 30; ++i) BattleStep();
  Aim({12.0f, 0.0f, 14.0f});
  BattleStep();
  ASSERT_EQ(strike->markers.size(), 1u);
  engine::Ref<engine::GameObject> marker(strike->markers.front().Get());

  panel->OnCancel(UiEvent(UiEventKind::Click, panel->cancelButton.Get()));
  ASSERT_TRUE(panel->confirmBox);
  panel->OnCancelConfirmed(UiEvent(UiEventKind::Click, nullptr));
  EXPECT_EQ(Active(), nullptr);
  EXPECT_FALSE(ArtilleryStrikePanel::aimingFlag);
  EXPECT_FALSE(marker);
  EXPECT_TRUE(input_->inputEnabled);  // the flag was down, so the end gave the view back
  // The cast only: cancelling records nothing.
  EXPECT_EQ(BattleCommandLog::Instance().Records->size(), 1u);
  BattleCommandLog::Instance().Reset();
}

TEST_F(ArtilleryStrikePanelTest, GivingTheViewBackPlaysTheViewSwitchOverlay) {
  MakeAbilityInterfaceRoot();
  RegisterAbilityPrefabTable();
  ArtilleryStrikePanel::RegisterPrefab();
  int overlaysMade = 0;
  engine::Prefabs::Register(std::string(ScreenFader::kViewSwitchPrefabPath), [&overlaysMade](engine::Transform* parent) {
    ++overlaysMade;
    engine::GameObject* overlay = engine::GameObject::Create("view_switch", parent);
    overlay->AddComponent<FadeOverlay>();
    return overlay;
  });
  PopupManager::RegisterPrefabs();
  BattleCommandLog::Instance().StartRecording();
  AbilityRegistry::Instance().Activate(ArtilleryStrikeAbility::kTypeId, 1, FixedVector{}, nullptr);
  FlowBattleView::ShowPending();  // as the tap that casts it does
  ArtilleryStrikeAbility* strike = Active();
  ASSERT_NE(strike, nullptr);
  auto* panel = dynamic_cast<ArtilleryStrikePanel*>(strike->view->panel.Get());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(overlaysMade, 0);
  panel->RestoreView();
  EXPECT_GT(overlaysMade, 0) << "the overlay is made and played";
  EXPECT_FALSE(ArtilleryStrikePanel::aimingFlag);
  EXPECT_TRUE(input_->inputEnabled);
  AbilityRegistry::Instance().Reset();
  BattleCommandLog::Instance().Reset();
}

}  // namespace
}  // namespace game
