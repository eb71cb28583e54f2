// The countdown panel of a running ability: its countdown text, and its
// cancel, which ends the ability at once or, for two types, after the
// player confirms (one of them recording the cancel for its replay).
#include "game/flow/FlowBattleView.h"
#include "game/screens/battle_screen/AbilityCancelPanel.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/core/ClientSession.h"
#include "game/flow/FlowBattleTestFixture_test.h"
#include "game/models/SceneRefs.h"
#include "game/screens/battle_screen/AbilityPanelTestSupport_test.h"
#include "game/ui/kit/KitMaterials.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/screens/SharedPopups.h"
#include "game/ui/windows/PopupManager.h"
#include "game/data/KeyedTable.h"
#include "game/json/JsonData.h"

namespace game {
namespace {

// A type that ends at once on cancel.
constexpr int32_t kPlainType = 130;

class AbilityCancelPanelTest : public FlowBattleTest {
 protected:
  ClientSession session_;

  void SetUp() override {
    FlowBattleTest::SetUp();
    // The root comes before the panels, whose elements take their materials from it.
    MakeAbilityInterfaceRoot();
    SharedPopups::RegisterPrefabs();
    AbilityCancelPanel::RegisterPrefab();
    for (int32_t type :
         {kPlainType, AbilityCancelPanel::kConfirmedCancelType, AbilityCancelPanel::kRecordedCancelType}) {
      // The three prefabs are built alike, so a difference in how their cancels behave can come
      // only from the type passed to Activate.
      engine::Prefabs::Register(std::string(AbilityRegistry::kPrefabFolder) + *AbilityRegistry::GetAssetName(type),
                                [](engine::Transform* parent) {
                                  engine::GameObject* root = engine::GameObject::Create("ability", parent);
                                  auto* ability = root->AddComponent<BattleAbility>();
                                  ability->view->usesOwnCamera = false;
                                  // Ties the ability to the panel under test: the name is the one
                                  // RegisterPrefab enters in the panel folder.
                                  ability->view->panelPrefabName = AbilityCancelPanel::kPrefabName;
                                  return root;
                                });
    }
    // CancelRecords reads through Records, so recording has to be running before a test counts.
    BattleCommandLog::Instance().StartRecording();
  }
  // The log, the registry and the scene references outlive a single test, so each is emptied here
  // before the base fixture goes down.
  void TearDown() override {
    BattleCommandLog::Instance().Reset();
    AbilityRegistry::Instance().Reset();
    SceneRefs::Clear();
    FlowBattleTest::TearDown();
  }
  // Counts the recorded cancels alone. The second value of a record is its command code, so the
  // records of the casts are passed over.
  static size_t CancelRecords() {
    size_t n = 0;
    for (const CommandRecord& r : *BattleCommandLog::Instance().Records) {
      n += r[1] == static_cast<int64_t>(CommandCode::Ability122Ended) ? 1 : 0;
    }
    return n;
  }
};

TEST(AbilityCancelPanelText, TheCountdownIsCutToOneDecimalBeforeItsSuffix) {
  struct Case {
    float seconds;
    const char* text;
  };
  // 3.99 and 1.25 tell cutting from rounding, which would give 4 and, with halves rounded up, 1.3.
  // 0.04 and 12 show that a whole result has no decimal: 0.4 is cut to 0 and reads "0s".
  for (const Case c : {Case{3.99f, "3.9s"}, Case{0.04f, "0s"}, Case{12.0f, "12s"}, Case{1.25f, "1.2s"}}) {
    EXPECT_EQ(AbilityCancelPanel::CountdownText(c.seconds), c.text) << c.seconds;
  }
}

TEST_F(AbilityCancelPanelTest, CancelEndsTheAbilityAtOnceOrAfterTheConfirmationRecordingOnlyItsOneType) {
  struct Case {
    int32_t type;
    bool asks;
    size_t records;
  };
  for (const Case c : {Case{kPlainType, false, 0}, Case{AbilityCancelPanel::kConfirmedCancelType, true, 0},
                       Case{AbilityCancelPanel::kRecordedCancelType, true, 1}}) {
    SCOPED_TRACE(c.type);
    // The log runs on through all three cases, so each is judged by what it adds.
    const size_t before = CancelRecords();
    AbilityRegistry::Instance().Activate(c.type, 1, FixedVector{}, nullptr);
    FlowBattleView::ShowPending();  // as the tap that casts it does
    ASSERT_FALSE(AbilityRegistry::Instance().GetActive().empty());
    // These references turn false once their objects are destroyed, which is what the checks at
    // the end of the case rely on. The raw cancelPanel pointer must not be used after the ability
    // has ended.
    const engine::Ref<BattleAbility> ability(AbilityRegistry::Instance().GetActive().back().Get());
    const engine::Ref<AbilityPanel> panel(dynamic_cast<AbilityPanel*>(ability->view->panel.Get()));
    auto* cancelPanel = dynamic_cast<AbilityCancelPanel*>(panel.Get());
    ASSERT_NE(cancelPanel, nullptr);
    cancelPanel->SetCountdown(2.5f);
    EXPECT_EQ(cancelPanel->countdownLabel->GetText(), "2.5s");

    // The panel listens for Press, while the buttons of the message box below answer to Click.
    cancelPanel->cancelButton->Raise(UiEventKind::Press);
    if (c.asks) {
      EXPECT_TRUE(ability) << "it waits for the answer";
      MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
      ASSERT_NE(box, nullptr);
      box->secondButton->Raise(UiEventKind::Click);
      EXPECT_TRUE(ability) << "the other button leaves it running";
      EXPECT_EQ(CancelRecords(), before);
      // The refusal leaves the panel usable: a second press asks again, and the box is fetched
      // anew rather than reused from the first question.
      cancelPanel->cancelButton->Raise(UiEventKind::Press);
      box = PopupManager::Instance().GetMessageBox();
      ASSERT_NE(box, nullptr);
      box->firstButton->Raise(UiEventKind::Click);
    }
    EXPECT_FALSE(ability);
    EXPECT_FALSE(panel) << "the panel goes with its ability";
    // Only type 122 adds a record, and only one, although it was asked twice: the refused question
    // adds none.
    EXPECT_EQ(CancelRecords() - before, c.records);
  }
}

}  // namespace
}  // namespace game
