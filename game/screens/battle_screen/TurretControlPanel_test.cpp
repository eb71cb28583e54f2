// The turret control's panel: what its open leaves out, its hints, and its
// stop button, which ends the turret control at once and asks first for the
// gunship and the diving strike.
#include "game/flow/FlowBattleView.h"
#include "game/screens/battle_screen/TurretControlPanel.h"

#include <gtest/gtest.h>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefabs.h"
#include "engine/assets/Resources.h"
#include "engine/object/GameObject.h"
#include "game/battle/abilities/AbilityPrefabTable_test.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/DivingStrikeAbility.h"
#include "game/battle/core/BattleStep.h"
#include "game/battle/abilities/GunshipAbility.h"
#include "game/battle/abilities/TurretControlAbility.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/core/ClientSession.h"
#include "game/core/ObjectPool.h"
#include "game/flow/FlowBattleTestFixture_test.h"
#include "game/flow/TutorialManager.h"
#include "game/screens/battle_screen/AbilityPanelTestSupport_test.h"
#include "game/ui/kit/KitMaterials.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/json/JsonData.h"

namespace game {
namespace {

// Runs the panel on a 40 by 40 battle map with the real ability registry, so a stop can be checked
// by the active abilities and the recorded commands.
class TurretControlPanelTest : public FlowBattleTest {
 protected:
  // As a member it is built before SetUp and outlives TearDown, so a session exists for the whole
  // of each test.
  ClientSession session_;

  void SetUp() override {
    FlowBattleTest::SetUp();
    // Pooled objects are plain empty ones that carry just the requested name, so no effect prefab
    // has to be loaded.
    ObjectPool::SetFactory([](const std::string& name) { return engine::GameObject::Create(name); });
    MakeMap(40, 40);
    MakeAbilityInterfaceRoot();
    RegisterAbilityPrefabTable();
    TurretControlPanel::RegisterPrefab();
    PopupManager::RegisterPrefabs();
    BattleCommandLog::Instance().StartRecording();
  }
  // The log, the registry and the gunship's effect are cleared before the base fixture goes down,
  // so nothing active or recorded reaches the next test.
  void TearDown() override {
    BattleCommandLog::Instance().Reset();
    AbilityRegistry::Instance().Reset();
    GunshipAbility::ClearImpactEffect();
    FlowBattleTest::TearDown();
  }

