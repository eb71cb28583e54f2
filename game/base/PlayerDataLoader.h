#pragma once
// Asks the server for the player's data sets and for those of a target
// player. Each request sets its data set's bit in the pending mask and its
// reply clears it; callers wait for a mask of 0. A bit is also cleared when
// the transport drops its message, so a lost request never holds the
// loading gate shut.
//
// The loader keeps what several replies deliver: the placements of the own
// and of the target base, one resource-collection state and one production
// queue per building, and a few single values.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/net/ServerRequest.h"
#include "game/net/messages/base/BuildingTimersRequest.h"

namespace game {

class BaseLayoutModeRequest;
class BaseLayoutRequest;
class BaseLockTimeRequest;
class CommanderSlotsRequest;
class EventNoticeRequest;
class IdValuePairsRequest;
class KeyValueListRequest;
class KeyedListRequest;
class MarkedIdsRequest;
class OpponentBaseRequest;
class ProductionQueuesRequest;
class PublicProfilesRequest;
class ServerRequest;
class SlotCountersRequest;
class SquadPresetsRequest;
class CampaignStageDropsRequest;
class ClanInfoRequest;
class CommanderIdListRequest;
class EntryCountRequest;
class FriendBattleStatusRequest;
class HomeBattleStateRequest;
class ItemListRequest;
class OwnedUnitsRequest;
class RosterDataRequest;
class ServiceStatusRequest;
class TimedEntryListRequest;
class UnitLevelLanesRequest;
class UnitLevelsRequest;
class UnitPlacementListRequest;
class Building;
struct BuildingStockRecord;
struct LayoutTextEntry;
class ProductionQueue;
struct MapObjectData;

// The production state of one producing building, kept by the loader by
// the building's data id; created with every field 0.
struct ResourceCollectState {
  int32_t buildingId = 0;
  // Game-clock ms from which the building's production counts.
  int64_t collectStartMs = 0;
  int32_t storedValue = 0;
  // Written by the building code; the loader only reads it.
  int64_t fullAtMs = 0;
};

class PlayerDataLoader {
 public:
  // Pending bits, one per data set (the own and the target variant share one).
  static constexpr int32_t kLayoutBit = 1 << 0;            // 140001
  static constexpr int32_t kBuildingTimersBit = 1 << 1;    // 140002
  static constexpr int32_t kCollectTimesBit = 1 << 2;      // 140003
  static constexpr int32_t kCollectValuesBit = 1 << 3;     // 140004
  static constexpr int32_t kProductionQueuesBit = 1 << 4;  // 150002
  static constexpr int32_t kUnitCountsBit = 1 << 5;        // 150003
  static constexpr int32_t kUnitLevelsBit = 1 << 6;        // 160001
  static constexpr int32_t kUnitLanesBit = 1 << 7;         // 160005
  static constexpr int32_t kRosterBit = 1 << 8;            // 180001
  static constexpr int32_t kEntryCountsBit = 1 << 9;       // 190001
  static constexpr int32_t kWaitTimeBit = 1 << 11;         // 210001
  static constexpr int32_t kSecondTimersBit = 1 << 12;     // 140016
  static constexpr int32_t kCampaignBit = 1 << 13;         // 170003
  static constexpr int32_t kBattleTargetBit = 1 << 14;     // 210003
  static constexpr int32_t kClanDataBit = 1 << 15;         // 220011
  static constexpr int32_t kServiceStatusBit = 1 << 16;    // 240001
  static constexpr int32_t kFriendBattleBit = 1 << 18;     // 210014
  static constexpr int32_t kDailyTimesBit = 1 << 20;       // 270001
  static constexpr int32_t kTargetProfileBit = 1 << 19;    // 120006
  static constexpr int32_t kMarksBit = 1 << 21;            // 140021
  static constexpr int32_t kBattleValuesBit = 1 << 22;     // 280002
  static constexpr int32_t kUnitPlacementsBit = 1 << 23;   // 140023
  static constexpr int32_t kCommanderSlotsBit = 1 << 24;   // 140027
  static constexpr int32_t kBonusListBit = 1 << 25;        // 140002, bonus list
  static constexpr int32_t kKeyedListsBit = 1 << 26;       // 340001
  static constexpr int32_t kRosterListBit = 1 << 27;       // 180021
  static constexpr int32_t kItemsBit = 1 << 28;            // 200003

