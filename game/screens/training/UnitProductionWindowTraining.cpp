// The troop cells, training and the production queue of the unit production
// window: which troop each cell offers, training by tap and by hold, the
// payment shortfall and its retry, the queue cells with cancelling, the
// head unit's timer, finishing the queue for premium and the debounced sync.

#include <algorithm>
#include <string>

#include "engine/runtime/Time.h"
#include "game/base/PlayerDataLoader.h"
#include "game/base/ProductionBuilding.h"
#include "game/base/ProductionQueue.h"
#include "game/base/SoundPlayer.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/DurationFormatter.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/data/ResourceNames.h"
#include "game/data/rows/TroopRow.h"
#include "game/flow/TutorialManager.h"
#include "game/models/SceneRefs.h"
#include "game/models/UnitLevelIndex.h"
#include "game/models/UnitStatsModel.h"
#include "game/scene/BootstrapService.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/training/TrainingElements.h"
#include "game/screens/training/TroopInfoWindow.h"
#include "game/screens/training/UnitProductionWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

using training::SetInteractive;
using training::SetText;
using training::Shown;

// Troop cells, info buttons and queue cells share handlers, so this index stored on the pressed
// element is what tells a handler which cell it was.
int32_t IndexOf(const UiEvent& event) { return training::DataOf(event, UnitProductionWindow::kIndexKey); }

// Indexed by resource code minus one. Training and cancelling report under the same event names;
// the label and category tell them apart.
constexpr std::string_view kSpendEvents[3] = {"spend_resource1", "spend_resource2", "spend_resource3"};
constexpr std::string_view kTrainLabel = "train";
constexpr std::string_view kTrainCategory = "production";
constexpr std::string_view kCancelLabel = "cancel";
constexpr std::string_view kCancelCategory = "production_cancel";
constexpr std::string_view kDetailPrefix = "unit_";
constexpr std::string_view kFinishEvent = "spend_premium";
constexpr std::string_view kFinishLabel = "finish_production";
constexpr std::string_view kFinishDetail = "production_queue";

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

void Notice(const std::string& text) { PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, "", text); }

std::string Detail(TroopType unitType) { return std::string(kDetailPrefix) + std::to_string(TroopIndex(unitType)); }

// A code other than 1 or 2 reads resource 3, so callers must keep r within 1 to 3.
int32_t Resource(const ResourceBundle& bundle, int32_t r) {
  return r == 1 ? bundle.GetResource1() : (r == 2 ? bundle.GetResource2() : bundle.GetResource3());
}

}  // namespace

// ---- the troop of a cell --------------------------------------------------------

std::shared_ptr<const TroopRow> UnitProductionWindow::TroopForCell(int32_t buildingType, int32_t cellIndex) {
  GameDataRegistry& registry = GameDataRegistry::Instance();
  // Cells count from zero and grades from one, so cell 0 asks for grade 1. Each category has its
  // own lookup in the registry, and a building type without a case of its own uses the first
  // category's.
  const int32_t grade = cellIndex + 1;
  if (buildingType == kCategory2BuildingType) return registry.FindTroopForGradeCapped(grade);
  if (buildingType == kCategory3BuildingType) return registry.FindTroopForGradeKind3(grade);
  return registry.FindTroopForGrade(grade);
}

std::shared_ptr<const TroopRow> UnitProductionWindow::TroopOfCell(int32_t cellIndex) const {
  // Without a building there is no troop, so the redraws hide every cell and the handlers return
  // early.
  return building ? TroopForCell(building->GetTypeId(), cellIndex) : nullptr;
}

bool UnitProductionWindow::IsLocked(const TroopRow& troop) const {
  // Reaching the required level is enough: with a requirement of 3, a level 3 building unlocks the
  // troop and a level 2 one does not. No building counts as locked.
  return !building || building->GetLevel() < troop.GetRequiredBuildingLevel();
}

