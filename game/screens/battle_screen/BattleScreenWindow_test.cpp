// The battle screen's share of ability casting: charging a use at growing
// costs, the targeting between a slot click and the map tap, and the window
// an ability gives back.
#include "game/screens/battle_screen/BattleScreenWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/media/Material.h"
#include "engine/media/Renderer.h"
#include "engine/object/GameObject.h"
#include "game/battle/control/BattleItemModel.h"
#include "game/models/BattleState.h"
#include "game/data/DataTestFixture_test.h"
#include "game/screens/battle_screen/BattleScreenWindowTestRows_test.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/Quad2D.h"

namespace game {
namespace {

class BattleScreenAbilityTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    BattleState::Instance().Reset();
    BattleItemModel::Instance().Reset();
    WriteTable("battle_flows", {BattleFlowTestRow(1, 104, 10, "150"), BattleFlowTestRow(2, 121, 10, "125"),
                                 BattleFlowTestRow(3, 133, 60, "150")});
    // Built under an inactive holder, as a prefab is: its elements wake
    // once whole.
    engine::GameObject* holder = engine::GameObject::Create("holder");
    holder->SetActive(false);
    window_ = BattleScreenWindow::BuildPrefab(holder->transform())->GetComponent<BattleScreenWindow>();
    holder->SetActive(true);
  }
  void TearDown() override {
    BattleState::Instance().Reset();
    BattleItemModel::Instance().Reset();
    DataTest::TearDown();
  }
  BattleScreenWindow* window_ = nullptr;
};