  // Title and text of the box shown for a layout row without a type.
  static constexpr const char* kBadRowTitle = "Base layout";
  static constexpr const char* kBadRowText = "A building of the base has no type: ";

  static PlayerDataLoader& Instance();
  static void ResetToStart();

  int32_t GetPendingMask() const { return pendingMask; }
  void ClearPendingMask() { pendingMask = 0; }

  // ---- groups ----
  // Start-up: every data set of the player, in the start-up order.
  void RequestAll();
  // After a battle or a scene rebuild: the unit model reset, the unit,
  // roster, bonus, timer and keyed-list sets, then the player data.
  void RequestRefresh();
  // The production queues, then the unit counts with the spawn refresh.
  void RefreshUnits();

  // ---- own data sets ----
  // 140001; the own placements are dropped first.
  void RequestLayout();
  // 140023 with the user id.
  void RequestUnitPlacements();
  // 140027 with the signed-in user id; the own commander slot table is
  // emptied first, and the reply puts each slot whose slot id, commander id
  // and level are all 0 or more into it.
  void RequestCommanderSlots();
  // 140002: each (placement id, seconds) pair whose placement is among
  // ownPlacements and whose seconds are above 0 puts that placement in
  // state 1 with the time in milliseconds.
  void RequestBuildingTimers();
  // 140003 (the collect states are dropped first) and 140004.
  void RequestCollectTimes();
  void RequestCollectValues();
  // 140016: as 140002, with state 5.
  void RequestSecondTimers();
  // 140021 with the user id: the listed own placements get their marker flag.
  void RequestOwnMarks();
  void RequestProductionQueues();  // 150002
  void RequestUnitCounts();        // 150003
  void RequestUnitLevels();        // 160001
  void RequestUnitLevelValues();   // 160005
  void RequestRoster();            // 180001
  void RequestRosterList();        // 180021
  void RequestItems();             // 200003
  void RequestTimedEntries();      // 200001, no bit
  void RequestEntryCounts();       // 190001
  // 170003 with the campaign's current chapter and stage, not sent at once.
  void RequestCampaignProgress();
  // 210001, not sent at once; the reply sets waitSeconds.
  void RequestWaitTime();
  void RequestClanData();          // 220011 for the user id
  void RequestServiceStatus();     // 240001
  void RequestFriendBattleValues();  // 210014
  // 270001, not sent at once; the reply is the current timed notice of
  // DailyTimeModel.
  void RequestDailyTimes();
  void RequestBattleValues();      // 280002
  // 140002's bonus list, while BuildConfig's bonus-list switch is on.
  void RequestBonusList();
  // 140036 and 150007 with the user id as a number; nothing is sent for a
  // user id that is not one.
  void RequestTimerSets();
  // 340001 with the signed-in user id, urgent, while BuildConfig's keyed-list
  // switch is on; the reply refills KeyedListRegistry.
  void RequestKeyedLists();

  // ---- target data sets ----
  // The target player is the one FriendListService holds (the opponent of
  // an attack, the player whose base is visited); an empty id without one.
  static std::string TargetId();
  // 140013; with the mode flag (or in game mode 5) it asks for layout mode
  // 2 with the value. The target placements are dropped first.
  void RequestTargetLayout(bool withMode, int32_t value);
  // 140046 with the value; the target placements are dropped first.
  void RequestTargetLayoutWithValue(int32_t value);
  // 140014: the timer pairs into targetPlacements, as 140002 does for the own.
  void RequestTargetBuildingTimers();
  // 140023 for the target.
  void RequestTargetUnitPlacements();
  // 140027 for the target, into the emptied target commander table.
  void RequestTargetCommanderSlots();
  // 360003: targetSlotValue takes the reply's first or second counter.
  void RequestTargetSlotValue();
  void RequestTargetSlotValueSecond();
  // 120006 with the target id: the returned profile's fields (not its user
  // id) into the target profile.
  void RequestTargetProfile();
  // 140021 for the target: the listed target placements get their marker flag.
  void RequestTargetMarks();
  // 140041 with kind 0 (1 for a clan-war target), not sent at once; the
  // battle setup waits on its loaded flag until the reply.
  void RequestTargetPresets();
  void RequestTargetPresetsForWar();
  // 140037 with kind 0 (1 for a clan-war target), not sent at once; the
  // reply sets the garrison manager's viewed garrisons and their owner.
  void RequestTargetBonuses();
  void RequestTargetBonusesForWar();
  // The target's inventory counts (370005).
  void RequestTargetInventory();
  // 210003 for the battle the opponent search gave (the game flow's battle
  // id) against the target player, not sent at once; the reply is kept in
  // battleTargetReply for the battle setup.
  void RequestBattleTarget(const std::string& targetUserId);

