// The rank page of the unit detail window: the rank list, the progress in
// the current rank level, the training that buys the missing rank points
// with resource 3 or premium, and the rank-up paid with the rank currency.

#include <algorithm>
#include <array>
#include <string>

#include "game/api/ServerApiCommander.h"
#include "game/base/BaseView.h"
#include "game/base/SoundPlayer.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/DecimalText.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceBundle.h"
#include "game/data/ResourceLoader.h"
#include "game/data/rows/BuildingKind.h"
#include "game/data/rows/CommanderRow.h"
#include "game/data/rows/RankBonusRow.h"
#include "game/models/ProgressRecord.h"
#include "game/models/SceneRefs.h"
#include "game/platform/AccountSession.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/screens/commanders/UnitDetailWindow.h"
#include "game/screens/commanders/UnitDetailWindowParts.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/UiEvent.h"

namespace game {
namespace {

using namespace unit_detail;

constexpr int32_t kLevelText = 1302;
constexpr int32_t kTopText = 87;
constexpr int32_t kRankEndsText = 1722;
constexpr int32_t kOverLimitText = 96;
constexpr int32_t kTrainTitleText = 570;
constexpr int32_t kTrainPremiumText = 4465;
constexpr int32_t kRankUpTitleText = 2519;
constexpr int32_t kRankUpText = 2522;
constexpr int32_t kTooFewRankCurrencyText = 2529;
constexpr int32_t kLevelSound = 107;
constexpr int32_t kPayResource3 = 1;
constexpr int32_t kPayPremium = 2;
// Below this main building level the training button is shown with its disabled look.
constexpr int32_t kTrainingMainLevel = 6;
// The rank level after which the next training ends the rank.
constexpr int32_t kLastTrainedStep = 9;
// Key under which the training buttons carry their amounts. ShowTrainingCosts writes them and the
// click handlers read them back, so both sides must use this one key.
constexpr std::string_view kDataKey = "value";
constexpr std::string_view kProgressSeparator = "/";
constexpr std::string_view kStepSuffix = "/10";
constexpr std::string_view kRankDoneText = " 10/10";
constexpr std::string_view kRankLockedText = " -";
constexpr std::array<int32_t, 2> kBonusCaptionTexts = {2525, 2526};
constexpr std::array<int32_t, 2> kTrainingCaptionTexts = {1393, 1392};
constexpr std::string_view kBonusSuffix = "%";
constexpr std::string_view kGainPrefix = "+";
constexpr std::string_view kBonusCaptionSeparator = " ";
constexpr std::string_view kBonusPlaceholder = "-";

// Hundredths of a percent as the percent's text with its suffix.
std::string BonusText(int32_t hundredths) {
  // The division is done in floating point to keep the decimals: 1250 becomes 12.5, where an
  // integer division would give 12.
  return DecimalText::FromFloat(static_cast<float>(hundredths) / 100.0f) + std::string(kBonusSuffix);
}

// Each of the two bonuses has two parts in the row. Index 0 selects the first bonus and any other
// index the second, and the flag chooses between the a and b part.
int32_t BonusPart(const RankBonusRow& row, size_t i, bool first) {
  return i == 0 ? (first ? row.part1a : row.part1b) : (first ? row.part2a : row.part2b);
}

void SetBar(const engine::Ref<ProgressBar2D>& bar, float value) {
  if (bar) bar->SetValue(value);
}
constexpr std::string_view kAnalyticsTraining = "commander_training";
constexpr std::string_view kAnalyticsRankUp = "commander_rank_up";
constexpr std::string_view kAnalyticsRankSpend = "rank_currency_spent";
constexpr std::string_view kAnalyticsItem = "rank";
constexpr std::string_view kAnalyticsNameKey = "commander";
constexpr std::string_view kAnalyticsLevelKey = "level";

// Parts of a rank list cell.
constexpr size_t kCellTouchA = 0;
// These values index the parts of the list item, so they must match the order of the parts in the
// cell's layout.
constexpr size_t kCellLevel = 2;
constexpr size_t kCellTouchB = 4;
constexpr size_t kCellLock = 5;

// Returns null if the cell is no list item, the index is past its parts, the part is empty or the
// component is missing, so a caller must test the result before using it.
template <class T>
T* CellPart(Element2D* cell, size_t index) {
  auto* item = dynamic_cast<ListItem2D*>(cell);
  if (item == nullptr || index >= item->parts.size() || !item->parts[index]) return nullptr;
  return item->parts[index]->GetComponent<T>();
}

void SetCellEnabled(Element2D* cell, size_t index, bool enabled) { unit_detail::SetEnabled(CellPart<Element2D>(cell, index), enabled); }

// The level statistics row of the record's rank points in its rank plus
// `rankAhead`; null without it.
std::shared_ptr<const LevelStatsRow> RowFor(const ProgressRecord& record, int32_t rankAhead) {
  GameDataRegistry& registry = GameDataRegistry::Instance();
  const GameConstants* constants = registry.GetGameConstants();
  if (constants == nullptr) return nullptr;
  // The points stay the same and only the rank moves: a record in rank 3 asked with 1 ahead is
  // looked up as rank 4.
  return registry.FindLevelStatsRow(record.GetCounterA(), record.GetCounterB() + rankAhead, constants->LevelStatsId);
}

// The rank-up price stands in the level statistics row's last column.
int32_t RankUpPrice(const LevelStatsRow& row) { return row.column4; }

}  // namespace

// Redraws the whole page from the selected record: buttons, rank list, bonus bars, then progress
// and training costs. Each missing row ends the redraw at that point, so later parts keep what
// they showed before.
void UnitDetailWindow::RefreshRankPage() {
  if (!SelectedRecord) return;
  ProgressRecord& record = *SelectedRecord;
  GameDataRegistry& registry = GameDataRegistry::Instance();
  const GameConstants* constants = registry.GetGameConstants();
  if (constants == nullptr) return;
  const int32_t state = record.UpdateState();
  const bool usable = state == ProgressRecord::kStateAvailable;
  if (!usable) {
    Shown(trainingButton, false);
    Shown(rankUpButton, false);
  }
  const auto row = registry.FindLevelStatsRow(record.GetCounterA(), record.GetCounterB(), constants->LevelStatsId);
  if (!row) return;
  if (row->topStep) {
    Shown(trainingButton, false);
    Shown(rankUpButton, true);
  } else {
    Shown(rankUpButton, false);
    if (usable && trainingButton) {
      trainingButton->SetVisible(true);
      // Takes the highest main building: level 5 gives the disabled look, level 6 the normal one.
      trainingButton->SetDisabledLook(BaseView::Instance().GetHighestLevelOfKind(BuildingKind::MainBuilding) <
                                      kTrainingMainLevel);
    }
  }
  if (ListView2D* list = rankList.Get()) {
    for (int32_t i = 0; i < list->GetItemCount(); ++i) {
      Element2D* cell = list->GetItem(i);
      // List items count from 0, ranks from 1.
      const int32_t rank = i + 1;
      const bool locked = rank > record.GetCounterB();
      SetCellEnabled(cell, kCellTouchA, !locked);
      SetCellEnabled(cell, kCellTouchB, !locked);
      if (Element2D* lock = CellPart<Element2D>(cell, kCellLock)) lock->SetVisible(locked);
      if (Label2D* level = CellPart<Label2D>(cell, kCellLevel)) {
        level->SetVisible(!locked);
        // With a record in rank 3 at step 4, cells 1 and 2 read 10/10, cell 3 reads 4/10 and the
        // later cells are locked with their level text hidden.
        level->SetText(Text(kLevelText) + (locked              ? std::string(kRankLockedText)
                                           : rank == row->id   ? std::to_string(row->step) + std::string(kStepSuffix)
                                                               : std::string(kRankDoneText)));
      }
    }
  }
  const auto commander = registry.GetCommanderRow(record.commanderId);
  const int32_t bonusClass = commander ? commander->rankBonusClass : 0;
  const auto bonus = registry.GetRankBonusRow(bonusClass, row->id, row->step);
  // Cleared first, because a locked commander or a missing bonus row writes no texts below and
  // would otherwise show those of the commander before.
  for (size_t i = 0; i < 2; ++i) {
    SetText(rankBonusCaptionLabels[i], std::string());
    SetText(rankBonusTotalLabels[i], std::string(kBonusPlaceholder));
  }
  if (state == ProgressRecord::kStateLocked) {
    for (size_t i = 0; i < 2; ++i) {
      SetBar(rankBonusPartBars[i], 0.0f);
      SetBar(rankBonusTotalBars[i], 0.0f);
    }
  } else if (bonus) {
    // At rank level 10 the row found is already the rank's top row.
    const auto top = row->topStep ? bonus : registry.GetRankBonusRow(bonusClass, bonus->rank, LevelStatsRow::kTopStep);
    for (size_t i = 0; i < 2; ++i) {
      const int32_t total = top ? RankBonus(*top, i) : 0;
      // Bars are drawn relative to the bonus at the top step of the rank. With a top total of
      // 2000, a present bonus of 500 fills 0.25 of the bar. A total of 0 gives a scale of 0 and
      // avoids a division by zero.
      const float scale = total >= 1 ? 1.0f / static_cast<float>(total) : 0.0f;
      SetBar(rankBonusPartBars[i], static_cast<float>(BonusPart(*bonus, i, false)) * scale);
      SetBar(rankBonusTotalBars[i], static_cast<float>(RankBonus(*bonus, i)) * scale);
      SetText(rankBonusTotalLabels[i], BonusText(RankBonus(*bonus, i)));
      SetText(rankBonusCaptionLabels[i], SafeFormat::Format(Text(kBonusCaptionTexts[i]), std::to_string(row->id)) +
                                             std::string(kBonusCaptionSeparator) +
                                             BonusText(BonusPart(*bonus, i, true)));
    }
  }
  // Reset before the returns below, so that a finished rank list doesn't leave an earlier amount
  // on the buttons. ShowTrainingCosts fills them again when there is a next step.
  if (trainingResourceButton) trainingResourceButton->SetData(kDataKey, 0);
  if (trainingPremiumButton) trainingPremiumButton->SetData(kDataKey, 0);

  const int32_t highest = constants->HighestRank;
  const auto last = registry.GetLevelStatsRow(highest, LevelStatsRow::kTopStep);
  ListView2D* list = rankList.Get();
  // The points equal those of the highest rank's top step, so nothing is left to train or raise:
  // both buttons go, the bar is full and no costs are worked out.
  if (last && record.GetCounterA() == last->points) {
    Shown(trainingButton, false);
    Shown(rankUpButton, false);
    if (rankProgressLabel) rankProgressLabel->SetTextById(kTopText);
    if (rankProgressBar) rankProgressBar->SetValue(1.0f);
    if (list != nullptr) {
      list->SelectItem(highest - 1);
      // Scrolls to the third item from the end, item 7 for a highest rank of 10; the maximum keeps
      // a short list from going below 0.
      list->ScrollToItem(std::max(0, highest - 3), false);
    }
    return;
  }
  // The next step is in the same rank until the top step, after which it is step 1 of the next
  // rank.
  const auto next = row->step < LevelStatsRow::kTopStep ? registry.GetLevelStatsRow(row->id, row->step + 1)
                                                        : registry.GetLevelStatsRow(row->id + 1, 1);
  if (!next) return;
  // Points are counted from the start of the present step. With 1200 points, a row at 1000 and the
  // next at 1500, gained is 200 and span 500: the label reads 200/500, the bar stands at 0.4 and
  // 300 points are still to be bought.
  const int32_t gained = record.GetCounterA() - row->points;
  const int32_t span = next->points - row->points;
  if (list != nullptr && record.GetCounterB() - 1 < list->GetItemCount()) list->SelectItem(record.GetCounterB() - 1);
  // At the top step the bar is full whatever the points are, and the label shows the points beyond
  // that step on both sides of the separator.
  if (row->topStep) {
    const auto top = registry.GetLevelStatsRow(row->id, LevelStatsRow::kTopStep);
    const int32_t beyond = record.GetCounterA() - (top ? top->points : row->points);
    SetText(rankProgressLabel, std::to_string(beyond) + std::string(kProgressSeparator) + std::to_string(beyond));
    if (rankProgressBar) rankProgressBar->SetValue(1.0f);
  } else {
    SetText(rankProgressLabel, std::to_string(gained) + std::string(kProgressSeparator) + std::to_string(span));
    // Rows with equal points would give a span of 0, so the division is made only for a positive
    // span.
    if (rankProgressBar) rankProgressBar->SetValue(span > 0 ? static_cast<float>(gained) / static_cast<float>(span) : 0.0f);
  }
  if (list != nullptr) {
    const int32_t selected = list->GetSelectedIndex();
    // The first two items scroll to the top and later ones to themselves, but no further than the
    // third from the end. For a highest rank of 10, item 5 scrolls to 5 and item 9 to 7.
    list->ScrollToItem(selected < 2 ? 0 : std::min(selected, std::max(0, highest - 3)), false);
  }
  ShowTrainingCosts(span - gained, bonusClass, bonus.get(), next.get());
}

int32_t UnitDetailWindow::RankBonus(const RankBonusRow& row, size_t i) { return i == 0 ? row.Bonus1() : row.Bonus2(); }

// Writes the missing points and their premium price to the labels and also to the buttons, where
// the click handlers pick them up. The comparison of bonuses needs the next step's row, and the
// present values also need the current row.
void UnitDetailWindow::ShowTrainingCosts(int32_t needed, int32_t bonusClass, const RankBonusRow* current,
                                         const LevelStatsRow* next) {
  SetText(trainingNeededLabel, std::to_string(needed));
  if (trainingResourceButton) trainingResourceButton->SetData(kDataKey, needed);
  // The premium price is the cost of buying this whole amount of resource 3.
  const int32_t premium = MainSceneController::GetResource3ShortfallCost(needed);
  SetText(trainingPremiumLabel, std::to_string(premium));
  if (trainingPremiumButton) trainingPremiumButton->SetData(kDataKey, premium);
  SetText(trainingNeededLabelB, std::to_string(needed));
  const auto gained =
      next != nullptr ? GameDataRegistry::Instance().GetRankBonusRow(bonusClass, next->id, next->step) : nullptr;
  // The costs are already in place here; only the bonus texts are left out when the next step has
  // no bonus row.
  if (!gained) return;
  for (size_t i = 0; i < 2; ++i) {
    SetText(trainingBonusCaptionLabels[i], SafeFormat::Format(Text(kTrainingCaptionTexts[i]), std::to_string(gained->rank)));
  }
  if (current == nullptr) return;
  for (size_t i = 0; i < 2; ++i) {
    const int32_t now = RankBonus(*current, i);
    // The difference between two totals: from 500 to 650 the gain is 150, which is shown as plus
    // 1.5 percent. A gain of 0 or less is hidden.
    const int32_t gain = RankBonus(*gained, i) - now;
    SetText(trainingBonusNowLabels[i], BonusText(now));
    SetText(trainingBonusGainLabels[i], std::string(kGainPrefix) + BonusText(gain));
    Shown(trainingBonusGainLabels[i], gain > 0);
  }
}

// Opens only for an available commander that is no squad member and a mode other than 0. In the
// other cases the mode becomes -1, the same value that CloseTrainingPanel sets.
void UnitDetailWindow::OpenTrainingPanel(int32_t mode) {
  if (mode == 0 || !SelectedRecord || SelectedRecord->UpdateState() != ProgressRecord::kStateAvailable ||
      SelectedRecord->IsSquadMember()) {
    TrainingPanelMode = -1;
    return;
  }
  TrainingPanelMode = mode;
  Shown(trainingPanel, true);
  // Refreshed on opening, so the button amounts belong to the record as it is now.
  RefreshRankPage();
}

void UnitDetailWindow::CloseTrainingPanel(const UiEvent&) {
  Shown(trainingPanel, false);
  TrainingPanelMode = -1;
}

void UnitDetailWindow::OnTrainWithResourceClick(const UiEvent& event) {
  auto* sender = event.GetSenderAs<Element2D>();
  // Kept in a member because TrainWithResource can be run again from the payment callback, which
  // has no click event to read the amount from.
  PendingTrainingAmount = sender != nullptr ? sender->GetData<int32_t>(kDataKey) : 0;
  TrainWithResource();
}

// Pays, plays the effect, tells the server and then finishes. It may run twice for one click: if
// the payment can't be made at once, it stops and starts over from the top through the callback.
void UnitDetailWindow::TrainWithResource() {
  // PlayTrainingEffect sets this flag, so quick repeated clicks can't pay for a second training
  // while the effect is running.
  if (EffectPlaying || !SelectedRecord) return;
  MainSceneController* controller = SceneRefs::sceneController.Get();
  if (controller == nullptr) return;
  ResourceBundle cost{AccountSession::Instance().GetUserId()};
  cost.SetByType(3, PendingTrainingAmount);
  engine::Ref<UnitDetailWindow> self(this);
  // A false result means that nothing may be trained yet. The callback repeats the whole method,
  // with its tests and the payment request, and does not simply carry on below.
  if (!controller->RequestPayment(&cost, this, [self] {
        if (self) self->TrainWithResource();
      })) {
    return;
  }
  PlayTrainingEffect(SelectedRecord->GetCounterB());
  ServerApi::RaiseCommanderCounterA(SelectedRecord->commanderId, kPayResource3);
  if (SceneRefs::soundPlayer) SceneRefs::soundPlayer->Play(kLevelSound);
  FinishTraining();
}

void UnitDetailWindow::OnTrainWithPremiumClick(const UiEvent& event) {
  if (EffectPlaying || !SelectedRecord) return;
  // Read from the resource button, since the clicked premium button carries the premium price and
  // not the points.
  const int32_t needed = trainingResourceButton ? trainingResourceButton->GetData<int32_t>(kDataKey) : 0;
  // Refuses an amount larger than the capacity for resource 3, even though premium pays: with 5000
  // needed, a capacity of 4000 gives the notice.
  if (PlayerData::GetCapacity3() < needed) {
    Notice(kOverLimitText);
    return;
  }
  auto* sender = event.GetSenderAs<Element2D>();
  const int32_t premium = sender != nullptr ? sender->GetData<int32_t>(kDataKey) : 0;
  MainSceneController* controller = SceneRefs::sceneController.Get();
  if (controller == nullptr || !controller->CheckPremiumAmount(premium, this)) return;
  engine::Ref<UnitDetailWindow> self(this);
  // Nothing is sent until the player agrees; TrainWithPremium then does the work.
  PopupManager::Instance().ShowMessageBoxWithOption(
      premium, Text(kTrainTitleText), Text(kTrainPremiumText),
      [self](const UiEvent&) {
        if (self) self->TrainWithPremium();
      },
      {});
}

// The selection is tested again because it may have changed while the box was open. The amount
// isn't passed on: the server receives only the commander and the kind of payment.
void UnitDetailWindow::TrainWithPremium() {
  if (!SelectedRecord) return;
  ServerApi::RaiseCommanderCounterA(SelectedRecord->commanderId, kPayPremium);
  PlayTrainingEffect(SelectedRecord->GetCounterB());
  if (SceneRefs::soundPlayer) SceneRefs::soundPlayer->Play(kLevelSound);
  FinishTraining();
}

// The common end of both trainings. It dereferences SelectedRecord without a test, so a caller
// must have made sure that there is one.
void UnitDetailWindow::FinishTraining() {
  ProgressRecord& record = *SelectedRecord;
  GameDataRegistry& registry = GameDataRegistry::Instance();
  const GameConstants* constants = registry.GetGameConstants();
  if (constants == nullptr) return;
  const auto row = registry.FindLevelStatsRow(record.GetCounterA(), record.GetCounterB(), constants->LevelStatsId);
  if (!row) return;
  // The notice that the rank ends is left out in the highest rank, because no further rank follows
  // there.
  if (record.GetCounterB() != constants->HighestRank && row->step == kLastTrainedStep) Notice(kRankEndsText);
  // After step 9 the next move is a rank-up and not another training, so the panel closes, in the
  // highest rank as well.
  if (row->step == kLastTrainedStep) {
    Shown(trainingPanel, false);
    TrainingPanelMode = -1;
  }
  AnalyticsBridge::TrackCustomEvent(kAnalyticsTraining, {{std::string(kAnalyticsNameKey), std::string(record.GetAnalyticsName())},
                                                         {std::string(kAnalyticsLevelKey), std::to_string(row->step)}});
}

void UnitDetailWindow::OnRankUpClick(const UiEvent&) {
  if (IsGuideActive() || !SelectedRecord) return;
  // The price stands in the row of the rank to be reached, hence one rank ahead.
  const auto row = RowFor(*SelectedRecord, 1);
  const int32_t price = row ? RankUpPrice(*row) : 0;
  engine::Ref<UnitDetailWindow> self(this);
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::TwoButtons, Text(kRankUpTitleText),
                                          SafeFormat::Format(Text(kRankUpText), price), [self](const UiEvent&) {
                                            if (self) self->ConfirmRankUp();
                                          });
}

