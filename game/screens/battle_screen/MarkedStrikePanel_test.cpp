// The marked strike's panels while marks are placed through the touch input:
// the counter and the confirm and cancel elements as marks go down, and a
// confirmed cancel, on the marked strike's own panel and the one-mark one.
#include "game/flow/FlowBattleView.h"
#include "game/screens/battle_screen/MarkedStrikePanel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/assets/Resources.h"
#include "engine/io/FileIO.h"
#include "engine/object/GameObject.h"
#include "engine/io/Application.h"
#include "game/battle/abilities/AbilityPrefabTable_test.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/ArtilleryStrikeAbility.h"
#include "game/battle/abilities/MarkedStrikeAbility.h"
#include "game/battle/abilities/TapStrikeAbility.h"
#include "game/battle/control/BattleInputController.h"
#include "game/battle/core/BattleStep.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/core/ClientSession.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/ObjectPool.h"
#include "game/core/StringTableFixture_test.h"
#include "game/flow/FlowBattleTestFixture_test.h"
#include "game/models/SceneRefs.h"
#include "game/screens/battle_screen/AbilityPanelTestSupport_test.h"
#include "game/screens/battle_screen/ArtilleryStrikePanel.h"
#include "game/screens/battle_screen/OneMarkStrikePanel.h"
#include "game/screens/battle_screen/TapStrikePanel.h"
#include "game/ui/kit/KitMaterials.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/json/JsonData.h"

namespace game {
namespace {

// Fixture that casts a strike through the registry, with a bare input object whose aim point the
// tests move by hand. Marks are then placed by running battle steps rather than by calling the
// panel, so the counter and buttons are checked through the ability's own calls.
class MarkedStrikePanelTest : public FlowBattleTest {
 protected:
  ClientSession session_;

  void SetUp() override {
    FlowBattleTest::SetUp();
    Row();
    input_ = engine::GameObject::Create("input")->AddComponent<BattleInputController>();
    SceneRefs::inputController = input_;
    Aim({5.0f, 0.0f, 5.0f});
    // Pooled objects are made as empty named objects, so no model assets are needed.
    ObjectPool::SetFactory([](const std::string& name) { return engine::GameObject::Create(name); });
    MakeMap(40, 40);
    MakeAbilityInterfaceRoot();
    MarkedStrikePanel::RegisterPrefab();
    OneMarkStrikePanel::RegisterPrefab();
    PopupManager::RegisterPrefabs();
    BattleCommandLog::Instance().StartRecording();
  }
  // The registry, the log and the panels' flags are static and outlive a test, so each is put back
  // here; a flag left up would leak into the next test. The abilities go before the scene
  // references are cleared.
  void TearDown() override {
    AbilityRegistry::Instance().Reset();
    BattleCommandLog::Instance().Reset();
    MarkedStrikePanel::busyFlag = false;
    OneMarkStrikePanel::busyFlag = false;
    TapStrikePanel::busyFlag = false;
    ArtilleryStrikePanel::aimingFlag = false;
    SceneRefs::Clear();
    FlowBattleTest::TearDown();
  }
  // Puts a combat data entry for the marked strike, with level 1 only, straight into the registry;
  // the tests activate at that level.
  static void Row() {
    auto entry = CombatDataEntry::Create(CombatDataKind::Kind2, MarkedStrikeAbility::kTypeId);
    entry->SetSingleLevel(1, 1, F(30), F(0), F(0), F(3), F(0));
    CombatDataRegistry::Instance().GetEntries()[MarkedStrikeAbility::kTypeId] = entry;
  }
  // The counter's text, as the string table gives it.
  static void WriteCounterText() {
    // One entry more than the counter's id, so that index 965 exists; the other texts stay empty.
    std::vector<std::string> texts(MarkedStrikePanel::kCounterTextId + 1);
    texts[MarkedStrikePanel::kCounterTextId] = "{0} to go";
    ASSERT_TRUE(testing::LoadTextsForTesting(texts));
  }
  // The strike's prefab opening the named panel.
  static void RegisterStrike(const char* panelName) {
    // The lambda keeps the pointer, not a copy of the name, so panelName must live as long as the
    // registration. The tests pass string constants.
    engine::Prefabs::Register(std::string(AbilityRegistry::kPrefabFolder) +
                                  *AbilityRegistry::GetAssetName(MarkedStrikeAbility::kTypeId),
                              [panelName](engine::Transform* parent) {
                                engine::GameObject* go = engine::GameObject::Create("strike", parent);
                                // The name is written on each strike as it is created, so it is in
                                // place before the strike opens its panel.
                                go->AddComponent<MarkedStrikeAbility>()->view->panelPrefabName = panelName;
                                return go;
                              });
  }
  void BattleStep() {
    // A 64th of a second is exact in binary, so repeated steps add up without rounding.
    Step(1.0f / 64.0f);
    BattleStep::Run();
  }
  // Null both when nothing is active and when the first active ability is of another type.
  MarkedStrikeAbility* Active() const {
    const auto& active = AbilityRegistry::Instance().GetActive();
    return active.empty() ? nullptr : dynamic_cast<MarkedStrikeAbility*>(active.front().Get());
  }
  void Aim(const engine::Vector3& point) {
    input_->abilityStartPoint = point;
    BattleInputController::PublishAim();  // as the input does when it samples
  }
  // Marks at these points, one step each, once armed.
  void PlaceMarks(const std::vector<engine::Vector3>& points) {
    // Thirty steps are about 0.47 s, and every call waits them again. The aim stays at its old
    // point meanwhile, which places no mark: the one-mark test finds a single marker after this
    // wait and one point.
    for (int i = 0; i < 30; ++i) BattleStep();
    for (const engine::Vector3& p : points) {
      Aim(p);
      BattleStep();
    }
  }
  // A missing button counts as not usable, so only a true result also proves that the button
  // exists.
  static bool Usable(const engine::Ref<Button2D>& button) { return button && button->IsEnabled(); }

