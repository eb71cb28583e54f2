#include "game/base/Building.h"

#include <cmath>

#include "engine/math/Convert.h"
#include "game/api/ServerApi.h"
#include "game/base/PlayerDataLoader.h"
#include "game/base/TimerRegistry.h"
#include "game/core/ClientSettings.h"
#include "game/data/GameDataRegistry.h"
#include "game/base/ProductionQueue.h"
#include "game/core/GameClock.h"
#include "game/net/messages/UnitProductionRequests.h"

namespace game {

void Building::Init(std::shared_ptr<MapObjectData> record) {
  if (!record || initialised_) return;
  record_ = std::move(record);
  SetCell(record_->cell.x, record_->cell.y);
  initialised_ = true;
  // The record's state is replayed so that the state's entry runs once.
  const int32_t state = record_->state;
  record_->state = kStateNew;
  SetState(state);
}

void Building::SendProductionQueue() {
  // One callback for every building's queue, as for any builder.
  static CallbackSlot slot;
  const ProductionQueue& queue = PlayerDataLoader::Instance().GetProductionQueue(*this);
  ServerApi::Send<UnitProductionRequest>(slot, &ServerApi::ReconcileWallet, {.wallet = WalletRecord::All},
                                         [&](UnitProductionRequest& m) {
                                           m.buildingId = GetDataId();
                                           m.queueSeconds = UnitProductionRequest::QueueSecondsOf(queue.startTimeMs);
                                           m.unitCounts = queue.GetItems();
                                         });
}

int32_t Building::GetQueuedUnitCount() const {
  return PlayerDataLoader::Instance().GetProductionQueue(*this).GetUnitCount();
}

void Building::AddToProductionQueue(int32_t unitType, int32_t number) {
  ProductionQueue& queue = PlayerDataLoader::Instance().GetProductionQueue(*this);
  if (queue.items.empty()) {
    queue.startTimeMs = GameClock::NowMilliseconds();
    queue.held = false;
  }
  bool found = false;
  for (UnitCountEntry& item : queue.items) {
    if (item.unitId != unitType) continue;
    item.count += number;
    found = true;
  }
  if (!found) queue.items.push_back({unitType, number});
}

void Building::SetTimerStart(int64_t milliseconds) {
  if (record_) record_->timerStart = milliseconds;
}

void Building::SetState(int32_t state) {
  if (!record_ || record_->state == state) return;
  previousState_ = record_->state;
  record_->state = state;
}

void Building::FinishWork() {
  remainingWorkSeconds_ = 0;
  SetState(kStateIdle);
}

void Building::ResetHighlight() {
  highlighted_ = false;
  highlightAccepted_ = false;
  highlightCandidate_ = false;
  highlightSteps_ = 0;
}

void Building::SetHighlight(bool accepted, bool candidate) {
  highlighted_ = true;
  highlightAccepted_ = accepted;
  highlightCandidate_ = candidate;
}

void Building::ClearHighlight() { ResetHighlight(); }

int32_t Building::GetRemainingTimerSeconds() const {
  return TimerRegistry::Instance().GetRemainingSeconds(GetDataId());
}

int32_t Building::GetOutputAmount() const {
  switch (GetKind()) {
    case 2: return GameDataRegistry::Instance().GetCategory2LevelValue(GetTypeId(), GetLevel());
    case 3: return GameDataRegistry::Instance().GetCategory3LevelValue(GetTypeId(), GetLevel());
    default: return 0;
  }
}

int32_t Building::ComputeOutput() const {
  const int32_t kind = GetKind();
  if (kind != 2 && kind != 3) return 0;
  const float percent = static_cast<float>(ClientSettings::Instance().GetCostPercent()) / 100.0f;
  return engine::SaturateToInt32(std::ceil(static_cast<float>(GetOutputAmount()) * percent));
}

bool Building::HasOutputReady() const {
  const int32_t kind = GetKind();
  return (kind == 2 || kind == 3) && GetState() != kStateWorking && ComputeOutput() > 0;
}

}  // namespace game
