// The gunship's panel: its countdown text, its looks and its stop button,
// which asks first for the gunship and ends it with command 40.
#include "game/flow/FlowBattleView.h"
#include "game/screens/battle_screen/GunshipPanel.h"

#include <gtest/gtest.h>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "game/battle/abilities/AbilityPrefabTable_test.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/GunshipAbility.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/core/ClientSession.h"
#include "game/core/ObjectPool.h"
#include "game/flow/FlowBattleTestFixture_test.h"
#include "game/screens/battle_screen/AbilityPanelTestSupport_test.h"
#include "game/ui/kit/KitMaterials.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/PopupManager.h"
#include "game/json/JsonData.h"

namespace game {
namespace {

// Provides the map and the combat data a gunship needs to be cast. The interface prefabs are
// registered in the one test that opens a panel.
class GunshipPanelTest : public FlowBattleTest {
 protected:
  ClientSession session_;

  void SetUp() override {
    FlowBattleTest::SetUp();
    // The entry is filed under the gunship's own type id before a cast, so the test does not
    // depend on loaded game data.
    auto entry = CombatDataEntry::Create(CombatDataKind::Kind2, GunshipAbility::kTypeId);
    entry->SetSingleLevel(1, 1, F(5), F(0), F(0), F(2), F(3));
    CombatDataRegistry::Instance().GetEntries()[GunshipAbility::kTypeId] = entry;
    ObjectPool::SetFactory([](const std::string& name) { return engine::GameObject::Create(name); });
    MakeMap(40, 40);
  }
  void TearDown() override {
    // A static call: the effect belongs to the class, not to one gunship, and would otherwise stay
    // for the next test.
    GunshipAbility::ClearImpactEffect();
    FlowBattleTest::TearDown();
  }
};

// Needs no fixture, since TimeLeftText is static and works from its argument alone.
TEST(GunshipPanelText, TheCountdownIsCutToOneDecimal) {
  EXPECT_EQ(GunshipPanel::TimeLeftText(4.0f), "4.0s");
  // The value that tells cutting from rounding: 2.96 rounded to one decimal would read 3.0s.
  EXPECT_EQ(GunshipPanel::TimeLeftText(2.96f), "2.9s");
  EXPECT_EQ(GunshipPanel::TimeLeftText(0.0f), "0.0s");
}

// Casts a gunship, checks the panel's countdown and firing look, then presses stop and confirms.
// The ability must survive the press and be gone after the confirmation, with its end in the
// command log.
TEST_F(GunshipPanelTest, TheStopButtonAsksWithItsTextsAndTheConfirmationEndsTheGunship) {
  MakeAbilityInterfaceRoot();
  RegisterAbilityPrefabTable();
  GunshipPanel::RegisterPrefab();
  PopupManager::RegisterPrefabs();
  BattleCommandLog::Instance().StartRecording();
  AbilityRegistry::Instance().Activate(GunshipAbility::kTypeId, 1, FixedVector{}, nullptr);
  FlowBattleView::ShowPending();  // as the tap that casts it does
  ASSERT_EQ(AbilityRegistry::Instance().GetActive().size(), 1u);
  BattleAbility* gunship = AbilityRegistry::Instance().GetActive().front().Get();
  auto* panel = dynamic_cast<GunshipPanel*>(gunship->view->panel.Get());
  ASSERT_NE(panel, nullptr);
  panel->SetTimeLeft(4.0f);
  EXPECT_EQ(panel->countdownLabel->GetText(), "4.0s");
  panel->PlayFiring();
  EXPECT_EQ(panel->animator->currentStateName(), GunshipPanel::kFiringState);

  panel->OnStopPressed(UiEvent(UiEventKind::Click, panel->stopButton.Get()));
  ASSERT_TRUE(panel->confirmBox);
  EXPECT_EQ(AbilityRegistry::Instance().GetActive().size(), 1u);  // only asked
  // Calls the handler the box was given, without going through the box's own button.
  panel->OnStopConfirmed(UiEvent(UiEventKind::Click, nullptr));
  EXPECT_TRUE(AbilityRegistry::Instance().GetActive().empty());
  const auto& records = *BattleCommandLog::Instance().Records;
  ASSERT_FALSE(records.empty());
  // The last record is the one the confirmation wrote; its second value is compared with the
  // command code.
  EXPECT_EQ(records.back()[1], static_cast<int64_t>(CommandCode::Ability122Ended));
  // Reset here because this fixture's own TearDown leaves the log alone.
  BattleCommandLog::Instance().Reset();
}

}  // namespace
}  // namespace game