  // ---- groups of target data sets ----
  void RequestTargetBase(bool withMode, int32_t value);
  void RequestTargetBaseForWar();
  void RequestTargetBaseWithValue(int32_t value);
  // The target base, then the target's profile (a visited base).
  void RequestTargetBaseWithProfile(bool withMode, int32_t value);

  // ---- battle preparation, one per game mode ----
  void PrepareStageBattle();                   // 1
  void PrepareAttack();                        // 2
  void PrepareAttackWithValue(int32_t value);  // 2, a layout chosen by value
  void PrepareClanWarAttack();                 // 5
  void PrepareMode6Battle();                   // 6
  void PrepareMode8Battle();                   // 8

  // ---- replies ----
  static void OnLayout(BaseLayoutRequest& reply);
  static void OnWaitTime(BaseLockTimeRequest& reply);
  static void OnBattleTarget(OpponentBaseRequest& reply);
  // The defender's storage stock into the target placements: the amount
  // named by each record's kind, and its second amount; an id without a
  // placement is passed over.
  static void ApplyStockRecords(const std::vector<BuildingStockRecord>& records);
  // Rows of type 0 are left out silently, every other type (a negative one
  // too) is stored; a type-19 row asks for the target's garrisons.
  static void OnTargetLayout(BaseLayoutModeRequest& reply);
  static void OnTargetPresets(SquadPresetsRequest& reply);
  static void OnTargetProfile(PublicProfilesRequest& reply);
  static void OnDailyTimes(EventNoticeRequest& reply);
  static void OnBuildingTimers(KeyValueListRequest& reply);
  static void OnSecondTimers(KeyValueListRequest& reply);
  static void OnCommanderSlots(CommanderSlotsRequest& reply);
  static void OnOwnMarks(MarkedIdsRequest& reply);
  static void OnProductionQueues(ProductionQueuesRequest& reply);
  // The bonus item list anew: one item per reply pair (its row id and
  // value); with the test-bonus switch also the test items of resources 1 to
  // 3, valued with the listed own buildings' placement ids in turn.
  static void OnBonusList(IdValuePairsRequest& reply);
  static constexpr int32_t kTestBonusItem1 = 1000;
  static constexpr int32_t kTestBonusItem2 = 3000;
  static constexpr int32_t kTestBonusItem3 = 5000;
  static void OnKeyedLists(KeyedListRequest& reply);
  // Each timer-set reply is kept; once both kinds are in, the timer
  // registry is rebuilt from the newest pair (and again at every later one).
  static void OnFirstTimerSet(BuildingTimersRequest& reply);
  static void OnSecondTimerSet(BuildingTimersRequest& reply);
  void ApplyTimerSets();

  // ---- tables ----
  // The two fixed layouts of the offline configuration (25 own and 16
  // target placements); nothing once the own placements are loaded.
  void BuildDefaultLayouts();
  // The collect state of a building id, created on first use.
  std::shared_ptr<ResourceCollectState> GetCollectState(int32_t buildingId);
  // The largest fullAtMs over the collect states (0 when none).
  int64_t GetLatestFullTime() const;
  // The production queue of a building id, created empty (owned by that id)
  // on first request; always the same queue for one id.
  ProductionQueue& GetProductionQueueById(int32_t buildingId);
  ProductionQueue& GetProductionQueue(const Building& building);
  // The units in all production queues, and their army space.
  int32_t GetTotalQueued() const;
  int32_t GetQueuedArmySpace() const;
  // Seconds until the army is full when the queues go on producing (units
  // taken in finish order across all queues until the next would not fit).
  int32_t EstimateSecondsUntilArmyFull();

