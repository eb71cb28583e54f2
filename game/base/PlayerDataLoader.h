#pragma once
// Asks the server for the player's data sets and for those of a target
// player. Each request sets its data set's bit in the pending mask and its
// reply clears it; callers wait for a mask of 0. What stands here are the
// wait-time and battle-target data sets.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/api/ServerApi.h"

namespace game {

class BaseLockTimeRequest;
class CommanderSlotsRequest;
class KeyValueListRequest;
struct MapObjectData;
class EventNoticeRequest;
class Building;
class OpponentBaseRequest;
class ProductionQueue;
class ServerRequest;

// The production state of one producing building, kept by the loader by
// the building's data id.
struct ProductionRecord {
  int32_t buildingId = 0;
};

class PlayerDataLoader {
 public:
  static constexpr int32_t kBuildingTimersBit = 1 << 1;  // 140002
  static constexpr int32_t kWaitTimeBit = 0x800;       // 210001
  static constexpr int32_t kSecondTimersBit = 1 << 12;  // 140016
  static constexpr int32_t kBattleTargetBit = 0x4000;  // 210003
  static constexpr int32_t kDailyTimesBit = 1 << 20;   // 270001
  static constexpr int32_t kCommanderSlotsBit = 1 << 24;  // 140027
  static constexpr int32_t kKeyedListsBit = 1 << 26;   // 340001

  static PlayerDataLoader& Instance();
  static void ResetForTesting();

  int32_t GetPendingMask() const { return pendingMask; }
  void ClearPendingMask() { pendingMask = 0; }

  // 210001, not sent at once; the reply sets waitSeconds.
  void RequestWaitTime();
  // 210003 for the battle the opponent search gave (the game flow's battle
  // id) against the target player, not sent at once; the reply is kept in
  // battleTargetReply for the battle setup.
  void RequestBattleTarget(const std::string& targetUserId);
  // 340001 with the signed-in user id, urgent, while BuildConfig's keyed-list
  // switch is on; the reply refills KeyedListRegistry.
  void RequestKeyedLists();
  // 140002: each (placement id, seconds) pair of the reply whose placement
  // is among ownPlacements and whose seconds are above 0 puts that placement
  // in state 1 with the time in milliseconds.
  void RequestBuildingTimers();
  // 140016: the same, with state 5.
  void RequestSecondTimers();
  // 270001, not sent at once; the reply is the current timed notice of
  // DailyTimeModel.
  void RequestDailyTimes();
  // 140027 with the signed-in user id, urgent; the own commander slot table
  // is emptied first, and the reply puts each slot whose slot id, commander
  // id and level are all 0 or more into it.
  void RequestCommanderSlots();

  static void OnWaitTime(BaseLockTimeRequest& reply);
  static void OnBattleTarget(OpponentBaseRequest& reply);
  static void OnDailyTimes(EventNoticeRequest& reply);
  static void OnBuildingTimers(KeyValueListRequest& reply);
  static void OnSecondTimers(KeyValueListRequest& reply);
  static void OnCommanderSlots(CommanderSlotsRequest& reply);

  // Server ms: the latest end among the entries of the timed set (0 when none).
  int64_t GetLatestEndTime() const;
  // Seconds until the production notification is due (0: none).
  int32_t GetProductionWaitSeconds() const { return productionWaitSeconds; }
  // The record of the building id; an empty one is made for an id not
  // known yet. Always the same record for one id.
  std::shared_ptr<ProductionRecord> GetProductionRecord(int32_t buildingId);
  // The production queue of a building id, created empty (owned by that id)
  // on first request; always the same queue for one id.
  ProductionQueue& GetProductionQueueById(int32_t buildingId);
  ProductionQueue& GetProductionQueue(const Building& building);
  // The units in all production queues.
  int32_t GetTotalQueued() const;

  int32_t waitSeconds = 0;
  // The own base's placements by placement id.
  engine::OrderedMap<int32_t, std::shared_ptr<MapObjectData>> ownPlacements;
  // The visited (or attacked, or replayed) base's placements by placement id.
  engine::OrderedMap<int32_t, std::shared_ptr<MapObjectData>> visitPlacements;
  std::vector<int64_t> timedSetEndTimes;
  int32_t productionWaitSeconds = 0;
  // The last answered 210003 message, none before the first.
  std::shared_ptr<const OpponentBaseRequest> battleTargetReply;
  // A bit is also cleared when the transport drops its message, so a lost
  // request never holds the loading gate shut.
  int32_t pendingMask = 0;

 private:
  PlayerDataLoader() = default;
  static void ClearOnDrop(ServerRequest& message, int32_t bit);
  // The timer pairs of a 140002 or 140016 reply into ownPlacements.
  void ApplyTimers(const KeyValueListRequest& reply, int32_t state);

  std::shared_ptr<OpponentBaseRequest> battleTargetRequest_;  // sent, not yet answered
  std::map<int32_t, std::shared_ptr<ProductionRecord>> productionRecords_;
  std::map<int32_t, std::shared_ptr<ProductionQueue>> productionQueues_;
  CallbackSlot waitSlot_;
  CallbackSlot targetSlot_;
  CallbackSlot keyedListsSlot_;
  CallbackSlot dailyTimesSlot_;
  CallbackSlot buildingTimersSlot_;
  CallbackSlot secondTimersSlot_;
  CallbackSlot commanderSlotsSlot_;
};

}  // namespace game
