#include "game/base/PlayerDataLoader.h"

#include <algorithm>

#include "engine/text/NumberText.h"
#include "game/api/ServerApi.h"
#include "game/battle/control/GridEntity.h"
#include "game/core/GameClock.h"
#include "game/base/Building.h"
#include "game/base/ProductionQueue.h"
#include "game/flow/GameFlowController.h"
#include "game/models/CommanderSlotModel.h"
#include "game/net/DailyTimeModel.h"
#include "game/net/messages/BaseLockTimeRequest.h"
#include "game/net/messages/BuildingTaskTimersRequest.h"
#include "game/net/messages/CommanderSlotsRequest.h"
#include "game/net/messages/KeyValueListRequest.h"
#include "game/net/messages/EventNoticeRequest.h"
#include "game/net/messages/KeyedListRequest.h"
#include "game/net/messages/OpponentBaseRequest.h"
#include "game/platform/AccountSession.h"
#include "game/scene/BuildConfig.h"
#include "game/scene/MainSceneController.h"

namespace game {

PlayerDataLoader& PlayerDataLoader::Instance() {
  static PlayerDataLoader* const instance = new PlayerDataLoader();
  return *instance;
}

ProductionQueue& PlayerDataLoader::GetProductionQueueById(int32_t buildingId) {
  std::shared_ptr<ProductionQueue>& queue = productionQueues_[buildingId];
  if (!queue) {
    queue = std::make_shared<ProductionQueue>();
    queue->ownerBuildingId = buildingId;
  }
  return *queue;
}

ProductionQueue& PlayerDataLoader::GetProductionQueue(const Building& building) {
  return GetProductionQueueById(building.GetDataId());
}

int32_t PlayerDataLoader::GetTotalQueued() const {
  int32_t total = 0;
  for (const auto& [id, queue] : productionQueues_) total += queue->GetUnitCount();
  return total;
}

void PlayerDataLoader::ResetForTesting() { Instance() = PlayerDataLoader(); }

std::shared_ptr<ProductionRecord> PlayerDataLoader::GetProductionRecord(int32_t buildingId) {
  std::shared_ptr<ProductionRecord>& record = productionRecords_[buildingId];
  if (!record) {
    record = std::make_shared<ProductionRecord>();
    record->buildingId = buildingId;
  }
  return record;
}

void PlayerDataLoader::RequestWaitTime() {
  auto message = ServerApi::Send<BaseLockTimeRequest>(waitSlot_, &OnWaitTime, {}, [](BaseLockTimeRequest&) {});
  ClearOnDrop(*message, kWaitTimeBit);
  pendingMask |= kWaitTimeBit;
}

void PlayerDataLoader::RequestBattleTarget(const std::string& targetUserId) {
  auto message =
      ServerApi::Send<OpponentBaseRequest>(targetSlot_, &OnBattleTarget, {}, [&](OpponentBaseRequest& m) {
        m.battleId = GameFlowController::Instance().battleId;
        m.opponentUserId = targetUserId;
      });
  battleTargetRequest_ = message;
  ClearOnDrop(*message, kBattleTargetBit);
  ServerApi::AddFailureStep(*message, [](ServerRequest& dropped) {
    PlayerDataLoader& loader = Instance();
    if (loader.battleTargetRequest_.get() == &dropped) loader.battleTargetRequest_.reset();
  });
  pendingMask |= kBattleTargetBit;
}

void PlayerDataLoader::ClearOnDrop(ServerRequest& message, int32_t bit) {
  ServerApi::AddFailureStep(message, [bit](ServerRequest&) { Instance().pendingMask &= ~bit; });
}

void PlayerDataLoader::RequestKeyedLists() {
  if (!BuildConfig::KeyedListsSwitch) return;
  auto message = ServerApi::Send<KeyedListRequest>(
      keyedListsSlot_,
      +[](KeyedListRequest& reply) {
        MainSceneController::OnKeyedLists(reply);
        Instance().pendingMask &= ~kKeyedListsBit;
      },
      CallTraits{.urgent = true}, [](KeyedListRequest& m) { m.userId = AccountSession::Instance().GetUserId(); });
  ClearOnDrop(*message, kKeyedListsBit);
  pendingMask |= kKeyedListsBit;
}

void PlayerDataLoader::RequestBuildingTimers() {
  auto message =
      ServerApi::Send<KeyValueListRequest>(buildingTimersSlot_, &OnBuildingTimers, {.urgent = true}, [](auto&) {});
  ClearOnDrop(*message, kBuildingTimersBit);
  pendingMask |= kBuildingTimersBit;
}

void PlayerDataLoader::RequestSecondTimers() {
  auto message =
      ServerApi::Send<BuildingTaskTimersRequest>(secondTimersSlot_, &OnSecondTimers, {.urgent = true}, [](auto&) {});
  ClearOnDrop(*message, kSecondTimersBit);
  pendingMask |= kSecondTimersBit;
}

void PlayerDataLoader::ApplyTimers(const KeyValueListRequest& reply, int32_t state) {
  for (const auto& [idText, secondsText] : reply.entries) {
    int32_t id = 0;
    int32_t seconds = 0;
    // A pair that is not two numbers names no placement and no time.
    if (!engine::TryParseInt32(idText, id) || !engine::TryParseInt32(secondsText, seconds) || seconds <= 0) continue;
    const std::shared_ptr<MapObjectData>* placement = ownPlacements.find(id);
    if (placement == nullptr || !*placement) continue;
    (*placement)->state = state;
    (*placement)->timerStart = GameClock::SecondsToMilliseconds(seconds);
  }
}

void PlayerDataLoader::OnBuildingTimers(KeyValueListRequest& reply) {
  PlayerDataLoader& loader = Instance();
  loader.ApplyTimers(reply, 1);
  loader.pendingMask &= ~kBuildingTimersBit;
}

void PlayerDataLoader::OnSecondTimers(KeyValueListRequest& reply) {
  PlayerDataLoader& loader = Instance();
  loader.ApplyTimers(reply, 5);
  loader.pendingMask &= ~kSecondTimersBit;
}

void PlayerDataLoader::RequestDailyTimes() {
  auto message = ServerApi::Send<EventNoticeRequest>(dailyTimesSlot_, &OnDailyTimes, {}, [](EventNoticeRequest&) {});
  ClearOnDrop(*message, kDailyTimesBit);
  pendingMask |= kDailyTimesBit;
}

void PlayerDataLoader::OnDailyTimes(EventNoticeRequest& reply) {
  DailyTimeModel::Instance().LoadFromReply(reply);
  Instance().pendingMask &= ~kDailyTimesBit;
}

void PlayerDataLoader::OnWaitTime(BaseLockTimeRequest& reply) {
  PlayerDataLoader& loader = Instance();
  loader.waitSeconds = reply.waitSeconds;
  loader.pendingMask &= ~kWaitTimeBit;
}

void PlayerDataLoader::OnBattleTarget(OpponentBaseRequest& reply) {
  PlayerDataLoader& loader = Instance();
  // Only the reply of the request sent last counts; an older one in flight is stale.
  if (loader.battleTargetRequest_.get() == &reply) loader.battleTargetReply = std::move(loader.battleTargetRequest_);
  loader.pendingMask &= ~kBattleTargetBit;
}

void PlayerDataLoader::RequestCommanderSlots() {
  CommanderSlotModel::Instance().ClearTable(true);
  auto message = ServerApi::Send<CommanderSlotsRequest>(
      commanderSlotsSlot_, &OnCommanderSlots, {.urgent = true},
      [](CommanderSlotsRequest& m) { m.userId = AccountSession::Instance().GetUserId(); });
  ClearOnDrop(*message, kCommanderSlotsBit);
  pendingMask |= kCommanderSlotsBit;
}

void PlayerDataLoader::OnCommanderSlots(CommanderSlotsRequest& reply) {
  if (reply.slots) {
    CommanderSlotModel& model = CommanderSlotModel::Instance();
    for (const auto& [slotId, info] : *reply.slots) {
      if (slotId < 0 || info.commanderId < 0 || info.level < 0) continue;
      model.Assign(slotId, info.commanderId, info.level, info.variant, true, false, info.dicEquipEffectValue);
    }
  }
  Instance().pendingMask &= ~kCommanderSlotsBit;
}

int64_t PlayerDataLoader::GetLatestEndTime() const {
  int64_t latest = 0;
  for (int64_t end : timedSetEndTimes) latest = std::max(latest, end);
  return latest;
}

}  // namespace game