std::string UnitProductionWindow::RequirementText(const TroopRow& troop) const {
  const int32_t type = building ? building->GetTypeId() : 0;
  const int32_t id = type == kCategory2BuildingType   ? kRequirementTextIdCategory2
                     : type == kCategory3BuildingType ? kRequirementTextIdCategory3
                                                      : kRequirementTextId;
  return SafeFormat::Format(Text(id), troop.GetRequiredBuildingLevel());
}

ResourceBundle UnitProductionWindow::UnitCost(TroopType unitType) {
  // The two cost parts each bring a type code and an amount, and the code picks the field of the
  // bundle that is filled. Training and cancelling both price a unit through here, so the two
  // agree as long as the unit's level has not changed in between.
  ResourceBundle cost{std::string(ResourceNames::kCostOwner)};
  cost.Clear();
  cost.SetByType(UnitStatsModel::GetRowValueA(unitType), UnitStatsModel::GetStatAtCurrentLevel(unitType));
  cost.SetByType(UnitStatsModel::GetRowValueB(unitType), UnitStatsModel::GetStat2AtCurrentLevel(unitType));
  return cost;
}

// ---- troop cells ------------------------------------------------------------------

void UnitProductionWindow::DrawTroopList() {
  for (size_t i = 0; i < troopCells.size(); ++i) {
    TroopCell& cell = troopCells[i];
    const auto troop = TroopOfCell(static_cast<int32_t>(i));
    // A grade the category lacks shows no cell.
    Shown(cell.root, troop != nullptr);
    if (!troop) continue;
    const bool unlocked = !IsLocked(*troop);
    const int32_t codeA = UnitStatsModel::GetRowValueA(troop->id);
    const int32_t amountA = UnitStatsModel::GetStatAtCurrentLevel(troop->id);
    const int32_t codeB = UnitStatsModel::GetRowValueB(troop->id);
    const int32_t amountB = UnitStatsModel::GetStat2AtCurrentLevel(troop->id);
    const auto icon = ResourceLoader::Instance().LoadCategory3Icon(troop->iconName);
    if (cell.trainButton) cell.trainButton->SetTexture(icon);
    // Without the content's picture the cell shows the troop's kind.
    if (cell.iconElement && !icon) IconSheet::Show(cell.iconElement.Get(), IconSheet::ForTroop(troop.get()));
    SetInteractive(cell.trainButton, unlocked);
    SetInteractive(cell.iconElement, unlocked);
    Shown(cell.levelLabel, unlocked);
    if (unlocked) SetText(cell.levelLabel, Text(kUnitLevelTextId) + std::to_string(UnitLevelIndex::Instance().GetLevel(troop->id)));
    Shown(cell.lockOverlay, !unlocked);
    for (int32_t k = 1; k <= 3; ++k) {
      // The three icons of a cost part stand for codes 1 to 3 and at most one lights up. With
      // codeA 2 and amountA 150 that is firstCostIcons[1]; a locked troop or a zero amount lights
      // none.
      Shown(cell.firstCostIcons[static_cast<size_t>(k - 1)], unlocked && codeA == k && amountA >= 1);
      Shown(cell.secondCostIcons[static_cast<size_t>(k - 1)], unlocked && codeB == k && amountB >= 1);
    }
    SetText(cell.firstCostLabel, std::to_string(amountA));
    Shown(cell.firstCostLabel, unlocked || amountA < 1);
    SetText(cell.secondCostLabel, std::to_string(amountB));
    Shown(cell.secondCostLabel, unlocked || amountB < 1);
    Shown(cell.unlockedFrame, unlocked);
    Shown(cell.secondCostFrame, unlocked && amountB != 0);
    SetInteractive(cell.infoButton, unlocked);
    SetInteractive(cell.nameElement, unlocked);
    SetText(cell.nameElement, troop->GetName());
    SetText(cell.ownedLabel, std::to_string(UnitStatsModel::Instance().GetUnitCount(troop->id)));
    Shown(cell.requirementLabel, !unlocked);
    if (!unlocked) SetText(cell.requirementLabel, RequirementText(*troop));
  }
}

