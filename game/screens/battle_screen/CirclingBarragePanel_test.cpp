// The circling barrage's panel opened by its ability: weapon cycling and the
// buttons it shows, holding a touch to fire the rapid weapon, leaving, the
// wave-defence preview's single weapon, and the tracer streaks.
#include "game/screens/battle_screen/CirclingBarragePanel.h"

#include <gtest/gtest.h>

#include "engine/assets/Prefabs.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/abilities/AbilityPrefabTable_test.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/CirclingBarrageAbility.h"
#include "game/battle/control/BattleInputController.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/core/ClientSession.h"
#include "game/core/ObjectPool.h"
#include "game/flow/FlowBattleTestFixture_test.h"
#include "game/flow/GameFlowController.h"
#include "game/models/SceneRefs.h"
#include "game/screens/battle_screen/AbilityPanelTestSupport_test.h"
#include "game/screens/battle_screen/TracerStreak.h"
#include "game/ui/kit/KitMaterials.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/PopupManager.h"
#include "game/json/JsonData.h"

namespace game {
namespace {

// Fixture shared by the tests below. It puts the registries, prefabs and input controller in place
// before the ability is activated, because the panel is reached only through the ability's view.
// What it sets in shared singletons is undone in TearDown.
class CirclingBarragePanelTest : public FlowBattleTest {
 protected:
  ClientSession session_;

  void SetUp() override {
    FlowBattleTest::SetUp();
    // Ammunition 5, 2 and 1 for weapons 0, 1 and 2 (preview types too).
    for (const auto& [id, count] : {std::pair{117, 5}, {118, 2}, {119, 1}, {140, 5}, {141, 2}, {142, 1}}) {
      auto entry = CombatDataEntry::Create(CombatDataKind::Kind2, id);
      // The level has to exist first: the next line writes the count into the front element of
      // Levels.
      entry->SetSingleLevel(1, 1, F(10), F(0), F(0), F(2), F(0));
      entry->Levels->front().Count = static_cast<int16_t>(count);
      CombatDataRegistry::Instance().GetEntries()[id] = entry;
    }
    // Pooled objects come out as bare named game objects, whatever name is asked for.
    ObjectPool::SetFactory([](const std::string& name) { return engine::GameObject::Create(name); });
    MakeMap(60, 60);
    MakeAbilityInterfaceRoot();
    RegisterAbilityPrefabTable();
    CirclingBarragePanel::RegisterPrefab();
    PopupManager::RegisterPrefabs();
    input_ = engine::GameObject::Create("input")->AddComponent<BattleInputController>();
    input_->SetEnabled(false);  // the test holds the touch, not the device
    // Published through SceneRefs, so TearDown has to reset the reference before the scene goes.
    SceneRefs::inputController = input_;
    BattleCommandLog::Instance().StartRecording();
  }
  void TearDown() override {
    BattleCommandLog::Instance().Reset();
    SceneRefs::inputController.Reset();
    // The preview test switches the mode of a singleton. Without this reset the next test would
    // open its ability in the preview mode.
    GameFlowController::Instance().SetModeForTesting(GameMode::None);
    FlowBattleTest::TearDown();
  }

  // Activates the ability and returns its panel, leaving the ability itself in barrage_. The
  // result is null when nothing became active or the panel is of another type, so each caller
  // asserts on it first. Mode and modeValue must be set before the call. A test that opens more
  // than once ends the previous ability itself.
  CirclingBarragePanel* Open() {
    AbilityRegistry::Instance().Activate(CirclingBarrageAbility::kTypeId, 1, FixedVector{}, nullptr);
    if (AbilityRegistry::Instance().GetActive().empty()) return nullptr;
    barrage_ = dynamic_cast<CirclingBarrageAbility*>(AbilityRegistry::Instance().GetActive().back().Get());
    return barrage_ != nullptr ? dynamic_cast<CirclingBarragePanel*>(barrage_->view->panel.Get()) : nullptr;
  }
  static bool Shown(const engine::Ref<Element2D>& e) { return e && e->IsVisible(); }
  static bool Shown(const engine::Ref<Button2D>& e) { return e && e->IsVisible(); }
  // The touch held (from its second frame) or released for `frames` frames.
  void Hold(bool held, int frames) {
    input_->touchHeld = held;
    BattleInputController::PublishAim();  // as the input does when it samples
    // A step of 1/64 s is exact in binary floating point, so 16 steps add up to exactly 0.25 s and
    // the shot counts below do not depend on rounding.
    for (int i = 0; i < frames; ++i) Step(1.0f / 64.0f);
  }