  // Gives the newest active ability, or null when the activation left none, which the tests assert
  // against.
  static BattleAbility* Cast(int32_t type) {
    AbilityRegistry::Instance().Activate(type, 1, FixedVector{}, nullptr);
    FlowBattleView::ShowPending();  // as the tap that casts it does
    const auto& active = AbilityRegistry::Instance().GetActive();
    return active.empty() ? nullptr : active.back().Get();
  }
  // A panel of its own for an ability that opens another one (or none).
  static TurretControlPanel* PanelFor(BattleAbility* ability) {
    // Loads by the same folder and name that RegisterPrefab registers, so a mismatch between the
    // two shows up as a null panel.
    auto* prefab = engine::Resources::Load<engine::GameObject>(std::string(BattleAbility::kPanelFolder) +
                                                               TurretControlAbility::kPanelPrefab);
    auto* panel = prefab != nullptr ? engine::Instantiate(prefab)->GetComponent<TurretControlPanel>() : nullptr;
    if (panel == nullptr) return nullptr;
    // The ability is set before the open because Open asks its type to decide which elements to
    // hide.
    panel->SetAbility(ability);
    panel->Open();
    return panel;
  }
  template <class T>
  static bool Shown(const engine::Ref<T>& element) {
    // Reads the object's own active flag, and a missing element counts as not shown.
    return element && element->gameObject()->activeSelf();
  }
};

TEST_F(TurretControlPanelTest, ItsOpenHidesTheFirstHintsAndInTheTutorialTheStopButtonWhichEndsTheTurretAtOnce) {
  // The second pass needs the first one's turret gone, which the stop at the end of each pass sees
  // to.
  for (bool tutorialDone : {true, false}) {
    SCOPED_TRACE(tutorialDone);
    TutorialManager::Instance().SetDone(tutorialDone);  // not done: step 0
    BattleAbility* turret = Cast(TurretControlAbility::kTypeId);
    ASSERT_NE(turret, nullptr);
    // Here the panel is the one the cast itself opened, not one made by PanelFor.
    auto* panel = dynamic_cast<TurretControlPanel*>(turret->view->panel.Get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Shown(panel->stopButton), tutorialDone);
    EXPECT_FALSE(Shown(panel->firstHint));
    EXPECT_FALSE(Shown(panel->secondHint));
    panel->ShowHints();
    EXPECT_TRUE(Shown(panel->firstHint));
    EXPECT_TRUE(Shown(panel->secondHint));
    EXPECT_FALSE(Shown(panel->fourthHint));
    panel->ShowAllHints();
    EXPECT_TRUE(Shown(panel->thirdHint));

    // The handler is called directly, so the stop is also tried in the tutorial pass, where the
    // button is hidden.
    panel->OnStopPressed(UiEvent(UiEventKind::Click, panel->stopButton.Get()));
    EXPECT_TRUE(AbilityRegistry::Instance().GetActive().empty()) << "no question asked";
    const auto& records = *BattleCommandLog::Instance().Records;
    ASSERT_FALSE(records.empty());
    // The second entry of a record is compared with the command code, and the end has to be the
    // last command written.
    EXPECT_EQ(records.back()[1], static_cast<int64_t>(CommandCode::Ability103Ended));
  }
}

TEST_F(TurretControlPanelTest, ForTheGunshipAndTheDivingStrikeTheStopAsksFirst) {
  LoadNumberedTexts();
  // The size check of 1 below holds on the second pass because the first one ended its gunship
  // through the confirmation.
  for (int32_t type : {GunshipAbility::kTypeId, DivingStrikeAbility::kTypeId}) {
    SCOPED_TRACE(type);
    BattleAbility* ability = Cast(type);
    ASSERT_NE(ability, nullptr);
    TurretControlPanel* panel = PanelFor(ability);
    ASSERT_NE(panel, nullptr);
    const bool diving = type == DivingStrikeAbility::kTypeId;
    EXPECT_EQ(Shown(panel->stopButton), !diving) << "the diving strike runs without a stop button";
    EXPECT_EQ(Shown(panel->thirdHint), !diving);
    panel->OnStopPressed(UiEvent(UiEventKind::Click, panel->stopButton.Get()));
    ASSERT_TRUE(panel->confirmBox);
    // The numbered texts make each text its own id, so these two lines pin the ids 1994 and 859
    // and their places in the box.
    EXPECT_EQ(panel->confirmBox->titleLabel->GetText(), "text 1994");
    EXPECT_EQ(panel->confirmBox->messageLabel->GetText(), "text 859");
    EXPECT_EQ(AbilityRegistry::Instance().GetActive().size(), 1u) << "only asked";
    // The handler ignores its event, so a null sender will do.
    panel->OnStopConfirmed(UiEvent(UiEventKind::Click, nullptr));
    EXPECT_TRUE(AbilityRegistry::Instance().GetActive().empty());
    // The test made this panel itself through PanelFor, so it also removes it before the next type
    // is cast.
    engine::Object::DestroyImmediate(panel->gameObject());
  }
}

// The diving strike's panel shows every steering hint once its approach
// starts, not before.
TEST_F(TurretControlPanelTest, TheDivingStrikesPanelShowsEverySteeringHintWhenTheApproachStarts) {
  auto* dive = dynamic_cast<DivingStrikeAbility*>(Cast(DivingStrikeAbility::kTypeId));
  ASSERT_NE(dive, nullptr);
  auto* panel = dynamic_cast<TurretControlPanel*>(dive->view->panel.Get());
  if (panel == nullptr) panel = PanelFor(dive);
  ASSERT_NE(panel, nullptr);
  // At 1/64 s a frame the 200 frames allow 3.125 s. The cap keeps a dive that never approaches
  // from hanging the test, and the assertion after the loop then fails.
  for (int frame = 0; frame < 200 && dive->state != DivingStrikeAbility::Phase::Approach; ++frame) {
    // Checked before each step, while the phase is still an earlier one, so hints that come too
    // soon are caught with their frame number.
    EXPECT_FALSE(Shown(panel->thirdHint)) << "frame " << frame;
    Step(1.0f / 64.0f);
    BattleStep::Run();
  }
  ASSERT_EQ(dive->state, DivingStrikeAbility::Phase::Approach);
  EXPECT_TRUE(Shown(panel->firstHint));
  EXPECT_TRUE(Shown(panel->secondHint));
  EXPECT_TRUE(Shown(panel->thirdHint));
  // The fourth hint is the one ShowHints takes away when it brings the others.
  EXPECT_FALSE(Shown(panel->fourthHint));
}

}  // namespace
}  // namespace game