  int32_t waitSeconds = 0;
  // The own base's placements by placement id; ownLayoutLoaded tells a
  // layout (or default layout) from none.
  engine::OrderedMap<int32_t, std::shared_ptr<MapObjectData>> ownPlacements;
  bool ownLayoutLoaded = false;
  int32_t nextOwnPlacementId = 0;
  // The visited (or attacked, or replayed) base's placements by placement id.
  engine::OrderedMap<int32_t, std::shared_ptr<MapObjectData>> targetPlacements;
  int32_t nextTargetPlacementId = 0;
  int32_t targetMainLevel = 0;
  int32_t targetSlotValue = 0;
  // The timers of the last 140036 and 150007 replies, kept until both are in.
  std::optional<std::vector<TimerEntry>> firstTimerSetReply;
  std::optional<std::vector<TimerEntry>> secondTimerSetReply;
  bool refreshSpawnAfterUnits = false;
  // The last answered 210003 message, none before the first.
  std::shared_ptr<const OpponentBaseRequest> battleTargetReply;
  int32_t pendingMask = 0;

 private:
  PlayerDataLoader() = default;
  // Sends the call, sets the bit and clears it again on a drop.
  template <class Call, class Fill>
  auto Track(int32_t bit, Fill&& fill);
  static void ClearOnDrop(ServerRequest& message, int32_t bit);
  static void ClearBit(int32_t bit) { Instance().pendingMask &= ~bit; }
  // The timer pairs of a 140002, 140014 or 140016 reply into a placement table.
  static void ApplyTimers(engine::OrderedMap<int32_t, std::shared_ptr<MapObjectData>>& table,
                          const KeyValueListRequest& reply, int32_t state);
  // The placement a layout row names; none for a row whose numbers do not
  // read. The type is 0 when it is no number.
  static std::shared_ptr<MapObjectData> ReadLayoutRow(const LayoutTextEntry& row);
  void PrepareAttackOn(std::optional<int32_t> value);
  void SendTargetPresets(int32_t kind);
  // The reply operations of the data sets that have no public one.
  static void OnUnitPlacements(UnitPlacementListRequest& reply);
  static void OnCollectTimes(KeyValueListRequest& reply);
  static void OnCollectValues(KeyValueListRequest& reply);
  static void OnUnitCounts(OwnedUnitsRequest& reply);
  static void OnUnitLevels(UnitLevelsRequest& reply);
  static void OnUnitLevelValues(UnitLevelLanesRequest& reply);
  static void OnRoster(RosterDataRequest& reply);
  static void OnRosterList(CommanderIdListRequest& reply);
  static void OnItems(ItemListRequest& reply);
  static void OnTimedEntries(TimedEntryListRequest& reply);
  static void OnEntryCounts(EntryCountRequest& reply);
  static void OnCampaignProgress(CampaignStageDropsRequest& reply);
  static void OnClanData(ClanInfoRequest& reply);
  static void OnServiceStatus(ServiceStatusRequest& reply);
  static void OnFriendBattleValues(FriendBattleStatusRequest& reply);
  static void OnBattleValues(HomeBattleStateRequest& reply);
  static void OnTargetBuildingTimers(KeyValueListRequest& reply);
  static void OnTargetUnitPlacements(UnitPlacementListRequest& reply);
  static void OnTargetCommanderSlots(CommanderSlotsRequest& reply);
  static void OnTargetSlotValue(SlotCountersRequest& reply);
  static void OnTargetSlotValueSecond(SlotCountersRequest& reply);
  static void OnTargetMarks(MarkedIdsRequest& reply);
  void SendTargetBonuses(int32_t kind);
  void SendTargetSlotValue(bool second);
  void ClearTargetLayout();
  static void AddTimers(const std::vector<TimerEntry>& timers);

  std::shared_ptr<OpponentBaseRequest> battleTargetRequest_;  // sent, not yet answered
  engine::OrderedMap<int32_t, std::shared_ptr<ResourceCollectState>> collectStates_;
  engine::OrderedMap<int32_t, std::shared_ptr<ProductionQueue>> productionQueues_;
};

}  // namespace game