// The light redraw after a unit is queued or cancelled: it touches visibility, the icon state and
// the owned count. Costs, level texts and lock texts stay as DrawTroopList last drew them, so a
// change of building or level needs that one instead.
void UnitProductionWindow::RefreshTroopCounts() {
  for (size_t i = 0; i < troopCells.size(); ++i) {
    TroopCell& cell = troopCells[i];
    const auto troop = TroopOfCell(static_cast<int32_t>(i));
    Shown(cell.root, troop != nullptr);
    if (!troop) continue;
    SetInteractive(cell.iconElement, !IsLocked(*troop));
    for (const auto& decoration : cell.decorations) SetInteractive(decoration, true);
    SetText(cell.ownedLabel, std::to_string(UnitStatsModel::Instance().GetUnitCount(troop->id)));
  }
}

// ---- training ---------------------------------------------------------------------

bool UnitProductionWindow::TrainAtIndex(int32_t cellIndex) {
  // The check must come before the assignment. While a payment is pending, trainGradeIndex still
  // names the cell that the retry will train, and another tap must not replace it.
  if (paymentPending || !building) return false;
  trainGradeIndex = cellIndex;
  return TrainOne();
}

// Trains one unit of the cell in trainGradeIndex. Every refusal returns before the wallet or the
// queue is changed here, so true means that one unit was both charged and queued. Callers use the
// result to decide whether a sync is due.
bool UnitProductionWindow::TrainOne() {
  const auto troop = TroopOfCell(trainGradeIndex);
  // A building that is not a production building gives null here and trains nothing.
  auto* producer = dynamic_cast<ProductionBuilding*>(building.Get());
  if (!troop || producer == nullptr) return false;
  const TroopType u = troop->id;
  // Queued units take up army space as well as finished ones. With capacity 40, 10 queued and an
  // army of 25, a unit of space 5 still fits exactly, while one of space 6 brings the notice.
  if (armyCapacity < UnitStatsModel::GetTotalQueuedUnits() + UnitStatsModel::Instance().GetArmySize() + troop->armySpace) {
    Notice(Text(kArmyFullTextId));
    return false;
  }
  const ResourceBundle cost = UnitCost(troop->id);
  MainSceneController* scene = SceneRefs::sceneController.Get();
  if (scene == nullptr) return false;
  if (!scene->RequestPayment(&cost, this, [this] { OnPaymentCovered(); }, -1)) {
    // Only a shortfall dialog shown for this window waits: a refusal (the
    // storage cannot hold the cost, no offer) blocks nothing.
    const auto& offer = scene->currentOffer();
    if (offer && offer->callerWindow.Get() == this) paymentPending = true;
    // PaymentRetryRoutine compares the wallet with this copy, since the local cost is gone by the
    // time it runs.
    pendingCost = cost;
    // Ends a running hold so that it does not ask for payment again and again, and marks it as
    // ended so that units it queued before the refusal are still sent. The handler ignores its
    // event, and after a plain tap it returns at once.
    OnTroopReleased(UiEvent(UiEventKind::Click, nullptr));
    return false;
  }
  MainSceneController::ApplyWalletChange(cost);
  // A cost with premium takes only the premium, which a cancel never gives back.
  ResourceBundle paid{std::string(ResourceNames::kCostOwner)};
  paid.Clear();
  if (cost.GetPremium() <= 0) paid.SetAll(cost.GetResource1(), cost.GetResource2(), cost.GetResource3(), 0);
  // An entry is pushed for every unit queued here, even an empty one for a premium payment, so
  // that cancels pair up with charges. If one unit cost 100 and the next 120 after a level up, the
  // first cancel gives back 120 and the second 100.
  charged_[{building->GetDataId(), u}].push_back(paid);
  producer->AddToQueue(troop->id, 1);
  DrawQueue();
  DrawQueueStatus();
  RefreshTroopCounts();
  for (int32_t r = 1; r <= 3; ++r) {
    const int32_t amount = Resource(cost, r);
    if (amount >= 1) {
      AnalyticsBridge::TrackEvent(kSpendEvents[r - 1], kTrainLabel, kTrainCategory, amount, Detail(u));
    }
  }
  // The entry has to exist before the next line, which dereferences the result of find without a
  // check.
  if (trainedCounts.find(u) == nullptr) trainedCounts.insert_or_assign(u, 0);
  *trainedCounts.find(u) += 1;
  paymentPending = false;
  return true;
}

