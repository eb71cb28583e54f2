/*
 * Builds the battle screen's elements and runs its ability slots: targeting starts, ends with a
 * charge or a cancel, and the points and slot icons are redrawn. The next cost of an ability lives
 * in abilityCostByType and is copied into the targeted slot's label. The icon states are worked
 * out from that label text, so a label has to be written before RefreshPoints runs. Points,
 * selected abilities and game speed belong to BattleState; the remaining members keep what the
 * screen shows.
 */
#include "game/battle/control/BattleScreenWindow.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/math/Convert.h"
#include "engine/runtime/Time.h"
#include "game/battle/control/BattleItemModel.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/GameDataRegistry.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/windows/PopupManager.h"
#include "game/battle/control/BattleState.h"
#include "game/data/ResourceBundle.h"
#include "game/scene/PlayerData.h"

namespace game {

engine::GameObject* BattleScreenWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("BattleScreenWindow", parent);
  auto* w = b.Window<BattleScreenWindow>();
  b.Label("Points", {-360, 300}, {200, 40}).Bind(w->pointsLabel);
  b.Element<ProgressBar2D>("PointsBar", {-360, 260}, {240, 20}).Bind(w->pointsBar);
  b.Label("PickHint", {0, 200}, {600, 40}).Hidden().Bind(w->pickHintLabel);
  for (size_t i = 0; i < kSlotCount; ++i) {
    // Slots 0, 1 and 2 stand at x -200, 0 and 200, with the icon, highlight and cost label sharing
    // the button's x.
    const float x = -200.0f + 200.0f * static_cast<float>(i);
    const std::string n = std::to_string(i);
    w->slotButtonArray.emplace_back(b.Button("Slot" + n, {x, -300}, {160, 160}).get());
    b.Image("SlotIcon" + n, {x, -300}, {128, 128}).Bind(w->slotIcons[i]);
    b.Image("SlotHighlight" + n, {x, -300}, {176, 176}).Hidden().Bind(w->slotHighlights[i]);
    b.Label("SlotCost" + n, {x, -390}, {120, 32}).Bind(w->slotCostLabels[i]);
  }
  b.Element<Element2D>("ResultPanel", {0, 0}, {900, 600}).Hidden().Bind(w->resultPanel);
  b.Element<Element2D>("UnlockPanel", {0, 0}, {600, 300}).Hidden().Bind(w->unlockPanel);
  return b.root();
}

void BattleScreenWindow::ShowScreenCode(int32_t code) {
  actionItemsShown = false;
  shownScreenCode = code;
}

void BattleScreenWindow::RefreshSelectionOffer() {
  if (BattleState::Instance().selectionCount > 0) offerShown = true;
}

// Ids are appended without a check, so an id reported twice is listed twice.
void BattleScreenWindow::MarkSelectionBought(int32_t selectionId) { boughtSelections.push_back(selectionId); }

void BattleScreenWindow::RefreshCounters() {
  shownPremium = PlayerData::GetWallet().GetPremium();
  shownToken = BattleState::Instance().battleToken;
}

// Takes a copy, so later changes to selectableIds show only after the next call.
void BattleScreenWindow::RefreshSelections() { shownSelections = BattleState::Instance().selectableIds; }

void BattleScreenWindow::ShowSelection(int32_t selectionId) { shownSelection = selectionId; }