// Looks the price up again for the current selection and tests the currency only now, after the
// player has agreed. It changes neither the amount nor the rank itself; OnRankUpDone handles the
// result.
void UnitDetailWindow::ConfirmRankUp() {
  if (!SelectedRecord) return;
  const auto row = RowFor(*SelectedRecord, 1);
  const int32_t price = row ? RankUpPrice(*row) : 0;
  if (PlayerData::GetKind23Amount() < price) {
    Notice(kTooFewRankCurrencyText);
    return;
  }
  ServerApi::RaiseCommanderCounterB(SelectedRecord->commanderId, price);
}

// Plays the sound even without a selection; the effect and the events need the record.
void UnitDetailWindow::OnRankUpDone() {
  if (SceneRefs::soundPlayer) SceneRefs::soundPlayer->Play(kRankUpSound);
  if (!SelectedRecord) return;
  ProgressRecord& record = *SelectedRecord;
  PlayRankUpEffect(record.GetCounterB());
  AnalyticsBridge::TrackCustomEvent(kAnalyticsRankUp, {{std::string(kAnalyticsNameKey), std::string(record.GetAnalyticsName())},
                                                       {std::string(kAnalyticsLevelKey), std::to_string(record.GetCounterB())}});
  // By now the record holds its new rank, so 0 ahead finds the rank that OnRankUpClick reached
  // with 1 ahead: going from 3 to 4, both look up rank 4.
  const auto row = RowFor(record, 0);
  if (row) AnalyticsBridge::TrackEvent(kAnalyticsRankSpend, kAnalyticsItem, kAnalyticsItem, RankUpPrice(*row), std::to_string(row->step));
}

void UnitDetailWindow::PlayRankUpEffect(int32_t rank) {
  // The badge after the new rank.
  const auto badge = ResourceLoader::Instance().LoadNumberedIcon(rank + 1);
  // The effect shows the badge in several labels, and each one that exists gets the same texture.
  for (const engine::Ref<Label2D>& label : rankUpEffectBadges) {
    if (label) label->SetTexture(badge);
  }
  Shown(rankUpEffect, true);
  HideEffectsLater();
}

void UnitDetailWindow::PlayTrainingEffect(int32_t rank) {
  // Set before the effect is shown; while it holds, both training clicks return at once.
  EffectPlaying = true;
  // Uses the rank number as it is, since a training step stays within the rank, whereas the
  // rank-up effect loads the icon one higher.
  const auto badge = ResourceLoader::Instance().LoadNumberedIcon(rank);
  for (const engine::Ref<Label2D>& label : trainingEffectBadges) {
    if (label) label->SetTexture(badge);
  }
  Shown(trainingEffect, true);
  HideEffectsLater();
}

}  // namespace game