  BattleInputController* input_ = nullptr;
  CirclingBarrageAbility* barrage_ = nullptr;
};

// Walks the cycle 1, 2, 0 twice. Each row is checked before the click that moves on, so the first
// row tests the state right after opening. The two rounds differ only in the hint: weapon 0 shows
// it in the third row and no longer in the sixth.
TEST_F(CirclingBarragePanelTest, CyclingShowsTheSelectedWeaponAndTheFireButtonOnlyForSingleShots) {
  CirclingBarragePanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->barrage.Get(), barrage_);
  // Weapon 1 starts with 2 rounds and none is spent yet, hence 2 of 2.
  EXPECT_EQ(panel->ammoLabel->GetText(), " 2/2");
  struct Expected {
    int32_t weapon;
    bool fire;
    bool hint;
  };
  // Opened on weapon 1; the hint shows the first time weapon 0 comes up.
  for (const Expected& e : {Expected{1, true, false}, Expected{2, true, false}, Expected{0, false, true},
                            Expected{1, true, false}, Expected{2, true, false}, Expected{0, false, false}}) {
    SCOPED_TRACE(e.weapon);
    EXPECT_EQ(barrage_->GetWeapon(), e.weapon);
    EXPECT_EQ(Shown(panel->fireButton), e.fire);
    EXPECT_EQ(Shown(panel->holdHint), e.hint);
    for (int32_t i = 0; i < 3; ++i) {
      // Each weapon has two buttons, a plain one and a selected one, and exactly one of the pair
      // is visible. With weapon 2 selected, the plain buttons 0 and 1 and the selected button 2
      // show.
      EXPECT_EQ(Shown(panel->weaponButtons[static_cast<size_t>(i)]), i != e.weapon);
      EXPECT_EQ(Shown(panel->selectedWeaponButtons[static_cast<size_t>(i)]), i == e.weapon);
      EXPECT_EQ(Shown(panel->weaponIndicators[static_cast<size_t>(i)]), i == e.weapon);
    }
    panel->OnCycleClicked(UiEvent(UiEventKind::Click, panel->cycleButton.Get()));
  }
}

// Counts shells frame by frame against the 0.25 s interval. The first shot falls on the first held
// frame, and 15 more frames make only 15/64 = 0.234 s, so the second shot comes on the 16th.
TEST_F(CirclingBarragePanelTest, HoldingFiresTheRapidWeaponAtOnceThenEveryQuarterSecondAndNeverTheOthers) {
  CirclingBarragePanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  Hold(true, 30);
  EXPECT_TRUE(barrage_->shells.empty()) << "weapon 1 fires only by its button";
  // The touch is let go before the switch, so that the hold on weapon 0 starts fresh and its first
  // shot can be timed.
  Hold(false, 1);
  panel->SelectWeapon(0);
  Hold(true, 1);
  EXPECT_EQ(barrage_->shells.size(), 1u);
  EXPECT_FALSE(panel->cycleButton->IsEnabled()) << "no cycling while firing";
  EXPECT_FALSE(Shown(panel->holdHint));
  Hold(true, 15);  // 0.25 s after the first shot
  EXPECT_EQ(barrage_->shells.size(), 1u);
  Hold(true, 1);
  EXPECT_EQ(barrage_->shells.size(), 2u);
  // Two shots from the starting 5 leave 3.
  EXPECT_EQ(panel->ammoLabel->GetText(), " 3/5");
  size_t streaks = 0;
  // Streaks are looked up among the ability's direct children, so they have to be parented to the
  // ability for this count to find them. At least one is enough; the exact number is left open.
  for (int i = 0; i < barrage_->transform()->childCount(); ++i) {
    if (barrage_->transform()->GetChild(i)->GetComponent<TracerStreak>() != nullptr) ++streaks;
  }
  EXPECT_GT(streaks, 0u);
  Hold(false, 1);
  EXPECT_TRUE(panel->cycleButton->IsEnabled());
  // With 3 rounds left, this hold fires on its frames 1, 17 and 33. A further shot would be due on
  // frame 49, still within the 60, so the count of 5 also proves that an empty weapon stays
  // silent.
  Hold(true, 60);  // empties the weapon: 5 shots in all, then no more
  EXPECT_EQ(barrage_->shells.size(), 5u);
  EXPECT_EQ(barrage_->GetAmmo(), 0);
}

// The rapid weapon's loop stops when the touch is let go and when another
// weapon is chosen.
TEST_F(CirclingBarragePanelTest, TheRapidWeaponsLoopStopsOnReleaseAndOnLeavingTheWeapon) {
  // Release is tried first and switching second, because the switching case never lets go of the
  // touch and would otherwise hand a held touch to the next round.
  for (const bool bySwitching : {false, true}) {
    SCOPED_TRACE(bySwitching);
    CirclingBarragePanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    panel->SelectWeapon(0);
    Hold(true, 1);
    // The loop plays on the audio source of the ability's own camera, not on one belonging to the
    // panel.
    auto* source = barrage_->view->ownCamera->GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    // The source gets a playing, looping clip by hand, so the checks below do not depend on which
    // clip names the prefab carries.
    source->SetClip(engine::AudioClip::Create("rapid_loop", 1.0f));
    source->SetLoop(true);
    source->Play();
    if (bySwitching) {
      // No frame is stepped between this call and the checks, so SelectWeapon has to stop the loop
      // itself and cannot leave it to Update.
      panel->SelectWeapon(1);
    } else {
      Hold(false, 1);
    }
    EXPECT_FALSE(source->loop());
    EXPECT_FALSE(source->isPlaying());
    // Ends this round's ability so that the next Open starts with a new ability and panel.
    AbilityRegistry::Instance().EndAbility(barrage_);
  }
}

TEST_F(CirclingBarragePanelTest, LeavingAsksWhileAmmunitionIsLeftAndEndsAtOnceWithout) {
  CirclingBarragePanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  panel->OnLeaveClicked(UiEvent(UiEventKind::Click, panel->leaveButton.Get()));
  ASSERT_TRUE(panel->confirmBox);
  EXPECT_FALSE(barrage_->IsFinished()) << "only asked";
  // The answer is given by calling the handler directly, which skips the message box's own click
  // path.
  panel->OnLeaveConfirmed(UiEvent(UiEventKind::Click, nullptr));
  EXPECT_TRUE(barrage_->IsFinished());

  // The same ability can be used again because confirming only set its flag, and no frame has run
  // in which it could have ended itself.
  barrage_->SetFinished(false);
  // All three weapons are emptied, not just the selected one, to reach the case without a
  // question.
  barrage_->ammo = {0, 0, 0};
  panel->OnLeaveClicked(UiEvent(UiEventKind::Click, panel->leaveButton.Get()));
  EXPECT_TRUE(barrage_->IsFinished());
}

// In the wave-defence preview one weapon only: no weapon or cycle buttons,
// and the fire button for the single-shot variants.
TEST_F(CirclingBarragePanelTest, ThePreviewHidesTheCycleAndWeaponButtons) {
  // Set before Open, since activation in this mode yields a preview type instead of the normal
  // one.
  GameFlowController::Instance().SetModeForTesting(GameMode::UnitScreen);
  for (const int32_t variant : {0, 1, 2}) {
    SCOPED_TRACE(variant);
    // Selects the preview's weapon and has to be in place before activation.
    AbilityRegistry::Instance().modeValue = variant;
    CirclingBarragePanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    // Ten frames are 10/64 = 0.156 s, which is longer than the 0.1 s of kPreviewSelectDelay. The
    // weapon is checked only after that.
    Hold(false, 10);  // past the preview's weapon choice
    EXPECT_EQ(barrage_->GetWeapon(), variant);
    EXPECT_EQ(barrage_->GetTypeId(), CirclingBarrageAbility::kPreviewTypeBase + variant);
    EXPECT_FALSE(Shown(panel->cycleButton));
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_FALSE(Shown(panel->weaponButtons[i]));
      EXPECT_FALSE(Shown(panel->selectedWeaponButtons[i]));
    }
    // Variant 0 is the rapid weapon, fired by holding the map, so it has no fire button even here.
    EXPECT_EQ(Shown(panel->fireButton), variant != 0);
    AbilityRegistry::Instance().EndAbility(barrage_);
  }
}

}  // namespace
}  // namespace game