// Each new change restarts the quiet period. Changes at 0 ms and 800 ms go out together, once more
// than 1800 ms have passed.
void UnitProductionWindow::MarkChanged() {
  queueChanged = true;
  lastChangeMs = GameClock::NowMilliseconds();
}

void UnitProductionWindow::OnTroopTapped(const UiEvent& event) {
  // A tap that arrives while a hold is still active closes that hold instead of training one more
  // unit.
  if (troopHoldIndex >= 0) {
    troopHoldIndex = -1;
    troopHoldEnded = true;
    return;
  }
  const int32_t i = IndexOf(event);
  const auto troop = TroopOfCell(i);
  if (!troop) return;
  if (IsLocked(*troop)) {
    Notice(RequirementText(*troop));
    return;
  }
  // A hold needs no MarkChanged because its end raises troopHoldEnded; a tap has no such end, so
  // it marks the change itself, and only if a unit was really queued.
  if (InWorkList() || !TrainAtIndex(i)) return;
  if (building && building->GetQueuedUnitCount() >= 1) MarkChanged();
}

void UnitProductionWindow::OnTroopHeld(const UiEvent& event) {
  const int32_t i = IndexOf(event);
  const auto troop = TroopOfCell(i);
  if (!troop || IsLocked(*troop) || InWorkList()) return;
  // Set before training, because a refused payment inside TrainOne ends the hold through
  // OnTroopReleased. Set afterwards, the hold would outlive the refusal.
  troopHoldIndex = i;
  TrainAtIndex(i);
}

void UnitProductionWindow::OnTroopReleased(const UiEvent&) {
  // Without an active hold there is nothing to send, so troopHoldEnded must stay as it is.
  if (troopHoldIndex < 0) return;
  troopHoldEnded = true;
  troopHoldIndex = -1;
}

void UnitProductionWindow::OnPaymentCovered() {
  // At most one retry may run; two of them could each train a unit for the same request.
  if (retry_) StopCoroutine(retry_);
  retry_ = StartCoroutine(PaymentRetryRoutine(kPaymentRetrySeconds));
}

// Waits first and then checks, over and over, until the wallet covers pendingCost. With a delay of
// 2.5 s, a wallet filled after 3 s is noticed at about 5 s. The loop has no limit of its own, so
// it runs on until it succeeds or is stopped from outside.
engine::IEnumerator UnitProductionWindow::PaymentRetryRoutine(float delay) {
  for (;;) {
    co_await engine::WaitForSeconds{delay};
    if (!MainSceneController::CanAfford(&pendingCost)) continue;
    // The dialog is over; the unit is tried again with its cost worked out afresh.
    paymentPending = false;
    // TrainOne still works on the cell remembered in trainGradeIndex. If payment falls short again
    // it can set paymentPending once more, which is why the flag is cleared before this call and
    // not after it.
    if (TrainOne() && building && building->GetQueuedUnitCount() >= 1) MarkChanged();
    co_return;
  }
}

void UnitProductionWindow::OnTroopInfoClicked(const UiEvent& event) {
  const auto troop = TroopOfCell(IndexOf(event));
  if (!troop) return;
  if (TroopInfoWindow* info = WindowManager::Instance().GetOrCreate<TroopInfoWindow>()) {
    info->Open();
    info->ShowTroop(TroopIndex(troop->id));
  }
}

