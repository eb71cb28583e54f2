// The battle screen's wallet bars and search cost, army size, attack mark,
// boost icons and the board-entry panel.
#include <cmath>
#include <string>

#include "engine/math/Convert.h"
#include "game/core/DebugLog.h"
#include "game/core/EnumCode.h"
#include "game/net/messages/board/BoardState.h"
#include "game/models/WalletAmounts.h"
#include "game/core/BoardEntry.h"
#include "game/core/DeviceUtil.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/NumberFormatter.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/data/rows/BoardEntryRow.h"
#include "game/data/rows/BoardStageRow.h"
#include "game/data/rows/EntryLevelRow.h"
#include "game/data/rows/ItemRow.h"
#include "game/data/rows/MainBuildingLevelRow.h"
#include "game/flow/GameFlowController.h"
#include "game/models/InventoryCounts.h"
#include "game/models/PlayerStateModel.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/screens/battle_screen/BattleScreenWindowSupport.h"
#include "game/screens/battle_screen/HomeHubWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/Quad2D.h"

namespace game {
namespace {

using battle_screen::SetShown;
using battle_screen::Text;

// amount / limit; a limit of 0 (or less) gives an empty bar, never an
// unbounded or undefined fraction.
float BarFraction(int32_t amount, int32_t limit) {
  // The cast comes before the division, so 50 of 200 gives 0.25 and not the integer 0. Nothing is
  // clamped here: 300 of 200 is passed on as 1.5.
  return limit > 0 ? static_cast<float>(amount) / static_cast<float>(limit) : 0.0f;
}

// A small positive stock always shows some fill, even when the rounded fill
// width is 0.
constexpr float kVisibleFillFraction = 0.01f;

void ShowSmallFill(ProgressBar2D& bar, int32_t amount) {
  if (amount > 0 && bar.GetValue() > kVisibleFillFraction && bar.fill) bar.fill->SetShown(true);
}

}  // namespace

// ---- resource bars and search cost ----

void HomeHubWindow::RefreshResourceBars() {
  // The four arrays below are parallel: index r must mean the same resource in the amounts,
  // limits, labels and bars, so a reordering in one has to be made in all.
  const WalletAmounts wallet = AmountsOf(MainSceneController::GetWallet());
  const std::array<int32_t, 3> amounts{wallet[0], wallet[1], wallet[2]};
  const std::array<int32_t, 3> limits{MainSceneController::GetCapacity1(), MainSceneController::GetCapacity2(),
                                      MainSceneController::GetCapacity3()};
  const std::array<Label2D*, 3> labels{resource1AmountLabel.Get(), resource2AmountLabel.Get(),
                                       resource3AmountLabel.Get()};
  const std::array<ProgressBar2D*, 3> bars{resource1Bar.Get(), resource2Bar.Get(), resource3Bar.Get()};
  for (size_t r = 0; r < 3; ++r) {
    if (labels[r] != nullptr) labels[r]->SetText(DeviceUtil::FormatCount(amounts[r]));
    // Label and bar are checked separately, so a layout without one of them still refreshes the
    // other.
    if (bars[r] == nullptr) continue;
    bars[r]->SetValue(BarFraction(amounts[r], limits[r]));
    // Reads the bar's value back, so it has to come after SetValue.
    ShowSmallFill(*bars[r], amounts[r]);
  }
  const int32_t points = PlayerData::GetCappedPoints();
  if (pointsAmountLabel) pointsAmountLabel->SetText(DeviceUtil::FormatCount(points));
  ProgressBar2D* bar = pointsBar.Get();
  // The points label is already written at this point, so without a bar or a main building row the
  // number still refreshes and only the bar is left as it was.
  if (bar == nullptr || !mainBuildingRow) return;
  if (GameFlowController::Instance().IsLobbyBattleMode()) {
    // The limit depends on the mode: the controller's in a lobby battle, the main building row's
    // otherwise. In a lobby battle a negative count such as -5 sets the bar to 0.01 instead of a
    // negative fraction.
    bar->SetValue(points < 0 ? kVisibleFillFraction : BarFraction(points, MainSceneController::GetCappedPointsLimit()));
  } else {
    bar->SetValue(BarFraction(points, mainBuildingRow->cappedPointsCap));
  }
  ShowSmallFill(*bar, points);
  if (bar->startCap) bar->startCap->SetShown(true);
  if (bar->endCap) bar->endCap->SetShown(true);
}

// The price grows linearly with the player's level and is compared with wallet entry 1, the amount
// shown on the second resource bar. A wallet exactly equal to the cost leaves the button alone.
// The method only disables, so a later call with a fuller wallet does not enable the button again.
void HomeHubWindow::RefreshNextOpponentCost() {
  if (!nextOpponentCostLabel) return;
  const int32_t cost = kSearchCostPerLevel * MainSceneController::GetPlayerLevel();
  nextOpponentCostLabel->SetText(std::to_string(cost));
  if (AmountsOf(MainSceneController::GetWallet())[1] < cost && nextOpponentButton) {
    nextOpponentButton->Disable();
  }
}

// ---- army size, attack mark, boost icons ----

void HomeHubWindow::RefreshArmySize() {
  // Both labels are needed together: if either is missing, neither the caption nor the numbers are
  // written.
  if (!Require(armyCaptionLabel && armySizeLabel, "army size labels")) return;
  const LobbyBoardState& space = GameFlowController::Instance().GetLobbyBoard();
  armyCaptionLabel->SetTextById(kArmyCaptionText);
  armySizeLabel->SetText(std::to_string(space.lobbySpaceInUse) + kArmySeparator +
                         std::to_string(space.lobbySpaceCapacity));
}

void HomeHubWindow::RefreshAttackMarks() {
  if (!Require(boostPanel && attackMark, "attack mark")) return;
  const GameFlowController& flow = GameFlowController::Instance();
  // Both conditions must hold. RefreshBoostIcons also sets the visibility of boostPanel, by a
  // different rule, so the one called last decides whether the panel is seen.
  const bool shown = flow.IsAttackMode() && flow.GetOpponentMarker() == 1;
  boostPanel->SetVisible(shown);
  attackMark->SetVisible(shown);
}

void HomeHubWindow::RefreshBoostIcons() {
  const std::vector<int32_t>& ids = InventoryCounts::Instance().opponentEntryIds();
  if (ids.empty()) {
    // With no ids only the panel is hidden. The single icons keep their state until a later call
    // finds ids again.
    SetShown(boostPanel, false);
    return;
  }
  const GameFlowController& flow = GameFlowController::Instance();
  SetShown(boostPanel, flow.IsAttackMode() || flow.IsClanWarMode());
  GameDataRegistry& registry = GameDataRegistry::Instance();
  for (size_t i = 0; i < boostIcons.size(); ++i) {
    Label2D* icon = boostIcons[i].Get();
    if (icon == nullptr) continue;
    // With two ids, slots 0 and 1 are shown and the later slots hidden. Ids beyond the last slot
    // are not drawn.
    icon->SetVisible(i < ids.size());
    if (i >= ids.size()) continue;
    // An id without an item row leaves its slot visible with the texture it had before.
    if (auto row = registry.GetItemRow(ids[i])) {
      icon->SetTexture(ResourceLoader::Instance().LoadCategory14Icon(row->iconName));
    }
  }
}

// ---- board-entry panel ----

int32_t HomeHubWindow::BoardEntryValue(float rate, float entryValue, float stageMultiplier, float entryMultiplier) {
  // Multiplied as 32-bit floats, then cut toward zero.
  const float value = rate * entryValue * stageMultiplier * entryMultiplier;
  // For example 0.5 * 25 * 1.5 * 1 is 18.75 and gives 18, while -18.75 gives -18. The helper does
  // the conversion because a plain cast of a float outside the int32_t range is undefined in C++.
  return engine::SaturateToInt32(std::trunc(value));
}

// Dividing by a float keeps the part hours: 5400 seconds give 1.5.
float HomeHubWindow::BoardEntryHours(int32_t seconds) { return static_cast<float>(seconds) / 3600.0f; }

// Uses the board parts and labels without null checks, so callers must have passed
// HasBoardElements first, as both panel methods do.
void HomeHubWindow::ShowBoardTexts() {
  boardPartD->SetVisible(false);
  boardPartE->SetVisible(true);
  PlayerStateModel& model = PlayerStateModel::Instance();
  const int32_t entryId = model.currentEntryId;
  // The entry may be null. The name is then empty and the entry value 0, which makes the shown
  // value 0 too.
  const BoardEntry* entry = model.FindEntry(entryId);
  const LocalizedStringTable& strings = LocalizedStringTable::Instance();
  boardNameLabel->SetText(entry != nullptr ? strings.GetTextByKey(entry->name) : std::string());
  const auto levelRow = model.GetEntryRow(entryId);
  const auto stageRow = model.GetStageRow();
  // A positive rowId on the entry wins over the entry's own id: entry 7 with rowId 12 reads row
  // 12, but with rowId 0 it reads row 7.
  const auto entryRow = GameDataRegistry::Instance().GetBoardEntryRow(entry != nullptr && entry->rowId > 0 ? entry->rowId
                                                                                                          : entryId);
  // A missing row is logged but does not stop the refresh. Its factor counts as 0, so the whole
  // product becomes 0.
  if (!stageRow) DebugLog::Log("battle screen: no board stage row");
  if (!entryRow) DebugLog::Log("battle screen: no board entry row");
  const float entryValue = entry != nullptr ? model.GetEntryValue(entryId, entry->bonusActive) : 0.0f;
  const int32_t value = BoardEntryValue(levelRow ? levelRow->factor : 0.0f, entryValue,
                                        stageRow ? stageRow->factor : 0.0f, entryRow ? entryRow->factor : 0.0f);
  // The text may carry any placeholder: SafeFormat never throws on it.
  boardValueLabel->SetText(SafeFormat::Format(Text(kBoardValueText), std::to_string(value)));
  // The column is taken as seconds and turned into hours below. Without a level row the text shows
  // zero hours.
  const int32_t durationSeconds = levelRow ? levelRow->column12 : 0;
  boardHoursLabel->SetText(SafeFormat::Format(Text(kBoardHoursText), NumberFormatter::OneDecimal(BoardEntryHours(durationSeconds))));
}

// One check up front lets the two panel methods and ShowBoardTexts use these elements directly. An
// element that they newly dereference must be added to this list. Those left out, such as
// battleTimerLabel, go through SetShown instead.
bool HomeHubWindow::HasBoardElements() const {
  return Require(deployPanel && skillPanel && commanderSlotsPanel && boardPartA && optionalButtonsFrame && boardPartC &&
                     boardPartD && boardPartE && boardNameLabel && boardValueLabel && boardHoursLabel &&
                     boardButton && preparationPanel && attackMark && boostPanel && hiddenElementB &&
                     endBattleButton && counterLabelA && counterLabelB,
                 "board-entry panel");
}

// Sets the screen for the case where the player can deploy: deploy panel, commander slots and
// battle timer are shown, and boardButton is hidden. Each element is set explicitly, so the result
// does not depend on what the screen showed before.
void HomeHubWindow::ShowBoardPanelActive() {
  if (!HasBoardElements()) return;
  deployPanel->SetVisible(true);
  skillPanel->SetVisible(false);
  commanderSlotsPanel->SetVisible(true);
  boardPartA->SetVisible(true);
  optionalButtonsFrame->SetVisible(true);
  boardPartC->SetVisible(true);
  preparationPanel->SetVisible(false);
  attackMark->SetVisible(false);
  boostPanel->SetVisible(false);
  hiddenElementB->SetVisible(false);
  endBattleButton->SetVisible(true);
  boardButton->SetVisible(false);
  SetShown(battleTimerLabel, true);
  counterLabelA->SetVisible(true);
  HideLootCounters(true);
  // Keeps the active label in step with the visible one: A is shown and B hidden. Both panel
  // methods must do this.
  activeCounterLabel = counterLabelA;
  counterLabelB->SetVisible(false);
  SetShown(standardElement2, false);
  SetShown(standardElement1, false);
  pointsCap = MainSceneController::GetCappedPointsLimit();
  ShowBoardTexts();
  SetOptionalButtons(true, true, true, true);
  ShowPercent(0);
}

// The counterpart without deployment: deploy panel, commander slots and boardPartC are hidden.
// Unlike the active variant it leaves the battle timer, standardElement1 to standardElement4 and
// pointsCap as they were.
void HomeHubWindow::ShowBoardPanelInactive() {
  if (!HasBoardElements()) return;
  deployPanel->SetVisible(false);
  skillPanel->SetVisible(false);
  commanderSlotsPanel->SetVisible(false);
  boardPartA->SetVisible(true);
  optionalButtonsFrame->SetVisible(true);
  boardPartC->SetVisible(false);
  preparationPanel->SetVisible(false);
  attackMark->SetVisible(false);
  boostPanel->SetVisible(false);
  hiddenElementB->SetVisible(false);
  endBattleButton->SetVisible(true);
  counterLabelA->SetVisible(true);
  activeCounterLabel = counterLabelA;
  counterLabelB->SetVisible(false);
  HideLootCounters(false);
  ShowBoardTexts();
  // The button appears only while the model's state is Battle; in other states it is hidden.
  boardButton->SetVisible(PlayerStateModel::Instance().state == BoardState::Battle);
  SetOptionalButtons(true, true, true, true);
  ShowPercent(0);
}

void HomeHubWindow::HideLootCounters(bool withStandardParts) {
  // A braced list in a range-for needs items of one single type, so an element of another type
  // cannot simply be added to it.
  for (const engine::Ref<Element2D>& e : {loot1Panel, loot2Panel, battleToggleMark, loot3Panel}) SetShown(e, false);
  SetShown(loot1Label, false);
  SetShown(loot2Label, false);
  if (!withStandardParts) return;
  SetShown(standardElement3, false);
  SetShown(standardElement4, false);
}

}  // namespace game
