/*
 * Trains units in a building, one queue entry at a time. A throttled step compares the time since
 * the queue's start with the front entry's training time, then shows progress, holds a finished
 * unit while the army has no room, or delivers it and reports the remaining queue to the server.
 * The queue is held by PlayerDataLoader and fetched by reference, so removal, instant finishing
 * and boosts change the same state the step reads. Whatever changes the front entry must also keep
 * the queue's start time right.
 */
#include "game/base/ProductionBuilding.h"

#include <algorithm>
#include <string>

#include "engine/object/Ref.h"
#include "engine/text/OrderedMap.h"
#include "game/base/BuildingCalls.h"
#include "game/api/ServerApiCalls.h"
#include "game/base/PlayerDataLoader.h"
#include "game/base/ProductionQueue.h"
#include "game/base/SpawnManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/core/DurationFormatter.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/battle/core/BattleEntity.h"
#include "game/core/DebugLog.h"
#include "game/core/GameClock.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/TroopType.h"
#include "game/models/UnitProductionModel.h"
#include "game/models/SceneRefs.h"
#include "game/models/UnitStatsModel.h"
#include "game/base/SoundPlayer.h"

namespace game {

namespace {

constexpr int32_t kThrottleEvery = 11;
constexpr int32_t kStateOnHold = 4;

// Returns null when either the child or its component is missing, so callers can skip that part of
// the label. The label itself must not be null.
template <class T>
T* ChildOf(engine::GameObject* label, std::string_view name) {
  engine::Transform* child = label->transform()->Find(std::string(name));
  return child != nullptr ? child->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

ProductionQueue& ProductionBuilding::GetQueue() const { return PlayerDataLoader::Instance().GetProductionQueue(*this); }

bool ProductionBuilding::IsArmyFull(int32_t space) {
  const UnitStatsModel& army = UnitStatsModel::Instance();
  // Filling the army exactly still counts as room: with capacity 100 and size 98, a unit of space
  // 2 fits and one of space 3 does not. The 64-bit sum cannot overflow.
  return int64_t{army.GetArmyCapacity()} < int64_t{army.GetArmySize()} + space;
}

void ProductionBuilding::Step() {
  const int32_t c = stepCounter_;
  // The counter cycles through 1 to 11, and the work runs when it is found at 11 or at 1: two
  // calls in a row run, then nine return early.
  if (c >= kThrottleEvery) {
    stepCounter_ = 1;
  } else {
    stepCounter_ = c + 1;
    if (c > 1) return;
  }
  RunStep();
}

void ProductionBuilding::StepNow() {
  // Any value from kThrottleEvery up makes Step run at once and restart its cycle.
  stepCounter_ = 100;
  Step();
}

void ProductionBuilding::RunStep() {
  ProductionQueue& queue = GetQueue();
  const int64_t now = GameClock::NowMilliseconds();
  const int32_t state = GetState();
  if (state == kStateWorking || state == kStateOnHold) {
    // The queue's clock stands still while the building is under work.
    if (queue.lastStepTimeMs != 0) queue.startTimeMs += now - queue.lastStepTimeMs;
    HideProgress();
  } else if (queue.items.empty()) {
    HideProgress();
    SetIndicator(!IsArmyFull(1), kTrainUnitsIndicator);
    SetEntityAnimation(kEntityIdle);
  } else {
    UnitCountEntry& front = queue.items.front();
    const int32_t t = front.GetTrainingTime();
    // Division drops the part second, so at 9,999 ms a 10-second unit is still in training.
    const int64_t elapsed = (now - queue.startTimeMs) / 1000;
    if (t - elapsed > 0) {
      SetIndicator(false, kTrainUnitsIndicator);
      SetIndicator(false, kUnitWaitingIndicator);
      ShowProgress(true, static_cast<int32_t>(t - elapsed), t, front.unitId);
      const TroopType type = front.unitId;
      const bool alt = type == TroopType::Heavy6 || type == TroopType::Heavy8;
      SetEntityAnimation(alt ? kEntityWorkingAlt : kEntityWorking);
    } else if (IsArmyFull(front.GetSpace())) {
      queue.held = true;
      SetIndicator(true, kUnitWaitingIndicator);
      HideProgress();
    } else {
      // The time the finished unit waited for room is not charged.
      if (queue.held) queue.startTimeMs = now - int64_t{t} * 1000;
      queue.held = false;
      SetIndicator(false, kUnitWaitingIndicator);
      // Copied because front is a reference into the queue and dangles once the entry is erased
      // below.
      const TroopType type = front.unitId;
      DeliverUnit(type, true);
      queue.lastType = type;
      // The next unit starts from now, so a late step delivers one unit and carries no surplus
      // time over.
      queue.startTimeMs = now;
      ShowProgress(true, 0, t, type);
      if (front.count > 1) {
        front.count -= 1;
      } else {
        queue.items.erase(queue.items.begin());
        if (queue.items.empty()) {
          if (SceneRefs::soundPlayer) SceneRefs::soundPlayer->Play(kQueueDoneSound);
          HideProgress();
        }
      }
      // Sent after the count has dropped, so the reported queue no longer holds the finished unit.
      ReportUnitTrained(queue.lastType);
    }
  }
  // Recorded on every path, since the pause above measures its shift from the latest step,
  // whatever that step did.
  queue.lastStepTimeMs = now;
}

void ProductionBuilding::ShowProgress(bool show, int32_t remainingSeconds, int32_t totalSeconds, TroopType unitType) {
  const engine::GameObject* marker = upgradeMarker();
  // The progress label gives way to the building's timer label and to an active upgrade marker; a
  // later call creates it again once neither is there.
  if (!show || timerLabel() != nullptr || (marker != nullptr && marker->activeSelf())) {
    DestroyOwnLabel(progressLabel_);
    return;
  }
  if (!progressLabel_) progressLabel_ = CreateOwnLabel(kProgressLabelKind);
  engine::GameObject* label = progressLabel_.Get();
  if (label == nullptr) return;
  if (Label2D* time = ChildOf<Label2D>(label, kTimeTextChild)) time->SetText(DurationFormatter::Format(remainingSeconds));
  if (ProgressBar2D* bar = ChildOf<ProgressBar2D>(label, kProgressBarChild)) {
    // A unit without a training time counts as done.
    const float fraction = totalSeconds > 0 ? static_cast<float>(totalSeconds - remainingSeconds) / static_cast<float>(totalSeconds) : 1.0f;
    bar->SetValue(fraction);
  }
  if (Label2D* icon = ChildOf<Label2D>(label, kUnitIconChild)) icon->SetTexture(UnitCountEntry{unitType, 1}.LoadIcon());
  if (engine::Transform* spare = label->transform()->Find(std::string(kSpareChild))) spare->gameObject()->SetActive(false);
}

void ProductionBuilding::SetEntityAnimation(int32_t state) const {
  BattleEntity* entity = GetAnimatedEntity();
  // Repeated steps ask for the same state, so it is changed only when it differs and a running
  // animation is not entered anew.
  if (entity != nullptr && entity->GetState() != state) entity->ChangeState(state);
}

void ProductionBuilding::ReportUnitTrained(TroopType unitType) {
  engine::OrderedMap<int32_t, UnitProductionOrder> units;
  int32_t index = 0;
  // Keyed by queue position rather than unit type, so two entries of one type both survive and the
  // order is kept.
  for (const UnitCountEntry& item : GetQueue().items) units.insert_or_assign(index++, UnitProductionOrder{item.unitId, item.count});
  ServerApi::SendProductionQueue(engine::Ref<Building>(this), TroopIndex(unitType), units);
}

int32_t ProductionBuilding::AddToQueue(TroopType unitType, int32_t count) {
  AddToProductionQueue(unitType, static_cast<int16_t>(count));
  return PlayerDataLoader::Instance().GetTotalQueued();
}

void ProductionBuilding::RemoveFromQueue(TroopType unitType, int32_t count) {
  ProductionQueue& queue = GetQueue();
  for (size_t i = 0; i < queue.items.size(); ++i) {
    UnitCountEntry& item = queue.items[i];
    if (item.unitId != unitType) continue;
    item.count = std::max(0, item.count - count);
    // Only the front entry is in training. When it is emptied the clock restarts, or the next
    // entry would inherit its elapsed time.
    if (i == 0 && item.count == 0) queue.startTimeMs = GameClock::NowMilliseconds();
  }
  // Erasing waits until the loop is over, so index 0 above means the original front throughout.
  std::erase_if(queue.items, [](const UnitCountEntry& item) { return item.count <= 0; });
  DebugLog::Log("Units queued: " + std::to_string(PlayerDataLoader::Instance().GetTotalQueued()));
}

void ProductionBuilding::FinishAll() {
  ProductionQueue& queue = GetQueue();
  for (const UnitCountEntry& item : queue.items) {
    // Delivers directly, without the step's timing, room check or report for each unit.
    for (int32_t i = 0; i < item.count; ++i) DeliverUnit(item.unitId, true);
  }
  queue.items.clear();
  queue.startTimeMs = GameClock::NowMilliseconds();
}

void ProductionBuilding::FinishAllForPremium() {
  ServerApi::FinishProductionForPremium(engine::Ref<Building>(this));
  FinishAll();
}

void ProductionBuilding::UpdateBoost() {
  ProductionQueue& queue = GetQueue();
  const bool running = HasRunningTimer();
  // The boosted flag limits SetBoost to the moments the timer starts or stops, while the visuals
  // are refreshed on every call.
  if (running && !queue.boosted) queue.SetBoost(true, GameDataRegistry::Instance().GetBoostPercent(GetTypeId(), GetLevel()));
  if (!running && queue.boosted) queue.SetBoost(false, 0);
  UpdateBoostVisuals();
}

void ProductionBuilding::DeliverUnit(TroopType unitType, bool spawn) {
  UnitStatsModel& units = UnitStatsModel::Instance();
  units.AddOneIncremental(unitType);
  // The count already includes the new unit, so the one that reaches the limit is still shown;
  // later ones are only counted.
  if (!spawn || units.GetUnitCount(unitType) > SpawnManager::kMaxShownPerType) return;
  // The new unit walks out of the building's door: its side for most types,
  // its middle for the types that leave from the centre.
  const engine::Vector3 at = transform()->localPosition();
  const bool fromCentre = IsHeavy(unitType);
  // Half the footprint's width to the side: a building at x 10 with width 3 releases the unit at
  // 8.5.
  const float x = fromCentre ? at.x : at.x - static_cast<float>(GetFootprintSize().x) / 2.0f;
  SpawnManager::Instance().SpawnTrainedUnit(unitType, x, at.z);
}

}  // namespace game