// ---- the queue ------------------------------------------------------------------

void UnitProductionWindow::DrawQueue() {
  if (!building) return;
  const ProductionQueue& queue = PlayerDataLoader::Instance().GetProductionQueue(*building);
  const auto& items = queue.GetItems();
  if (!items.empty()) {
    // Remembered so that DrawQueueStatus can tell when another unit type has moved to the head.
    shownHeadItem = items.front().unitId;
    Shown(headItemPanel, true);
    Shown(emptyQueueElement, false);
  } else {
    Shown(headItemPanel, false);
    Shown(emptyQueueElement, true);
  }
  for (size_t i = 0; i < queueCells.size(); ++i) {
    QueueCell& cell = queueCells[i];
    // Cells past the end of the queue are hidden, and queue entries past the last cell are not
    // drawn.
    if (i >= items.size()) {
      Shown(cell.root, false);
      continue;
    }
    Shown(cell.root, true);
    if (cell.iconLabel) IconSheet::ShowOr(cell.iconLabel.Get(), i == 0 ? items[i].LoadIcon() : items[i].LoadPortrait(), Icon::Unit);
    SetText(cell.countLabel, std::to_string(items[i].count));
  }
  Shown(queuePlaceholder, false);
}

// Redraws the texts and timers that change with time, and falls back on DrawQueue when the head
// has changed. DrawQueue does not call back into this method, so the two cannot loop.
void UnitProductionWindow::DrawQueueStatus() {
  const UnitStatsModel& army = UnitStatsModel::Instance();
  const int32_t total = UnitStatsModel::GetTotalQueuedUnits() + army.GetArmySize();
  if (armyLabel) {
    std::string text = std::to_string(total) + std::string(kArmySeparator);
    // Only the capacity is coloured, and only when it is exceeded: a total of 45 against 40 reads
    // "45/[ff0000]40[-]", while 40 against 40 stays plain.
    text += armyCapacity < total ? std::string(kHighlightPrefix) + std::to_string(armyCapacity) + std::string(kHighlightSuffix)
                                 : std::to_string(armyCapacity);
    armyLabel->SetText(text);
  }
  // Finishing at once moves the whole queue into the army, so all of it has to fit. A capacity of
  // 0 keeps the button off even when there are no units at all.
  SetInteractive(finishNowButton, armyCapacity >= army.GetArmySizeWithQueued() && armyCapacity != 0);
  if (!building) return;
  const ProductionQueue& queue = PlayerDataLoader::Instance().GetProductionQueue(*building);
  const int32_t remaining = queue.GetRemainingSeconds();
  const auto& items = queue.GetItems();
  if (items.empty()) {
    Shown(headItemPanel, false);
  } else if (queue.held) {
    if (headTimeLabel) headTimeLabel->SetTextById(kHeldQueueTextId);
  } else {
    Shown(headTimeLabel, true);
    const UnitCountEntry& head = items.front();
    // The queue can move on without any input in this window, for example when the head's count
    // drops from 3 to 2. Comparing type and count limits the full cell redraw to such changes.
    if (shownHeadItem != head.unitId || head.count != shownHeadCount) {
      shownHeadItem = head.unitId;
      shownHeadCount = head.count;
      DrawQueue();
    }
    const int32_t elapsed = GameClock::SecondsSince(queue.startTimeMs);
    const int32_t unit = head.GetTrainingTime();
    // Elapsed time may run past the unit's training time before the queue moves on; 65 s into a 60
    // s unit shows zero, not a negative time.
    SetText(headTimeLabel, DurationFormatter::Format(std::max(unit - elapsed, 0)));
    if (headProgressBar) {
      // Half of a 60 s unit gives 0.5. A unit without training time counts as complete, which also
      // avoids a division by zero.
      headProgressBar->SetValue(unit > 0 ? static_cast<float>(elapsed) / static_cast<float>(unit) : 1.0f);
    }
  }
  SetText(queueTimeLabel, DurationFormatter::Format(remaining));
  const int32_t step = TutorialManager::Instance().GetStep();
  // During these tutorial steps a text takes the place of the price; step 0 and steps from 130 on
  // show the price for the remaining seconds.
  if (step >= 1 && step <= kTutorialPriceLastStep) {
    if (finishNowCostLabel) finishNowCostLabel->SetTextById(kTutorialFinishTextId);
  } else {
    SetText(finishNowCostLabel, std::to_string(BootstrapService::Instance().GetTimeSkipCost(remaining)));
  }
}