namespace {

void Hide(const engine::Ref<Element2D>& element) {
  if (Element2D* e = element.Get()) e->SetVisible(false);
}

void HideLabel(const engine::Ref<Label2D>& label) {
  if (Label2D* l = label.Get()) l->SetVisible(false);
}

// The number a cost label shows; an empty or non-numeric label (an empty
// slot) counts as no cost.
int32_t ParseCost(const engine::Ref<Label2D>& label) {
  const Label2D* l = label.Get();
  if (l == nullptr) return 0;
  const std::string text = l->GetText();
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be one int32: "12a" stops before the end and a number out of range sets
  // ec, and both count as 0.
  return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

// cost × growth / 100, halves to the even neighbour.
int32_t GrownCost(int32_t cost, float growthPercent) {
  // With growth 150 a cost of 15 gives 22.5 and becomes 22, while 25 gives 37.5 and becomes 38. A
  // growth of 100 keeps the cost.
  return engine::SaturateToInt32(std::nearbyint(static_cast<float>(cost) * growthPercent / 100.0f));
}

}  // namespace

void BattleScreenWindow::BeginAbilityTargeting(int32_t shape, int32_t slot) {
  targeting = true;
  targetingShape = shape;
  targetingSlot = slot;
  for (size_t i = 0; i < kSlotCount; ++i) {
    // Setting every slot, not just the chosen one, clears the highlight of a slot targeted before.
    if (Element2D* highlight = slotHighlights[i].Get()) highlight->SetVisible(static_cast<int32_t>(i) == slot);
  }
}

void BattleScreenWindow::EndAbilityTargeting(int32_t abilityType, bool cancelOnly) {
  targeting = false;
  for (const auto& button : slotButtonArray) {
    if (Element2D* b = button.Get()) b->SetSelected(false);
  }
  for (const auto& highlight : slotHighlights) Hide(highlight);
  // Runs on a cancel too, since an item and an ability share the same end of targeting.
  BattleItemModel::Instance().SetSelectedKind(BattleItemModel::kNone);
  BattleState::Instance().targetedAbilityType = 0;
  HideLabel(pickHintLabel);
  // A cancel stops here: nothing is charged, and the labels and targetingSlot keep their values.
  if (cancelOnly) return;
  const int32_t next = ChargeAbility(abilityType);
  // A first use the points do not cover returns -1 and stores no cost, so this check keeps -1 off
  // the label. The range check is needed because BeginAbilityTargeting stores whatever slot it is
  // given.
  if (abilityCostByType.contains(abilityType) && targetingSlot >= 0 &&
      targetingSlot < static_cast<int32_t>(kSlotCount)) {
    if (Label2D* cost = slotCostLabels[static_cast<size_t>(targetingSlot)].Get()) cost->SetText(std::to_string(next));
  }
  // Comes after the label is written, because the icon states are read back from its text.
  RefreshPoints();
  targetingSlot = -1;
}

// The first use pays column4 of the ability's row and later uses pay the stored cost; each payment
// works out the next cost by column5 percent. With column4 20 and column5 150, the first use
// spends 20 and stores 30, and the second spends 30 and stores 45. Without a row the use costs 0
// and the growth is 100 percent.
int32_t BattleScreenWindow::ChargeAbility(int32_t abilityType) {
  BattleState& battle = BattleState::Instance();
  const auto& selected = battle.selectedAbilities;
  if (std::find(selected.begin(), selected.end(), abilityType) == selected.end()) return 0;
  const auto row = GameDataRegistry::Instance().GetBattleFlowRow(abilityType);
  const float growth = row ? row->column5 : 100.0f;
  const int32_t points = battle.GetPoints();
  if (const int32_t* stored = abilityCostByType.find(abilityType)) {
    // Copied out because insert_or_assign below overwrites the value behind the pointer.
    const int32_t cost = *stored;
    if (points < cost) {
      // The slot handlers charge only what the points cover; should one not,
      // nothing is spent and the cost stays.
      PopupManager::Instance().ShowNotice(LocalizedStringTable::Instance().GetText(kNoPointsText));
      return cost;
    }
    const int32_t next = GrownCost(cost, growth);
    battle.SpendBattlePoints(cost);
    // A later use raises the cost only while the result stays within the maximum: with a maximum
    // of 40, a cost of 30 growing to 45 stays at 30.
    if (next <= battle.pointsMaximum) {
      abilityCostByType.insert_or_assign(abilityType, next);
      return next;
    }
    return cost;
  }
  const int32_t base = row ? row->column4 : 0;
  if (points < base) {
    PopupManager::Instance().ShowNotice(LocalizedStringTable::Instance().GetText(kNoPointsText));
    return -1;
  }
  const int32_t next = GrownCost(base, growth);
  abilityCostByType.insert_or_assign(abilityType, next);
  battle.SpendBattlePoints(base);
  return next;
}

void BattleScreenWindow::RefreshPoints() {
  // The points label is written only when the bar exists too; the icon states below are refreshed
  // either way.
  if (ProgressBar2D* bar = pointsBar.Get()) {
    const BattleState& battle = BattleState::Instance();
    const int32_t points = battle.GetPoints();
    const int32_t maximum = battle.pointsMaximum;
    if (Label2D* label = pointsLabel.Get()) {
      // Points above the maximum are shown as the maximum, so 12 of 10 reads "10/10".
      label->SetText(std::to_string(std::min(points, maximum)) + "/" + std::to_string(maximum));
    }
    // A maximum of 0 or less gives a full bar and avoids a division by zero. Negative points
    // override the fraction with 0.01.
    const float fraction =
        maximum > 0 ? static_cast<float>(points) / static_cast<float>(maximum) : 1.0f;
    bar->SetValue(points < 0 ? 0.01f : fraction);
  }
  RefreshAbilityButtonStates();
}

void BattleScreenWindow::RefreshAbilityButtonStates() {
  const BattleState& battle = BattleState::Instance();
  // Slots beyond the selected abilities are not touched and keep their icon state.
  const size_t slots = std::min(battle.selectedAbilities.size(), kSlotCount);
  for (size_t i = 0; i < slots; ++i) {
    Element2D* icon = slotIcons[i].Get();
    if (icon == nullptr) continue;
    // An empty label parses as 0, so its icon is disabled only when the points are negative.
    if (battle.GetPoints() < ParseCost(slotCostLabels[i])) {
      icon->Disable();
    } else {
      icon->Enable();
    }
  }
}

void BattleScreenWindow::SetGameSpeed(float speed) {
  // While the results are visible, neither the stored speed nor the time scale changes. A missing
  // panel counts as not showing.
  if (const Element2D* results = resultPanel.Get(); results != nullptr && results->IsVisible()) return;
  BattleState::Instance().gameSpeed = speed;
  engine::Time::SetTimeScale(speed);
}

// Redraws and hides only: it charges nothing and leaves the targeting fields and the selected item
// as they are.
void BattleScreenWindow::RefreshAfterAbility() {
  RefreshPoints();
  for (const auto& highlight : slotHighlights) Hide(highlight);
  HideLabel(pickHintLabel);
  Hide(unlockPanel);
}

}  // namespace game