  BattleInputController* input_ = nullptr;
};

// Follows the counter through 3 - 2 = 1 and 3 - 3 = 0 and checks that the buttons swap at the
// third mark, not before it.
TEST_F(MarkedStrikePanelTest, AfterTheThirdMarkNoneIsLeftConfirmIsLiveAndCancelIsNot) {
  WriteCounterText();
  RegisterStrike(MarkedStrikeAbility::kPanelPrefab);
  AbilityRegistry::Instance().Activate(MarkedStrikeAbility::kTypeId, 1, FixedVector{}, nullptr);
  MarkedStrikeAbility* strike = Active();
  ASSERT_NE(strike, nullptr);
  auto* panel = dynamic_cast<MarkedStrikePanel*>(strike->view->panel.Get());
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(MarkedStrikePanel::busyFlag);
  EXPECT_EQ(panel->counterLabel->GetText(), "3 to go");
  EXPECT_FALSE(Usable(panel->confirmButton));
  EXPECT_TRUE(Usable(panel->cancelButton));

  // Two of three marks: the count moves, but confirm must still be off.
  PlaceMarks({{10, 0, 10}, {20, 0, 10}});
  EXPECT_EQ(panel->counterLabel->GetText(), "1 to go");
  EXPECT_FALSE(Usable(panel->confirmButton));
  PlaceMarks({{30, 0, 10}});
  BattleStep();
  EXPECT_EQ(strike->state, MarkedStrikeAbility::Phase::Pause);
  EXPECT_EQ(panel->counterLabel->GetText(), "0 to go");
  EXPECT_TRUE(Usable(panel->confirmButton));
  EXPECT_FALSE(Usable(panel->cancelButton));
}

TEST_F(MarkedStrikePanelTest, TheOneMarkPanelConfirmsAtOneMarkAndItsCancelClearsAndRemoves) {
  RegisterStrike(OneMarkStrikePanel::kPrefabName);
  AbilityRegistry::Instance().Activate(MarkedStrikeAbility::kTypeId, 1, FixedVector{}, nullptr);
  MarkedStrikeAbility* strike = Active();
  ASSERT_NE(strike, nullptr);
  auto* panel = dynamic_cast<OneMarkStrikePanel*>(strike->view->panel.Get());
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(OneMarkStrikePanel::busyFlag);
  // The flag is up, yet this panel does not register it as exclusive because BusyFlagHoldsView()
  // is false.
  EXPECT_FALSE(AbilityPanel::AnyExclusiveShowing()) << "its flag holds no view";

  PlaceMarks({{10, 0, 10}});
  ASSERT_EQ(strike->markers.size(), 1u);
  EXPECT_TRUE(Usable(panel->confirmButton));
  EXPECT_FALSE(Usable(panel->cancelButton));
  // A reference taken before the cancel; it turns empty when the object is destroyed, which is how
  // the later check sees that the marker is gone.
  engine::Ref<engine::GameObject> marker(strike->markers.front().Get());
  ASSERT_TRUE(marker);

  // The handler is called directly, since the cancel button is already disabled after the one
  // mark.
  panel->OnCancel(UiEvent(UiEventKind::Click, panel->cancelButton.Get()));
  ASSERT_TRUE(panel->confirmBox);
  panel->OnCancelConfirmed(UiEvent(UiEventKind::Click, nullptr));
  EXPECT_EQ(Active(), nullptr);
  EXPECT_FALSE(marker);
  EXPECT_FALSE(OneMarkStrikePanel::busyFlag);
  EXPECT_TRUE(input_->inputEnabled);
  // The cast only: a cancel records nothing.
  EXPECT_EQ(BattleCommandLog::Instance().Records->size(), 1u);
}

// Each strike of the family cast through the registry from the demo prefab
// table opens its own panel: the counter as it opens and after the first
// mark, and the question its cancel asks before the strike goes.
TEST_F(MarkedStrikePanelTest, EachStrikesPanelCountsAndAsksWithItsOwnTexts) {
  // Large enough for the highest id used below, 2151.
  std::vector<std::string> texts(2200);
  texts[MarkedStrikePanel::kCounterTextId] = "marks {0}";
  texts[TapStrikePanel::kCounterTextId] = "tap a spot";
  texts[ArtilleryStrikePanel::kCounterTextId] = "zones {0}";
  // The title is one text for the whole family; the three entries after it are the questions of
  // the marked, tap and artillery strikes, in that order.
  texts[1994] = "Call it off?";
  texts[2151] = "the marks go";
  texts[875] = "the tap goes";
  texts[2115] = "the shelling goes";
  ASSERT_TRUE(testing::LoadTextsForTesting(texts));
  RegisterAbilityPrefabTable();
  TapStrikePanel::RegisterPrefab();
  ArtilleryStrikePanel::RegisterPrefab();
  struct Case {
    int32_t type;
    const char* opened;
    const char* afterMark;
    const char* question;
  };
  // The artillery's counter shows 1 minus its impact points: five per zone.
  const Case cases[] = {
      {MarkedStrikeAbility::kTypeId, "marks 3", "marks 2", "the marks go"},
      {TapStrikeAbility::kTypeId, "tap a spot", "tap a spot", "the tap goes"},
      {ArtilleryStrikeAbility::kTypeId, "zones 1", "zones -4", "the shelling goes"},
  };
  // Every case ends with an empty registry, which the next one relies on when it expects exactly
  // one active ability.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // The previous case left the aim at (10, 0, 10), the point marked below. Moving it away makes
    // that point a new one again.
    Aim({5.0f, 0.0f, 5.0f});
    AbilityRegistry::Instance().Activate(c.type, 1, FixedVector{}, nullptr);
    FlowBattleView::ShowPending();  // as the tap that casts it does
    const auto& active = AbilityRegistry::Instance().GetActive();
    ASSERT_EQ(active.size(), 1u);
    // The cast to the base class fits all three panels, as the tap and artillery ones derive from
    // it.
    auto* panel = dynamic_cast<MarkedStrikePanel*>(active.front()->view->panel.Get());
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->counterLabel);
    EXPECT_EQ(panel->counterLabel->GetText(), c.opened);
    PlaceMarks({{10, 0, 10}});
    // The marked strike shows 3 - 1 = 2. The tap's text has no token, so its words stay the same.
    EXPECT_EQ(panel->counterLabel->GetText(), c.afterMark);
    panel->OnCancel(UiEvent(UiEventKind::Click, panel->cancelButton.Get()));
    MessageBoxPopup* box = panel->confirmBox.Get();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->titleLabel->GetText(), "Call it off?");
    EXPECT_EQ(box->messageLabel->GetText(), c.question);
    // The box is closed here because the panel's confirm handler only lets go of its reference to
    // it.
    box->Close(true);
    panel->OnCancelConfirmed(UiEvent(UiEventKind::Click, nullptr));
    EXPECT_TRUE(AbilityRegistry::Instance().GetActive().empty());
  }
}

}  // namespace
}  // namespace game