void UnitProductionWindow::CancelQueuedUnit(int32_t cellIndex) {
  if (!building) return;
  const ProductionQueue& queue = PlayerDataLoader::Instance().GetProductionQueue(*building);
  // An index outside the queue, such as a cell whose entry has just gone, cancels nothing and
  // merely redraws.
  if (cellIndex >= 0 && static_cast<size_t>(cellIndex) < queue.GetItems().size()) {
    // Copied out of the queue because the removal further down can drop the entry, while the type
    // is still needed for the analytics event.
    const TroopType type = queue.GetItems()[static_cast<size_t>(cellIndex)].unitId;
    // What that unit was charged, when this window charged it; else its
    // cost at the current level. Premium is never given back, and a unit
    // paid with premium gives nothing.
    const ResourceBundle cost = UnitCost(type);
    ResourceBundle refund{std::string(ResourceNames::kCostOwner)};
    refund.Clear();
    if (cost.GetPremium() <= 0) refund.SetAll(cost.GetResource1(), cost.GetResource2(), cost.GetResource3(), 0);
    const auto record = charged_.find({building->GetDataId(), type});
    if (record != charged_.end() && !record->second.empty()) {
      refund = record->second.back();
      // Taking the record off the stack makes sure that one charge is given back once. When no
      // records are left, for units queued before this window kept any, the refund falls back to
      // the current cost.
      record->second.pop_back();
    }
    ResourceOps::AddBundle(refund);
    if (auto* producer = dynamic_cast<ProductionBuilding*>(building.Get())) producer->RemoveFromQueue(type, 1);
    for (int32_t r = 1; r <= 2; ++r) {
      const int32_t amount = Resource(refund, r);
      if (amount >= 1) {
        AnalyticsBridge::TrackEvent(kSpendEvents[r - 1], kCancelLabel, kCancelCategory, amount, Detail(type));
      }
    }
  }
  DrawQueue();
  DrawQueueStatus();
  RefreshTroopCounts();
}

void UnitProductionWindow::OnQueueCellTapped(const UiEvent& event) {
  // As with the troop cells, a tap during an active hold ends it and cancels nothing further.
  if (queueHoldIndex >= 0) {
    queueHoldIndex = -1;
    queueHoldEnded = true;
    return;
  }
  CancelQueuedUnit(IndexOf(event));
  MarkChanged();
}

void UnitProductionWindow::OnQueueCellHeld(const UiEvent& event) {
  // The first unit is cancelled as soon as the hold begins. Nothing is marked for sending here;
  // the end of the hold does that through queueHoldEnded.
  queueHoldIndex = IndexOf(event);
  CancelQueuedUnit(queueHoldIndex);
}

void UnitProductionWindow::OnQueueCellReleased(const UiEvent&) {
  if (queueHoldIndex < 0) return;
  queueHoldEnded = true;
  queueHoldIndex = -1;
}