TEST_F(BattleScreenAbilityTest, AUseIsChargedAtItsCostAndTheNextCostGrowsUpToTheMaximum) {
  struct Use {
    int32_t type;
    int32_t pointsBefore;
    int32_t result;
    int32_t pointsAfter;
  };
  struct Case {
    const char* name;
    std::vector<Use> uses;
  };
  const Case cases[] = {
      // 22.5 goes to the even neighbour.
      {"grows by half", {{104, 100, 15, 90}, {104, 90, 22, 75}}},
      {"12.5 gives 12", {{121, 100, 12, 90}}},
      {"a first use the points do not cover", {{104, 7, -1, 7}}},
      {"not in the slots", {{200, 100, 0, 100}}},
      // 90 would grow to 135, past the maximum of 100: the cost stays 90.
      {"never past the maximum", {{133, 100, 90, 40}, {133, 100, 90, 10}, {133, 100, 90, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BattleState& battle = BattleState::Instance();
    battle.selectedAbilities = {104, 121, 133};
    window_->abilityCostByType.clear();
    for (const Use& use : c.uses) {
      battle.battlePoints = use.pointsBefore;
      EXPECT_EQ(window_->ChargeAbility(use.type), use.result);
      EXPECT_EQ(battle.GetPoints(), use.pointsAfter);
    }
    EXPECT_EQ(window_->abilityCostByType.contains(c.uses.front().type), c.uses.front().result > 0);
  }
}

TEST_F(BattleScreenAbilityTest, TargetingHighlightsOneSlotAndItsEndChargesAndShowsTheNextCost) {
  ASSERT_NE(window_, nullptr);
  for (const auto& cost : window_->slotCostLabels) cost->SetText("10");
  window_->pickHintLabel->SetVisible(true);
  BattleState& battle = BattleState::Instance();
  battle.selectedAbilities = {121, 104, 133};
  battle.battlePoints = 50;
  battle.targetedAbilityType = 104;

  window_->BeginAbilityTargeting(AimingStep::AwaitPoint, 1);
  EXPECT_TRUE(window_->targeting);
  for (size_t i = 0; i < BattleScreenWindow::kSlotCount; ++i) EXPECT_EQ(window_->slotHighlights[i]->IsVisible(), i == 1);

  window_->EndAbilityTargeting(104, false);
  EXPECT_FALSE(window_->targeting);
  EXPECT_EQ(window_->targetingSlot, -1);
  for (const auto& highlight : window_->slotHighlights) EXPECT_FALSE(highlight->IsVisible());
  EXPECT_FALSE(window_->pickHintLabel->IsVisible());
  EXPECT_EQ(battle.targetedAbilityType, 0);
  EXPECT_EQ(battle.GetPoints(), 40);
  EXPECT_EQ(window_->slotCostLabels[1]->GetText(), "15");
  EXPECT_EQ(window_->slotCostLabels[0]->GetText(), "10");
  EXPECT_EQ(window_->pointsLabel->GetText(), "40/100");

  // Cancelling charges nothing.
  window_->BeginAbilityTargeting(AimingStep::AwaitPoint, 0);
  window_->EndAbilityTargeting(121, true);
  EXPECT_EQ(battle.GetPoints(), 40);
  EXPECT_EQ(window_->slotCostLabels[0]->GetText(), "10");
  EXPECT_FALSE(window_->slotHighlights[0]->IsVisible());
  // A slot outside 0 to 2 shows no highlight.
  window_->BeginAbilityTargeting(AimingStep::AwaitPoint, 5);
  for (const auto& highlight : window_->slotHighlights) EXPECT_FALSE(highlight->IsVisible());
}

TEST_F(BattleScreenAbilityTest, AWindowAnAbilityGivesBackKeepsItsHiddenPanelsHiddenAndItsShownOnesShown) {
  ASSERT_NE(window_, nullptr);
  window_->Open();  // every phase panel hidden
  window_->fightPanel->SetVisible(true);
  window_->Suspend();
  window_->Resume();
  // The resume keeps the hidden panels hidden (awake, the loadout's cells
  // would take the touches meant for the map), and so does the refresh.
  EXPECT_FALSE(window_->loadoutPanel->gameObject()->activeInHierarchy());
  window_->RefreshAfterAbility();
  for (const engine::Ref<Element2D>* panel :
       {&window_->loadoutPanel, &window_->resultPanel, &window_->pauseOverlay, &window_->summaryPanel}) {
    EXPECT_FALSE((*panel)->gameObject()->activeInHierarchy()) << (*panel)->gameObject()->name();
    EXPECT_FALSE((*panel)->IsVisible());
  }
  EXPECT_TRUE(window_->fightPanel->gameObject()->activeInHierarchy());
  EXPECT_TRUE(window_->fightPanel->IsVisible());
}

// The demo's abilities have no pictures: a slot shows the kit's ability
// mark (an empty slot the add mark), not an empty frame; the side buttons
// each show a pictogram and a caption saying what they do.
TEST_F(BattleScreenAbilityTest, SlotsWithoutPicturesShowAMarkAndTheSideButtonsSayWhatTheyDo) {
  const auto pictureOf = [](const Button2D* button) -> std::shared_ptr<engine::Texture> {
    const engine::Renderer* r = button != nullptr && button->imageQuad ? button->imageQuad->GetRenderer() : nullptr;
    return r != nullptr && r->sharedMaterial() ? r->sharedMaterial()->mainTexture() : nullptr;
  };
  BattleState::Instance().selectedAbilities = {104, 121, 0};
  window_->RefreshAbilitySlots();
  EXPECT_EQ(pictureOf(window_->slotIcons[0].Get()), IconSheet::Texture(Icon::Ability));
  EXPECT_EQ(pictureOf(window_->slotIcons[1].Get()), IconSheet::Texture(Icon::Ability));
  EXPECT_EQ(pictureOf(window_->slotIcons[2].Get()), IconSheet::Texture(Icon::Add));
  const std::pair<Button2D*, const char*> sides[] = {
      {window_->leaveButton.Get(), "wave_leave"},         {window_->pauseButton.Get(), "wave_pause"},
      {window_->restartButton.Get(), "wave_restart"},     {window_->intermissionButton.Get(), "wave_abilities"},
      {window_->nextStageButton.Get(), "wave_next"},      {window_->resultRestartButton.Get(), "wave_restart"},
      {window_->homeButton.Get(), "wave_home"},           {window_->resumeButton.Get(), "wave_resume"}};
  for (const auto& [button, key] : sides) {
    ASSERT_NE(button, nullptr) << key;
    EXPECT_NE(button->GetChildComponent<Label2D>("Icon"), nullptr) << key;
    const Label2D* caption = button->GetChildComponent<Label2D>("Caption");
    ASSERT_NE(caption, nullptr) << key;
    EXPECT_EQ(caption->textKey, key);
  }
}

}  // namespace
}  // namespace game