void UnitProductionWindow::OnFinishNowClicked(const UiEvent&) {
  // Changes not yet sent would leave the server with a different queue from the one being priced
  // and finished, so the press is ignored until the sync has gone out.
  if (SyncPending()) return;
  if (armyCapacity < UnitStatsModel::Instance().GetArmySizeWithQueued()) {
    Notice(Text(kFinishArmyFullTextId));
    return;
  }
  if (armyCapacity == 0 || !building) return;
  const ProductionQueue& queue = PlayerDataLoader::Instance().GetProductionQueue(*building);
  // Worked out before the queue is finished, since its remaining time is the basis of the price. A
  // price of zero or less means there is nothing to buy, and the press ends there.
  const int32_t cost = BootstrapService::Instance().GetTimeSkipCost(queue.GetRemainingSeconds());
  if (cost <= 0) return;
  MainSceneController* scene = SceneRefs::sceneController.Get();
  if (scene == nullptr || !scene->CheckPremiumAmount(cost, this)) return;
  ResourceOps::SpendPremium(cost);
  CompleteQueueNow();
  if (SceneRefs::soundPlayer) SceneRefs::soundPlayer->Play(kFinishNowSound);
  AnalyticsBridge::TrackEvent(kFinishEvent, kFinishLabel, kTrainCategory, cost, kFinishDetail);
}

void UnitProductionWindow::CompleteQueueNow() {
  if (auto* producer = dynamic_cast<ProductionBuilding*>(building.Get())) {
    producer->FinishAllForPremium();
    // The map is ordered by building id first and unit type second, so these two bounds enclose
    // every record of this building and none of another. Finished units can no longer be
    // cancelled, and records left behind would be refunded for units queued later.
    charged_.erase(charged_.lower_bound({producer->GetDataId(), TroopTypeOf(INT32_MIN)}),
                   charged_.upper_bound({producer->GetDataId(), TroopTypeOf(INT32_MAX)}));
  }
  DrawQueue();
  DrawQueueStatus();
  RefreshTroopCounts();
}

// ---- the sync -----------------------------------------------------------------------

void UnitProductionWindow::SendQueue() {
  if (!building) return;
  building->SendProductionQueue();
  // SyncStep measures the gap between sends from here, so sends forced by FlushAndResetInput count
  // towards it too.
  lastSendMs = GameClock::NowMilliseconds();
}

// Sends the queue at most once per call, however many of the three reasons are set, because one
// send carries the whole queue. Nothing goes out until more than a second has passed since the
// last send.
void UnitProductionWindow::SyncStep() {
  if (!SyncPending() || GameClock::MillisecondsSince(lastSendMs) <= kSyncQuietMs) return;
  bool sent = false;
  if (queueChanged && GameClock::MillisecondsSince(lastChangeMs) > kSyncQuietMs) {
    SendQueue();
    queueChanged = false;
    sent = true;
  }
  // An ended hold does not wait for the quiet period, just for the gap between sends: released 400
  // ms after a send, it goes out some 600 ms later. If a tap's change is still too fresh,
  // queueChanged stays set for a later call.
  if (troopHoldEnded) {
    if (!sent) SendQueue();
    troopHoldEnded = false;
    sent = true;
  }
  if (queueHoldEnded) {
    if (!sent) SendQueue();
    queueHoldEnded = false;
  }
}

void UnitProductionWindow::FlushAndResetInput() {
  // Skips both waits of SyncStep. It must run before the reset, which clears the flags that say
  // something is unsent, and while building still points to the building whose queue changed.
  if (SyncPending()) SendQueue();
  ResetInputState();
}

void UnitProductionWindow::ResetInputState() {
  // Forgetting the head makes the next DrawQueueStatus redraw the cells of a running queue,
  // whichever building is shown by then.
  shownHeadItem.reset();
  shownHeadCount = 0;
  troopHoldIndex = -1;
  queueHoldIndex = -1;
  // Unsent changes are forgotten here, so callers that must keep them go through
  // FlushAndResetInput. lastSendMs is left as it is, and the minimum gap between sends therefore
  // holds across a reset.
  troopHoldEnded = queueHoldEnded = queueChanged = false;
  lastChangeMs = 0;
  lastRepeatTime = 0.0f;
}

}  // namespace game
