/*
 * Loads the data sets of the player's own base and of a target base from the server into the
 * game's models. A Request method sends its message through Track, which notes the set's bit in
 * pendingMask; the matching reply step stores the data and clears the bit, and a failed message
 * clears it too. Timers, marks and stock amounts are written onto placements already in the
 * tables, so a layout has to be applied before them. The groups at the end of each section bundle
 * the requests for start-up, refresh and battle preparation. The queue methods answer from what
 * the replies left.
 */
#include "game/base/PlayerDataLoader.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

#include "engine/math/Convert.h"
#include "engine/text/NumberText.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiCommander.h"
#include "game/api/ServerApiLobby.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerCall.h"
#include "game/base/BattleSetup.h"
#include "game/base/Building.h"
#include "game/models/CampaignProgressModel.h"
#include "game/models/ClanModel.h"
#include "game/base/ProductionQueue.h"
#include "game/base/SpawnManager.h"
#include "game/models/TimedList.h"
#include "game/base/TimerRegistry.h"
#include "game/models/BattleState.h"
#include "game/core/BuildConfig.h"
#include "game/core/ClientSession.h"
#include "game/core/GameClock.h"
#include "game/data/GameDataRegistry.h"
#include "game/models/FriendBattleList.h"
#include "game/models/FlowLink.h"
#include "game/models/CommanderSlotModel.h"
#include "game/models/CurrentEntryManager.h"
#include "game/models/DailyTimeModel.h"
#include "game/models/EntryCountModel.h"
#include "game/models/FriendListService.h"
#include "game/models/InventoryCounts.h"
#include "game/models/ItemCollectionModel.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/SpawnEntryModel.h"
#include "game/models/TimedBoostList.h"
#include "game/models/TimedEntryRegistry.h"
#include "game/models/UnitLevelIndex.h"
#include "game/models/UnitPlacementModel.h"
#include "game/models/UnitStatsModel.h"
#include "game/net/messages/base/BaseLayoutByValueRequest.h"
#include "game/net/messages/base/BaseLayoutModeRequest.h"
#include "game/net/messages/base/BaseLayoutRequest.h"
#include "game/net/messages/battles/BaseLockTimeRequest.h"
#include "game/net/messages/base/BuildingTaskTimersRequest.h"
#include "game/net/messages/base/BuildingTimersRequest.h"
#include "game/net/messages/campaign/CampaignStageDropsRequest.h"
#include "game/net/messages/clan/ClanInfoRequest.h"
#include "game/net/messages/commanders/CommanderIdListRequest.h"
#include "game/net/messages/base/CommanderSlotsRequest.h"
#include "game/net/messages/items/EntryCountRequest.h"
#include "game/net/messages/base/EntryListModeRequest.h"
#include "game/net/messages/store/EventNoticeRequest.h"
#include "game/net/messages/battles/FriendBattleStatusRequest.h"
#include "game/net/messages/home_battle/HomeBattleStateRequest.h"
#include "game/net/messages/base/IdValueListRequest.h"
#include "game/net/messages/base/IdValuePairsRequest.h"
#include "game/net/messages/items/ItemListRequest.h"
#include "game/net/messages/base/KeyValueListRequest.h"
#include "game/net/messages/items/KeyedListRequest.h"
#include "game/net/messages/base/LayoutTimerPairsRequest.h"
#include "game/net/messages/base/MarkedIdsRequest.h"
#include "game/net/messages/battles/OpponentBaseRequest.h"
#include "game/net/messages/production/OwnedUnitsRequest.h"
#include "game/net/messages/production/ProductionQueuesRequest.h"
#include "game/net/messages/production/ProductionTimersRequest.h"
#include "game/net/messages/player/PublicProfilesRequest.h"
#include "game/net/messages/commanders/RosterDataRequest.h"
#include "game/net/messages/service/ServiceStatusRequest.h"
#include "game/net/messages/buffs/SlotCountersRequest.h"
#include "game/net/messages/base/SquadPresetsRequest.h"
#include "game/net/messages/items/TimedEntryListRequest.h"
#include "game/net/messages/base/TimerPairsRequest.h"
#include "game/net/messages/production/UnitLevelLanesRequest.h"
#include "game/net/messages/production/UnitLevelsRequest.h"
#include "game/net/messages/base/UnitPlacementListRequest.h"
#include "game/platform/AccountSession.h"
#include "game/models/SceneLink.h"
#include "game/platform/PlayLink.h"
#include "game/models/PlayerData.h"
#include "game/models/TimedGiftModel.h"
#include "game/models/BonusItemList.h"
#include "game/ui/windows/PopupManager.h"

namespace game {

namespace {

constexpr CallTraits kNow{.urgent = true};
constexpr CallTraits kBatched{};
// A data set's call: its reply operation, sent at once unless said otherwise.
template <CallName Name, class M, auto OnReply, CallTraits Traits = kNow>
using Load = ServerCall<Name, M, Traits, call::Reply<call::Apply<OnReply>>>;
// A generic lambda, so one constant fits all message types that are sent without filling in a
// field.
constexpr auto NoParameters = [](auto&) {};
// The largest number of seconds that can be multiplied by 1000 within 64 bits: 9223372036854775.
constexpr int64_t kMaxSeconds = std::numeric_limits<int64_t>::max() / 1000;

// A placement as a layout row or a default layout gives it: types 100 to
// 114 are obstacles, the rest buildings; idle.
std::shared_ptr<MapObjectData> MakePlacement(int32_t id, int32_t type, int32_t level, int32_t x, int32_t y) {
  auto record = std::make_shared<MapObjectData>();
  record->id = id;
  // Both ends belong to the obstacles: 100 and 114 are obstacles, 99 and 115 are buildings.
  record->objectClass = type >= 100 && type <= 114 ? MapObjectData::kClassObstacle : MapObjectData::kClassBuilding;
  record->typeId = type;
  record->level = level;
  record->cell = {x, y};
  record->state = Building::kStateIdle;
  return record;
}

// The number a text gives, or 0 for a text that is none.
int32_t TolerantInt(const std::string& text) {
  int32_t value = 0;
  // The 0 is given explicitly, so the result does not depend on what a failed parse leaves in
  // value.
  return engine::TryParseInt32(text, value) ? value : 0;
}

// One row of a default layout. It has no id, because FillDefault numbers the rows in the order
// they stand; moving a row therefore changes the ids of the placements after it.
struct DefaultPlacement {
  int32_t type, level, x, y;
};

// Twenty walls of rising level in two bands, then the main building, the
// two producers and two storages.
constexpr DefaultPlacement kOwnDefault[] = {
    {10, 1, 32, 2},   {10, 1, 37, 2},   {10, 2, 32, 7},   {10, 2, 37, 7},   {10, 3, 32, 12},
    {10, 3, 37, 12},  {10, 4, 32, 17},  {10, 4, 37, 17},  {10, 5, 32, 22},  {10, 5, 37, 22},
    {10, 6, 22, 32},  {10, 6, 22, 37},  {10, 7, 17, 32},  {10, 7, 17, 37},  {10, 8, 12, 32},
    {10, 8, 12, 37},  {10, 9, 7, 32},   {10, 9, 7, 37},   {10, 10, 2, 32},  {10, 10, 2, 37},
    {1, 5, 6, 8},     {2, 2, 30, 30},   {3, 2, 12, 18},   {4, 3, 23, 16},   {4, 3, 19, 5},
};

constexpr DefaultPlacement kTargetDefault[] = {
    {10, 1, 16, 18}, {10, 4, 25, 23}, {10, 7, 8, 22},  {10, 10, 28, 8}, {4, 1, 6, 8},    {4, 2, 7, 32},
    {4, 3, 37, 32},  {15, 1, 15, 27}, {15, 1, 19, 27}, {15, 1, 23, 31}, {15, 1, 27, 33}, {15, 1, 31, 27},
    {15, 1, 15, 15}, {15, 1, 19, 15}, {15, 1, 23, 11}, {15, 1, 27, 15}, {15, 1, 31, 15},
};

// Replaces the whole table and numbers the rows from 1. The array's length is taken from its type,
// so rows can be added without a count to keep in step. Afterwards nextId is one past the last
// row: the 25 own rows get ids 1 to 25 and leave 26, the 17 target rows leave 18.
template <size_t N>
void FillDefault(engine::OrderedMap<int32_t, std::shared_ptr<MapObjectData>>& table, int32_t& nextId,
                 const DefaultPlacement (&rows)[N]) {
  table.clear();
  nextId = 1;
  for (const DefaultPlacement& row : rows) {
    auto record = MakePlacement(nextId, row.type, row.level, row.x, row.y);
    record->objectClass = MapObjectData::kClassBuilding;
    table.insert_or_assign(nextId, std::move(record));
    ++nextId;
  }
}

}  // namespace

// The loader belongs to the client session and is created on first use. The reference stays good
// for as long as the session keeps this holder.
PlayerDataLoader& PlayerDataLoader::Instance() {
  std::unique_ptr<PlayerDataLoader>& held = ClientSession::Held<PlayerDataLoader>();
  if (!held) held.reset(new PlayerDataLoader());
  return *held;
}

// Assigns a fresh loader over the held one instead of replacing the pointer, so references
// obtained from Instance stay valid while tables, bits and stored replies go back to their
// starting values.
void PlayerDataLoader::ResetToStart() { Instance() = PlayerDataLoader(); }

// Sends the call and marks the data set as pending. The bit is set only when there is a message,
// since without one no reply or failure would come to clear it. Bit 0 means that nothing is
// tracked. The message is returned so that a caller can add failure steps of its own.
template <class Call, class Fill>
auto PlayerDataLoader::Track(int32_t bit, Fill&& fill) {
  auto message = Call::Send(std::forward<Fill>(fill));
  if (bit != 0 && message) {
    ClearOnDrop(*message, bit);
    pendingMask |= bit;
  }
  return message;
}

void PlayerDataLoader::ClearOnDrop(ServerRequest& message, int32_t bit) {
  // The bit is captured by value because the step runs long after this call has returned.
  ServerApi::AddFailureStep(message, [bit](ServerRequest&) { ClearBit(bit); });
}

// ---- groups ----

void PlayerDataLoader::RequestAll() {
  InventoryCounts::Instance().ResetAndRequest();
  // The layout is asked for ahead of the timers and marks, whose replies look up its placements by
  // id and pass over those they do not find.
  RequestLayout();
  ServerApi::RequestEntries();
  RequestUnitPlacements();
  RequestCommanderSlots();
  RequestBuildingTimers();
  // This request empties the collect states and the one for the values does not, so the times go
  // first; the other way round could throw away values already received.
  RequestCollectTimes();
  RequestCollectValues();
  RequestSecondTimers();
  RequestOwnMarks();
  RequestProductionQueues();
  RequestUnitCounts();
  RequestUnitLevels();
  RequestUnitLevelValues();
  RequestRoster();
  RequestItems();
  RequestTimedEntries();
  RequestEntryCounts();
  RequestClanData();
  RequestServiceStatus();
  RequestFriendBattleValues();
  RequestDailyTimes();
  RequestBattleValues();
  RequestBonusList();
  RequestTimerSets();
  RequestKeyedLists();
  ServerApi::RequestSlotCounters();
  ServerApi::RequestFeatureSwitch();
  TimedList::Instance().Refresh();
  TimedBoostList::RequestList();
  ServerApi::RequestVariantData();
  ServerApi::RequestEventTimes();
}

// Renews what changes during play without touching the own placements: neither the layout nor the
// building timers and marks are asked for again, so the records the base works with stay in place.
void PlayerDataLoader::RequestRefresh() {
  RequestProductionQueues();
  RequestUnitCounts();
  RequestUnitLevels();
  RequestUnitLevelValues();
  RequestRoster();
  RequestBonusList();
  RequestTimerSets();
  RequestKeyedLists();
  PlayerData::RequestData();
}

void PlayerDataLoader::RefreshUnits() {
  RequestProductionQueues();
  // Set before the counts are requested, because OnUnitCounts reads the flag when its reply
  // arrives. It holds for one reply: the next one to come respawns the army and clears it.
  refreshSpawnAfterUnits = true;
  RequestUnitCounts();
}

// ---- the own base's layout ----

void PlayerDataLoader::RequestLayout() {
  ownPlacements.clear();
  ownLayoutLoaded = false;
  nextOwnPlacementId = 0;
  Track<Load<"PlayerDataLoader.RequestLayout", BaseLayoutRequest, &OnLayout>>(kLayoutBit, NoParameters);
}

// Turns the rows into placements and works out the next free id. With an empty reply the table
// stays empty, the layout counts as loaded and the next id is 1.
void PlayerDataLoader::OnLayout(BaseLayoutRequest& reply) {
  PlayerDataLoader& loader = Instance();
  loader.ownPlacements.clear();
  loader.ownLayoutLoaded = true;
  int32_t largest = 0;
  for (const LayoutTextEntry& row : reply.entries) {
    std::shared_ptr<MapObjectData> placement = ReadLayoutRow(row);
    if (!placement) continue;
    // Counted before the type is checked, so a row that is dropped below still keeps its id taken.
    // Rows with ids 3 and 9, where 9 has a bad type, leave one placement and 10 as the next id.
    largest = std::max(largest, placement->id);
    // A type text that is not a number has been read as 0 and ends up here too, so the player is
    // told the id of the row instead of losing it silently.
    if (placement->typeId <= 0) {
      PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(kBadRowTitle),
                                              kBadRowText + std::to_string(placement->id));
      continue;
    }
    loader.ownPlacements.insert_or_assign(placement->id, std::move(placement));
  }
  loader.nextOwnPlacementId = largest + 1;
  ClearBit(kLayoutBit);
}

// The fields are id, type, level, x and y in that order. Only the type is read tolerantly: a bad
// type still gives a record whose id the caller can count or report, while any other bad number
// gives null.
std::shared_ptr<MapObjectData> PlayerDataLoader::ReadLayoutRow(const LayoutTextEntry& row) {
  int32_t id = 0, level = 0, x = 0, y = 0;
  // A row whose numbers do not read names no placement at all.
  if (!engine::TryParseInt32(row.fields[0], id) || !engine::TryParseInt32(row.fields[2], level) ||
      !engine::TryParseInt32(row.fields[3], x) || !engine::TryParseInt32(row.fields[4], y)) {
    return nullptr;
  }
  return MakePlacement(id, TolerantInt(row.fields[1]), level, x, y);
}

void PlayerDataLoader::BuildDefaultLayouts() {
  // Does nothing once a layout was loaded, even an empty one, or while placements are present.
  // Both defaults depend on this one check, so the target table is filled only together with the
  // own one.
  if (ownLayoutLoaded || !ownPlacements.empty()) return;
  FillDefault(ownPlacements, nextOwnPlacementId, kOwnDefault);
  ownLayoutLoaded = true;
  FillDefault(targetPlacements, nextTargetPlacementId, kTargetDefault);
}

void PlayerDataLoader::RequestUnitPlacements() {
  Track<Load<"PlayerDataLoader.RequestUnitPlacements", UnitPlacementListRequest, &OnUnitPlacements>>(
      kUnitPlacementsBit, [](UnitPlacementListRequest& m) { m.userId = AccountSession::Instance().GetUserId(); });
}

void PlayerDataLoader::OnUnitPlacements(UnitPlacementListRequest& reply) {
  // The own base's marks; an empty reply leaves none.
  UnitPlacementModel::Instance().LoadRecords(reply.texts.value_or(std::vector<std::string>{}), true);
  ClearBit(kUnitPlacementsBit);
}

void PlayerDataLoader::RequestCommanderSlots() {
  // Cleared when the request goes out, so slots missing from the reply do not keep their former
  // commander. The argument true picks the own table; the target's request passes false.
  CommanderSlotModel::Instance().ClearTable(true);
  Track<Load<"PlayerDataLoader.RequestCommanderSlots", CommanderSlotsRequest, &OnCommanderSlots>>(
      kCommanderSlotsBit, [](CommanderSlotsRequest& m) { m.userId = AccountSession::Instance().GetUserId(); });
}

void PlayerDataLoader::OnCommanderSlots(CommanderSlotsRequest& reply) {
  if (reply.slots) {
    CommanderSlotModel& model = CommanderSlotModel::Instance();
    for (const auto& [slotId, info] : *reply.slots) {
      // Zero is a valid slot, commander and level here; an entry with a negative number in any of
      // the three is passed over and the rest are still assigned.
      if (slotId < 0 || info.commanderId < 0 || info.level < 0) continue;
      model.Assign(slotId, info.commanderId, info.level, info.variant, true, false,
                   ItemCollectionModel::SumStats(&info.equippedItems));
    }
  }
  ClearBit(kCommanderSlotsBit);
}

// ---- work timers, collect states and marks ----

void PlayerDataLoader::RequestBuildingTimers() {
  Track<Load<"PlayerDataLoader.RequestBuildingTimers", KeyValueListRequest, &OnBuildingTimers>>(kBuildingTimersBit,
                                                                                                NoParameters);
}

void PlayerDataLoader::RequestSecondTimers() {
  // The reply step takes the KeyValueListRequest part of the message, so both kinds of timers go
  // through ApplyTimers and differ only in the state they set.
  Track<Load<"PlayerDataLoader.RequestSecondTimers", BuildingTaskTimersRequest, &OnSecondTimers>>(kSecondTimersBit,
                                                                                                  NoParameters);
}

// Writes running timers onto the placements of the given table, which is the own base's or the
// target's. The pair "12" and "90" puts placement 12 into the given state with 90 seconds as
// milliseconds in timerStart. Pairs with zero or negative seconds leave the placement as it was.
// If two replies name the same placement, the one applied last decides its state.
void PlayerDataLoader::ApplyTimers(engine::OrderedMap<int32_t, std::shared_ptr<MapObjectData>>& table,
                                   const KeyValueListRequest& reply, int32_t state) {
  for (const auto& [idText, secondsText] : reply.entries) {
    int32_t id = 0;
    int32_t seconds = 0;
    // A pair that is not two numbers names no placement and no time.
    if (!engine::TryParseInt32(idText, id) || !engine::TryParseInt32(secondsText, seconds) || seconds <= 0) continue;
    const std::shared_ptr<MapObjectData>* placement = table.find(id);
    // An id without a placement is passed over and not kept for later, so timers that arrive
    // before the layout have no effect.
    if (placement == nullptr || !*placement) continue;
    (*placement)->state = state;
    (*placement)->timerStart = GameClock::SecondsToMilliseconds(seconds);
  }
}

void PlayerDataLoader::OnBuildingTimers(KeyValueListRequest& reply) {
  ApplyTimers(Instance().ownPlacements, reply, Building::kStateWorking);
  ClearBit(kBuildingTimersBit);
}

void PlayerDataLoader::OnSecondTimers(KeyValueListRequest& reply) {
  ApplyTimers(Instance().ownPlacements, reply, Building::kStateSecondaryWork);
  ClearBit(kSecondTimersBit);
}

void PlayerDataLoader::RequestCollectTimes() {
  // Drops the values and full times along with the start times, since all of them live in the same
  // records. RequestCollectValues leaves the records alone and adds to them.
  collectStates_.clear();
  Track<Load<"PlayerDataLoader.RequestCollectTimes", TimerPairsRequest, &OnCollectTimes>>(kCollectTimesBit,
                                                                                          NoParameters);
}

void PlayerDataLoader::OnCollectTimes(KeyValueListRequest& reply) {
  for (const auto& [idText, secondsText] : reply.entries) {
    int32_t id = 0;
    int64_t seconds = 0;
    if (!engine::TryParseInt32(idText, id) || !engine::TryParseInt64(secondsText, seconds)) continue;
    // A time no clock reaches would overflow the milliseconds.
    if (seconds > kMaxSeconds || seconds < -kMaxSeconds) continue;
    // The record is created when the building has none yet, whichever of the two collect replies
    // comes first. Seconds become milliseconds, so 5 is stored as 5000.
    Instance().GetCollectState(id)->collectStartMs = seconds * 1000;
  }
  ClearBit(kCollectTimesBit);
}

void PlayerDataLoader::RequestCollectValues() {
  Track<Load<"PlayerDataLoader.RequestCollectValues", IdValueListRequest, &OnCollectValues>>(kCollectValuesBit,
                                                                                             NoParameters);
}

// Stores the amounts in the same records as OnCollectTimes. Neither step looks at the placements,
// so the two replies may come before the layout.
void PlayerDataLoader::OnCollectValues(KeyValueListRequest& reply) {
  for (const auto& [idText, valueText] : reply.entries) {
    int32_t id = 0;
    int32_t value = 0;
    if (!engine::TryParseInt32(idText, id) || !engine::TryParseInt32(valueText, value)) continue;
    Instance().GetCollectState(id)->storedValue = value;
  }
  ClearBit(kCollectValuesBit);
}

void PlayerDataLoader::RequestOwnMarks() {
  Track<Load<"PlayerDataLoader.RequestOwnMarks", MarkedIdsRequest, &OnOwnMarks>>(
      kMarksBit, [](MarkedIdsRequest& m) { m.userId = AccountSession::Instance().GetUserId(); });
}

// Sets the pending flag on the listed placements and does not take it off the others. Ids that are
// not in the own table are ignored.
void PlayerDataLoader::OnOwnMarks(MarkedIdsRequest& reply) {
  PlayerDataLoader& loader = Instance();
  for (int32_t id : reply.ids) {
    const std::shared_ptr<MapObjectData>* placement = loader.ownPlacements.find(id);
    if (placement != nullptr && *placement) (*placement)->pending = true;
  }
  ClearBit(kMarksBit);
}

// Gives the building's record and creates an empty one if there is none, so the result is not
// null. The table and the caller share the record, which is why the reply steps can write through
// the returned pointer.
std::shared_ptr<ResourceCollectState> PlayerDataLoader::GetCollectState(int32_t buildingId) {
  if (std::shared_ptr<ResourceCollectState>* found = collectStates_.find(buildingId)) return *found;
  auto state = std::make_shared<ResourceCollectState>();
  state->buildingId = buildingId;
  collectStates_.insert_or_assign(buildingId, state);
  return state;
}

// The latest moment at which a building is full, in milliseconds, or 0 when there are no records
// or none has such a time. The two collect replies do not write fullAtMs themselves.
int64_t PlayerDataLoader::GetLatestFullTime() const {
  int64_t latest = 0;
  for (const auto& [id, state] : collectStates_) latest = std::max(latest, state->fullAtMs);
  return latest;
}

// ---- production and units ----

void PlayerDataLoader::RequestProductionQueues() {
  Track<Load<"PlayerDataLoader.RequestProductionQueues", ProductionQueuesRequest, &OnProductionQueues>>(
      kProductionQueuesBit, NoParameters);
}

// Builds all queues anew from the reply, so a building missing from it loses its queue. A building
// listed without any units still gets an empty one.
void PlayerDataLoader::OnProductionQueues(ProductionQueuesRequest& reply) {
  PlayerDataLoader& loader = Instance();
  loader.productionQueues_.clear();
  // Read once, so that all queues of the reply are measured against the same moment.
  const int64_t now = GameClock::NowMilliseconds();
  for (const ProductionQueueRecord& element : reply.queues) {
    auto queue = std::make_shared<ProductionQueue>();
    for (const auto& [unitId, count] : element.units) {
      // The count travels as a 16-bit number.
      if (count > 0) queue->Enqueue(UnitCountEntry{TroopTypeOf(unitId), static_cast<int16_t>(count)});
    }
    // The server sends how long a queue has been running, not when it began: 90 elapsed seconds
    // put the start 90000 milliseconds before now. The widening to 64 bits comes before the
    // multiplication, which could overflow in 32.
    queue->startTimeMs = now - int64_t{element.elapsedSeconds} * 1000;
    queue->receivedAtMs = now;
    queue->ownerBuildingId = element.buildingId;
    loader.productionQueues_.insert_or_assign(element.buildingId, std::move(queue));
  }
  ClearBit(kProductionQueuesBit);
}

void PlayerDataLoader::RequestUnitCounts() {
  Track<Load<"PlayerDataLoader.RequestUnitCounts", OwnedUnitsRequest, &OnUnitCounts>>(kUnitCountsBit, NoParameters);
}

void PlayerDataLoader::OnUnitCounts(OwnedUnitsRequest& reply) {
  engine::OrderedMap<TroopType, int32_t> counts;
  for (const auto& [unitId, count] : reply.ownedCounts) counts.insert_or_assign(TroopTypeOf(unitId), count);
  UnitStatsModel::Instance().LoadCounts(counts);
  // The army figures at the camps follow the new counts when asked to.
  PlayerDataLoader& loader = Instance();
  // Runs after LoadCounts, so the figures are made from the new numbers. The flag is cleared right
  // after, and later count replies leave the figures alone until RefreshUnits asks again.
  if (loader.refreshSpawnAfterUnits) SpawnManager::Instance().RespawnArmy();
  loader.refreshSpawnAfterUnits = false;
  ClearBit(kUnitCountsBit);
}

void PlayerDataLoader::RequestUnitLevels() {
  Track<Load<"PlayerDataLoader.RequestUnitLevels", UnitLevelsRequest, &OnUnitLevels>>(kUnitLevelsBit, NoParameters);
}

void PlayerDataLoader::OnUnitLevels(UnitLevelsRequest& reply) {
  std::vector<std::pair<TroopType, int32_t>> levels;
  for (const UnitLevelRecord& record : reply.levels) levels.emplace_back(TroopTypeOf(record.unitType), record.level);
  UnitLevelIndex::Instance().LoadLevels(levels);
  ClearBit(kUnitLevelsBit);
}

void PlayerDataLoader::RequestUnitLevelValues() {
  Track<Load<"PlayerDataLoader.RequestUnitLevelValues", UnitLevelLanesRequest, &OnUnitLevelValues>>(kUnitLanesBit,
                                                                                                    NoParameters);
}

void PlayerDataLoader::OnUnitLevelValues(UnitLevelLanesRequest& r) {
  // The reply has three lanes, each with a unit and a start. They are handed over in one call, so
  // the index does not hold a mixture of old and new lanes.
  UnitLevelIndex::Instance().SetLanes(TroopTypeOf(r.lane1Unit), r.lane1Start, TroopTypeOf(r.lane2Unit), r.lane2Start,
                                      TroopTypeOf(r.lane3Unit), r.lane3Start);
  ClearBit(kUnitLanesBit);
}

void PlayerDataLoader::RequestRoster() {
  Track<Load<"PlayerDataLoader.RequestRoster", RosterDataRequest, &OnRoster>>(kRosterBit, NoParameters);
}

void PlayerDataLoader::OnRoster(RosterDataRequest& reply) {
  ProgressRecordManager::Instance().BuildRecords(reply.records);
  ClearBit(kRosterBit);
}

void PlayerDataLoader::RequestRosterList() {
  Track<Load<"PlayerDataLoader.RequestRosterList", CommanderIdListRequest, &OnRosterList>>(kRosterListBit,
                                                                                           NoParameters);
}

void PlayerDataLoader::OnRosterList(CommanderIdListRequest& reply) {
  // Replaces the list as a whole; an empty reply leaves no variant marked as unavailable.
  ProgressRecordManager::Instance().unavailableVariants = reply.ids;
  ClearBit(kRosterListBit);
}

void PlayerDataLoader::RequestItems() {
  Track<Load<"PlayerDataLoader.RequestItems", ItemListRequest, &OnItems>>(kItemsBit, NoParameters);
}

void PlayerDataLoader::OnItems(ItemListRequest& reply) {
  ItemCollectionModel& items = ItemCollectionModel::Instance();
  items.SetOwnedItems(reply.items);
  items.SetEquippedItems(reply.sets);
  ClearBit(kItemsBit);
  // Comes last, so whoever is notified finds both the owned and the equipped items stored and the
  // bit already free.
  ItemCollectionModel::NotifyItemsStored();
}

void PlayerDataLoader::RequestTimedEntries() {
  // Sent with bit 0, so a wait on pendingMask does not include this data set.
  Track<Load<"PlayerDataLoader.RequestTimedEntries", TimedEntryListRequest, &OnTimedEntries>>(0, NoParameters);
}

void PlayerDataLoader::OnTimedEntries(TimedEntryListRequest& reply) {
  TimedEntryRegistry::Instance().Load(reply.entries);
}

void PlayerDataLoader::RequestEntryCounts() {
  Track<Load<"PlayerDataLoader.RequestEntryCounts", EntryCountRequest, &OnEntryCounts>>(kEntryCountsBit,
                                                                                        NoParameters);
}

void PlayerDataLoader::OnEntryCounts(EntryCountRequest& reply) {
  // The reply's entries are copied into the model's own record type, which keeps the model free of
  // the network message. A repeated id would keep its last entry.
  engine::OrderedMap<int32_t, EntryCountModel::ReplyRecord> records;
  for (const auto& [id, entry] : reply.entries) {
    records.insert_or_assign(id, EntryCountModel::ReplyRecord{entry.value, entry.count, entry.text});
  }
  EntryCountModel::Instance().LoadFromReply(records);
  ClearBit(kEntryCountsBit);
}

void PlayerDataLoader::RequestCampaignProgress() {
  Track<Load<"PlayerDataLoader.RequestCampaignProgress", CampaignStageDropsRequest, &OnCampaignProgress, kBatched>>(
      kCampaignBit, [](CampaignStageDropsRequest& m) {
        // Chapter and stage are read while the message is being filled, so they must be set in the
        // model before this request is made.
        const CampaignProgressModel& campaign = CampaignProgressModel::Instance();
        m.locationId = campaign.currentChapter;
        m.missionId = campaign.currentStage;
      });
}

// Nothing is taken from the reply in this step; it only frees the bit for those waiting on it.
void PlayerDataLoader::OnCampaignProgress(CampaignStageDropsRequest&) { ClearBit(kCampaignBit); }

// ---- single values ----

void PlayerDataLoader::RequestWaitTime() {
  Track<Load<"PlayerDataLoader.RequestWaitTime", BaseLockTimeRequest, &OnWaitTime, kBatched>>(kWaitTimeBit,
                                                                                              NoParameters);
}

void PlayerDataLoader::OnWaitTime(BaseLockTimeRequest& reply) {
  Instance().waitSeconds = reply.waitSeconds;
  ClearBit(kWaitTimeBit);
}

void PlayerDataLoader::RequestClanData() {
  Track<Load<"PlayerDataLoader.RequestClanData", ClanInfoRequest, &OnClanData>>(kClanDataBit, [](ClanInfoRequest& m) {
    // A refused reply also carries a remaining time, so the step for it is attached while the
    // message is filled. An accepted reply has its time applied in OnClanData.
    ServerApi::ApplyWhenRefused(m, &ServerApi::ApplyRemainingTimeOf<ClanInfoRequest>);
    m.mode = ClanInfoRequest::kByUser;
    m.second = 2;
    m.userId = AccountSession::Instance().GetUserId();
  });
}

void PlayerDataLoader::OnClanData(ClanInfoRequest& reply) {
  ServerApi::ApplyClanRemainingTime(reply.remainingTime);
  ClanModel::Instance().ApplyOwnClan(reply);
  ClearBit(kClanDataBit);
}

void PlayerDataLoader::RequestServiceStatus() {
  Track<Load<"PlayerDataLoader.RequestServiceStatus", ServiceStatusRequest, &OnServiceStatus>>(kServiceStatusBit,
                                                                                               NoParameters);
}

void PlayerDataLoader::OnServiceStatus(ServiceStatusRequest& reply) {
  TimedGiftModel::StoreStatus(reply);
  ClearBit(kServiceStatusBit);
}

void PlayerDataLoader::RequestFriendBattleValues() {
  Track<Load<"PlayerDataLoader.RequestFriendBattleValues", FriendBattleStatusRequest, &OnFriendBattleValues>>(
      kFriendBattleBit, NoParameters);
}

void PlayerDataLoader::OnFriendBattleValues(FriendBattleStatusRequest& reply) {
  FriendBattleList::Instance().ApplyRecord(reply);
  ClearBit(kFriendBattleBit);
}

void PlayerDataLoader::RequestDailyTimes() {
  Track<Load<"PlayerDataLoader.RequestDailyTimes", EventNoticeRequest, &OnDailyTimes, kBatched>>(kDailyTimesBit,
                                                                                                 NoParameters);
}

void PlayerDataLoader::OnDailyTimes(EventNoticeRequest& reply) {
  DailyTimeModel::Instance().LoadFromReply(reply);
  ClearBit(kDailyTimesBit);
}

void PlayerDataLoader::RequestBattleValues() {
  // Cleared before sending, so the flag tells whether this request has been answered and not an
  // earlier one.
  BattleState::Instance().featureStateReceived = false;
  auto message = Track<Load<"PlayerDataLoader.RequestBattleValues", HomeBattleStateRequest, &OnBattleValues>>(
      kBattleValuesBit, NoParameters);
  // Added on top of the step with which Track frees the bit. After a failure featureStateReceived
  // stays false and ladderReplyDropped is true, which lets a reader tell a lost reply from one
  // still on its way.
  if (message) {
    ServerApi::AddFailureStep(*message, [](ServerRequest&) { BattleState::Instance().ladderReplyDropped = true; });
  }
}

void PlayerDataLoader::OnBattleValues(HomeBattleStateRequest& r) {
  BattleState& battle = BattleState::Instance();
  battle.ApplyFeatureState(r.attemptsLeft, r.bestLevel, r.startLevel, r.extraValue, r.refillTime);
  // Set after the values are applied, so whoever sees the flag finds the new state.
  battle.featureStateReceived = true;
  ClearBit(kBattleValuesBit);
}

void PlayerDataLoader::RequestBonusList() {
  // Returns before anything is sent, so with the switch off no bit is set and nothing waits for
  // the list.
  if (!BuildConfig::BonusListSwitch) return;
  Track<Load<"PlayerDataLoader.RequestBonusList", IdValuePairsRequest, &OnBonusList>>(kBonusListBit, NoParameters);
}

void PlayerDataLoader::OnBonusList(IdValuePairsRequest& reply) {
  BonusItemList& items = BonusItemList::Instance();
  // The reply replaces the list. Without this, a second refresh would add the same items again.
  items.Clear();
  for (const IdValuePair& pair : reply.pairs) {
    BonusItem item(pair.id);
    item.SetValue(pair.value);
    items.Add(std::move(item));
  }
  if (BuildConfig::TestBonusSwitch) {
    // One test item per resource kind, on the listed buildings in turn; a
    // base without any gets none (its count would divide the turn by zero).
    std::vector<int32_t> listed;
    // The test items need buildings of the own base, so they are added only if the layout has been
    // applied before this reply.
    for (const auto& [id, placement] : Instance().ownPlacements) {
      if (!placement) continue;
      const auto row = GameDataRegistry::Instance().GetBuildingTypeRow(placement->typeId);
      if (row && Building::IsListedKind(row->kind)) listed.push_back(id);
    }
    if (!listed.empty()) {
      const size_t n = listed.size();
      const int32_t testItems[] = {kTestBonusItem1, kTestBonusItem2, kTestBonusItem3};
      for (size_t i = 0; i < std::size(testItems); ++i) {
        BonusItem item(testItems[i]);
        // With two listed buildings, 4 and 9, the three items go to 4, 9 and 4 again.
        item.SetValue(listed[i % n]);
        items.Add(std::move(item));
      }
    }
  }
  ClearBit(kBonusListBit);
}

// ---- the timer registry ----

void PlayerDataLoader::RequestTimerSets() {
  int32_t userNumber = 0;
  // The message carries the user id as a number. If the text is not one, neither set is requested
  // and the registry stays as it is.
  if (!engine::TryParseInt32(AccountSession::Instance().GetUserId(), userNumber)) return;
  auto fill = [userNumber](BuildingTimersRequest& m) { m.userNumber = userNumber; };
  // Both calls are sent without Track, so they hold no bit; registry.pending, cleared in
  // ApplyTimerSets, shows whether the timers have arrived.
  Load<"PlayerDataLoader.RequestFirstTimerSet", BuildingTimersRequest, &OnFirstTimerSet>::Send(fill);
  Load<"PlayerDataLoader.RequestSecondTimerSet", ProductionTimersRequest, &OnSecondTimerSet>::Send(fill);
}

void PlayerDataLoader::OnFirstTimerSet(BuildingTimersRequest& reply) {
  PlayerDataLoader& loader = Instance();
  loader.firstTimerSetReply = reply.timers;
  loader.ApplyTimerSets();
}

void PlayerDataLoader::OnSecondTimerSet(BuildingTimersRequest& reply) {
  PlayerDataLoader& loader = Instance();
  loader.secondTimerSetReply = reply.timers;
  loader.ApplyTimerSets();
}

// Rebuilds the registry once both replies are there, whichever comes first. The stored replies are
// kept afterwards, so on a later refresh a single new reply is already applied, together with the
// last one of the other set. Clearing the registry first keeps timers from being added twice.
void PlayerDataLoader::ApplyTimerSets() {
  if (!firstTimerSetReply || !secondTimerSetReply) return;
  TimerRegistry& registry = TimerRegistry::Instance();
  registry.Clear();
  AddTimers(*firstTimerSetReply);
  AddTimers(*secondTimerSetReply);
  registry.pending = false;
}

void PlayerDataLoader::AddTimers(const std::vector<TimerEntry>& timers) {
  for (const TimerEntry& timer : timers) {
    // The registry takes 32-bit end times. A larger one is held at 2147483647 instead of wrapping
    // round to a time in the past.
    TimerRegistry::Instance().Add(BuildingTimer(timer.id, timer.kind, engine::SaturateToInt32(
                                                                          static_cast<double>(timer.endTime))));
  }
}

// ---- keyed lists ----

void PlayerDataLoader::RequestKeyedLists() {
  // With the switch off nothing is sent and no bit is set, so nothing waits for these lists.
  if (!BuildConfig::KeyedListsSwitch) return;
  Track<Load<"PlayerDataLoader.RequestKeyedLists", KeyedListRequest, &OnKeyedLists>>(
      kKeyedListsBit, [](KeyedListRequest& m) { m.userId = AccountSession::Instance().GetUserId(); });
}

void PlayerDataLoader::OnKeyedLists(KeyedListRequest& reply) {
  // With the empty-list switch the reply stands for an empty list; the bit
  // is freed either way so that the start-up does not wait on it for ever.
  if (BuildConfig::EmptyKeyedListSwitch) reply.keyedEntries.clear();
  SceneLink::Get().ApplyKeyedLists(reply);
  ClearBit(kKeyedListsBit);
}

// ---- the target base ----

std::string PlayerDataLoader::TargetId() {
  const PlayerSummary* target = FriendListService::Instance().GetTargetProfile();
  // Without a target profile the id is empty, and the target requests still go out with it. The id
  // is read when a message is filled, so the target has to be chosen before any of them is called.
  return target != nullptr ? target->userId : std::string();
}

// Empties the target table before a new layout is asked for, so the buildings of the previous
// target are not taken for those of the next.
void PlayerDataLoader::ClearTargetLayout() {
  targetPlacements.clear();
  nextTargetPlacementId = 0;
}

void PlayerDataLoader::RequestTargetLayout(bool withMode, int32_t value) {
  ClearTargetLayout();
  // In clan war mode the value is sent even when the caller did not ask for it:
  // RequestTargetBaseForWar passes false and -1, and -1 then travels as the layout value.
  // Otherwise mode and value keep the message's defaults.
  const bool modeSent = withMode || FlowLink::Get().IsClanWarMode();
  Track<Load<"PlayerDataLoader.RequestTargetLayout", BaseLayoutModeRequest, &OnTargetLayout>>(
      kLayoutBit, [&](BaseLayoutModeRequest& m) {
        m.userId = TargetId();
        if (modeSent) {
          m.mode = BaseLayoutModeRequest::kValueMode;
          m.layoutValue = value;
        }
      });
}

// Asks for the layout with another message but shares the layout bit and the reply step with
// RequestTargetLayout, so the rest of the loading is the same for both.
void PlayerDataLoader::RequestTargetLayoutWithValue(int32_t value) {
  ClearTargetLayout();
  Track<Load<"PlayerDataLoader.RequestTargetLayoutWithValue", BaseLayoutByValueRequest, &OnTargetLayout>>(
      kLayoutBit, [&](BaseLayoutByValueRequest& m) {
        m.userId = TargetId();
        m.layoutValue = value;
      });
}

// Fills the target table like OnLayout fills the own one, and also picks out what a battle needs:
// the main building's level and whether there are garrisons. Without a main building in the reply,
// targetMainLevel keeps its former value.
void PlayerDataLoader::OnTargetLayout(BaseLayoutModeRequest& reply) {
  PlayerDataLoader& loader = Instance();
  loader.targetPlacements.clear();
  int32_t largest = 0;
  bool garrisons = false;
  for (const LayoutTextEntry& row : reply.layouts) {
    std::shared_ptr<MapObjectData> placement = ReadLayoutRow(row);
    if (!placement) continue;
    largest = std::max(largest, placement->id);
    // Type 0, which is also what an unreadable type becomes, is dropped without a message to the
    // player. Its id has already been counted for the next free one.
    if (placement->typeId == 0) continue;
    if (placement->typeId == 1) loader.targetMainLevel = placement->level;
    if (placement->typeId == BattleSetup::kGarrisonType) garrisons = true;
    loader.targetPlacements.insert_or_assign(placement->id, std::move(placement));
  }
  loader.nextTargetPlacementId = largest + 1;
  // The setup of the previous target is dropped before the presets are requested. Done afterwards,
  // the reset would fall on the state that SendTargetPresets has just prepared.
  BattleSetup::Instance().Reset();
  // The presets are asked for only when a garrison building was found. The request goes out before
  // the layout bit is cleared below, so whoever sees the layout as done finds the presets already
  // on their way.
  if (garrisons) {
    if (FlowLink::Get().IsClanWarMode()) {
      loader.RequestTargetPresetsForWar();
    } else {
      loader.RequestTargetPresets();
    }
  }
  ClearBit(kLayoutBit);
}

void PlayerDataLoader::RequestTargetBuildingTimers() {
  Track<Load<"PlayerDataLoader.RequestTargetBuildingTimers", LayoutTimerPairsRequest, &OnTargetBuildingTimers>>(
      kBuildingTimersBit, [](LayoutTimerPairsRequest& m) { m.userId = TargetId(); });
}

void PlayerDataLoader::OnTargetBuildingTimers(KeyValueListRequest& reply) {
  // Shares its bit with the own base's timers, as the layout, marks, slot and unit placement sets
  // do. pendingMask therefore does not tell which of the two bases a set belongs to.
  ApplyTimers(Instance().targetPlacements, reply, Building::kStateWorking);
  ClearBit(kBuildingTimersBit);
}

void PlayerDataLoader::RequestTargetUnitPlacements() {
  // Cleared at the request, so the marks of the base visited before are gone even if this reply
  // fails or brings no list.
  UnitPlacementModel::Instance().ClearVisited();
  Track<Load<"PlayerDataLoader.RequestTargetUnitPlacements", UnitPlacementListRequest, &OnTargetUnitPlacements>>(
      kUnitPlacementsBit, [](UnitPlacementListRequest& m) { m.userId = TargetId(); });
}

// The visited base's marks; a reply without a list leaves the cleared list.
void PlayerDataLoader::OnTargetUnitPlacements(UnitPlacementListRequest& reply) {
  if (reply.texts) UnitPlacementModel::Instance().LoadRecords(*reply.texts, false);
  ClearBit(kUnitPlacementsBit);
}

void PlayerDataLoader::RequestTargetCommanderSlots() {
  CommanderSlotModel::Instance().ClearTable(false);
  Track<Load<"PlayerDataLoader.RequestTargetCommanderSlots", CommanderSlotsRequest, &OnTargetCommanderSlots>>(
      kCommanderSlotsBit, [](CommanderSlotsRequest& m) { m.userId = TargetId(); });
}

void PlayerDataLoader::OnTargetCommanderSlots(CommanderSlotsRequest& reply) {
  if (reply.slots) {
    CommanderSlotModel& model = CommanderSlotModel::Instance();
    for (const auto& [slotId, info] : *reply.slots) {
      if (slotId < 0 || info.commanderId < 0 || info.level < 0) continue;
      // The first false picks the target's table, the one cleared when the request was made; the
      // own base's slots are not touched.
      model.Assign(slotId, info.commanderId, info.level, info.variant, false, false,
                   ItemCollectionModel::SumStats(&info.equippedItems));
    }
  }
  ClearBit(kCommanderSlotsBit);
}

// One message serves both variants; they differ in the call's name and in the counter that is
// read. Both write targetSlotValue, so the reply that arrives last decides it. No bit is set for
// either.
void PlayerDataLoader::SendTargetSlotValue(bool second) {
  auto fill = [](SlotCountersRequest& m) { m.userId = TargetId(); };
  if (second) {
    Load<"PlayerDataLoader.RequestTargetSlotValueSecond", SlotCountersRequest, &OnTargetSlotValueSecond>::Send(fill);
  } else {
    Load<"PlayerDataLoader.RequestTargetSlotValue", SlotCountersRequest, &OnTargetSlotValue>::Send(fill);
  }
}

void PlayerDataLoader::OnTargetSlotValue(SlotCountersRequest& reply) { Instance().targetSlotValue = reply.counterA; }
void PlayerDataLoader::OnTargetSlotValueSecond(SlotCountersRequest& reply) {
  Instance().targetSlotValue = reply.counterB;
}

void PlayerDataLoader::RequestTargetSlotValue() { SendTargetSlotValue(false); }
void PlayerDataLoader::RequestTargetSlotValueSecond() { SendTargetSlotValue(true); }

void PlayerDataLoader::RequestTargetProfile() {
  Track<Load<"PlayerDataLoader.RequestTargetProfile", PublicProfilesRequest, &OnTargetProfile>>(
      kTargetProfileBit, [](PublicProfilesRequest& m) { m.userIds = {TargetId()}; });
}

void PlayerDataLoader::OnTargetProfile(PublicProfilesRequest& reply) {
  std::optional<PlayerSummary>& target = FriendListService::Instance().selectedPlayer;
  // An empty reply changes nothing, and the target keeps what was known about it.
  if (!reply.profiles.empty()) {
    const PublicProfile& p = reply.profiles.front();
    // Creates the target when none is selected. Its user id then stays at the default, since the
    // copying below leaves that field out.
    if (!target) target.emplace();
    // Every field but the user id, which names the target.
    target->nickname = p.nickname;
    target->avatar = p.avatarId;
    target->extraText = p.profileText;
    target->listNumber = p.profileValue1;
    target->noteText = p.profileText2;
    target->level = p.playerLevel;
    target->score = p.profileValue2;
    target->extraNumber1 = p.profileValue3;
    target->extraNumber2 = p.profileValue4;
    target->clanId = p.clanId;
    // Membership is derived from the id: 0 or a negative clan id means no clan.
    target->inClan = p.clanId > 0;
    target->clanName = p.clanName;
    target->clanBadge = p.clanBadge;
    target->extraNumber3 = p.experience;
    target->extraNumber4 = p.profileValue5;
  }
  ClearBit(kTargetProfileBit);
}

void PlayerDataLoader::RequestTargetMarks() {
  Track<Load<"PlayerDataLoader.RequestTargetMarks", MarkedIdsRequest, &OnTargetMarks>>(
      kMarksBit, [](MarkedIdsRequest& m) { m.userId = TargetId(); });
}

void PlayerDataLoader::OnTargetMarks(MarkedIdsRequest& reply) {
  PlayerDataLoader& loader = Instance();
  // As for the own base, the flag is only ever added here, and ids without a placement are
  // skipped, so the target's layout must have been applied first.
  for (int32_t id : reply.ids) {
    const std::shared_ptr<MapObjectData>* placement = loader.targetPlacements.find(id);
    if (placement != nullptr && *placement) (*placement)->pending = true;
  }
  ClearBit(kMarksBit);
}

// Marks the battle setup as not loaded until the reply or the failure step sets it again. Kind 0
// is the normal attack and 1 the clan war.
void PlayerDataLoader::SendTargetPresets(int32_t kind) {
  BattleSetup::Instance().loaded = false;
  auto fill = [&](SquadPresetsRequest& m) {
    m.ownerId = TargetId();
    m.kind = kind;
  };
  using Presets = Load<"PlayerDataLoader.RequestTargetPresets", SquadPresetsRequest, &OnTargetPresets, kBatched>;
  using WarPresets =
      Load<"PlayerDataLoader.RequestTargetPresetsForWar", SquadPresetsRequest, &OnTargetPresets, kBatched>;
  // The call's name is a template argument and has to be known at compile time, so the two kinds
  // need two types. Message and reply step are the same for both.
  auto message = kind == 0 ? Presets::Send(fill) : WarPresets::Send(fill);
  // A lost reply must not hold the battle start for ever: the base fights
  // without garrisons then.
  ServerApi::AddFailureStep(*message, [](ServerRequest&) { BattleSetup::Instance().loaded = true; });
}

void PlayerDataLoader::RequestTargetPresets() { SendTargetPresets(0); }
void PlayerDataLoader::RequestTargetPresetsForWar() { SendTargetPresets(1); }

void PlayerDataLoader::OnTargetPresets(SquadPresetsRequest& reply) {
  BattleSetup& setup = BattleSetup::Instance();
  setup.loaded = true;
  // Each preset becomes the composition stored under its own id. Ids missing from the reply get
  // none, and an empty reply still counts as loaded.
  for (const SquadPresetRecord& record : reply.presets) setup.SetComposition(record.presetId, BattleSetup::CompositionOf(record));
}

namespace {
void OnTargetGarrisons(EntryListModeRequest& reply) { CurrentEntryManager::Instance().ApplyViewedEntries(reply); }
}  // namespace

void PlayerDataLoader::SendTargetBonuses(int32_t kind) {
  // The reply's garrisons become CurrentEntryManager's viewed ones.
  auto fill = [&](EntryListModeRequest& m) {
    m.mode = kind;
    m.userId = TargetId();
  };
  using Reply = call::Reply<call::Apply<&OnTargetGarrisons>>;
  using Bonuses = ServerCall<"PlayerDataLoader.RequestTargetBonuses", EntryListModeRequest, kBatched, Reply>;
  using WarBonuses = ServerCall<"PlayerDataLoader.RequestTargetBonusesForWar", EntryListModeRequest, kBatched, Reply>;
  auto message = kind == 0 ? Bonuses::Send(fill) : WarBonuses::Send(fill);
  // A refused reply goes through the same step as an accepted one, so the viewed entries are set
  // from it in both cases.
  ServerApi::ApplyWhenRefused(*message, &OnTargetGarrisons);
}

void PlayerDataLoader::RequestTargetBonuses() { SendTargetBonuses(0); }
void PlayerDataLoader::RequestTargetBonusesForWar() { SendTargetBonuses(1); }

// Goes straight to the inventory model and holds no bit here, so a wait on pendingMask does not
// cover it.
void PlayerDataLoader::RequestTargetInventory() { InventoryCounts::Instance().RequestOpponent(TargetId()); }

void PlayerDataLoader::RequestBattleTarget(const std::string& targetUserId) {
  auto message = Track<Load<"PlayerDataLoader.RequestBattleTarget", OpponentBaseRequest, &OnBattleTarget, kBatched>>(
      kBattleTargetBit, [&](OpponentBaseRequest& m) {
        m.battleId = FlowLink::Get().OpponentBattleId();
        m.opponentUserId = targetUserId;
      });
  // Remembers the message itself as the latest request. OnBattleTarget compares addresses against
  // it, which needs no number in the message to tell an old reply from the current one.
  battleTargetRequest_ = message;
  ServerApi::AddFailureStep(*message, [](ServerRequest& dropped) {
    PlayerDataLoader& loader = Instance();
    // When request A fails after B was sent, the pointer already names B and must stay, or B's
    // reply would be taken for a stale one.
    if (loader.battleTargetRequest_.get() == &dropped) loader.battleTargetRequest_.reset();
  });
}

// Writes what can be taken from each building onto the target's placements. Kinds 1 to 3 go to
// battleValues 0 to 2. The second amount is stored for any kind, so with several records for one
// building the last one decides it. Records for buildings not in the table are dropped, so the
// layout has to be there first.
void PlayerDataLoader::ApplyStockRecords(const std::vector<BuildingStockRecord>& records) {
  PlayerDataLoader& loader = Instance();
  for (const BuildingStockRecord& record : records) {
    const std::shared_ptr<MapObjectData>* placement = loader.targetPlacements.find(record.buildingId);
    if (placement == nullptr || !*placement) continue;
    // The kind text names one of the three stored amounts; any other none.
    const int32_t kind = OpponentBaseRequest::KindOf(record.resourceKind);
    if (kind >= 1 && kind <= 3) (*placement)->battleValues[static_cast<size_t>(kind - 1)] = record.amount;
    (*placement)->battleValue4 = record.secondAmount;
  }
}

void PlayerDataLoader::OnBattleTarget(OpponentBaseRequest& reply) {
  PlayerDataLoader& loader = Instance();
  // Only the reply of the request sent last counts; an older one in flight is stale.
  if (loader.battleTargetRequest_.get() == &reply) {
    // Moving the pointer keeps the reply alive in battleTargetReply and empties
    // battleTargetRequest_ in one step, so the same reply cannot be taken a second time.
    loader.battleTargetReply = std::move(loader.battleTargetRequest_);
    // The base's drops and events, unless the battle is against a marked player.
    if (!FlowLink::Get().IsMarked()) {
      SpawnEntryModel& events = SpawnEntryModel::Instance();
      // The four id lists are the three resources' drops, then premium's.
      const std::pair<PickupType, const std::vector<int32_t>*> idLists[] = {{PickupType::Resource1, &reply.idListA},
                                                                              {PickupType::Resource2, &reply.idListB},
                                                                              {PickupType::Resource3, &reply.idListC},
                                                                              {PickupType::Premium, &reply.idListD}};
      for (const auto& [kind, ids] : idLists) {
        // These drops have nothing but an id, so the three values stay 0; the kind records further
        // down fill them.
        for (int32_t id : *ids) events.Add(kind, id, 0, 0, 0);
      }
      for (const KindRecord& r : reply.kindRecords) {
        events.Add(PickupType::Item, r.kind, r.value1, r.value2, r.value3);
      }
      for (const ValuePair& pair : reply.pairListA) {
        events.Add(PickupType::BuildingBound, pair.first, pair.second, 0, 0);
      }
      for (const ValuePair& pair : reply.pairListB) events.Add(PickupType::Type8, pair.first, pair.second, 0, 0);
      // A base without placements has no building to test the bonus on.
      if (BuildConfig::TestBonusSwitch && !loader.targetPlacements.empty()) {
        // The test event is bound to the first placement in the table, whatever its type.
        events.Add(PickupType::BuildingBound, 1000, loader.targetPlacements.begin()->first, 0, 0);
      }
    }
    ApplyStockRecords(reply.stockRecords);
    FlowLink::Get().KeepBaseExtraValue(reply.baseExtraValue);
  }
  ClearBit(kBattleTargetBit);
}

// ---- groups of target data sets ----

void PlayerDataLoader::RequestTargetBase(bool withMode, int32_t value) {
  RequestTargetLayout(withMode, value);
  RequestTargetBuildingTimers();
  RequestTargetUnitPlacements();
  RequestTargetCommanderSlots();
  if (withMode) {
    RequestTargetSlotValueSecond();
  } else {
    RequestTargetSlotValue();
  }
}

// Leaves out the unit placements and reads the second slot counter. The value -1 is sent only if
// the flow is in clan war mode, as RequestTargetLayout decides.
void PlayerDataLoader::RequestTargetBaseForWar() {
  RequestTargetLayout(false, -1);
  RequestTargetBuildingTimers();
  RequestTargetCommanderSlots();
  RequestTargetSlotValueSecond();
}

// Uses the layout message that takes a value, and like the war variant does not ask for unit
// placements.
void PlayerDataLoader::RequestTargetBaseWithValue(int32_t value) {
  RequestTargetLayoutWithValue(value);
  RequestTargetBuildingTimers();
  RequestTargetCommanderSlots();
  RequestTargetSlotValue();
}

void PlayerDataLoader::RequestTargetBaseWithProfile(bool withMode, int32_t value) {
  RequestTargetBase(withMode, value);
  RequestTargetProfile();
}

// ---- battle preparation ----

void PlayerDataLoader::PrepareStageBattle() {
  PlayerData::RequestData();
  RequestUnitCounts();
  RequestRoster();
  RequestUnitLevels();
  RequestCampaignProgress();
  ServerApi::RequestSquadData(AccountSession::Instance().GetUserId());
}

void PlayerDataLoader::PrepareAttack() { PrepareAttackOn(std::nullopt); }

void PlayerDataLoader::PrepareAttackWithValue(int32_t value) { PrepareAttackOn(value); }

// Renews the player's own data and then loads everything about the target. With a value the layout
// is asked for by that value and the target's unit placements are not requested; without one the
// plain layout is loaded and they are.
void PlayerDataLoader::PrepareAttackOn(std::optional<int32_t> value) {
  PlayerData::RequestData();
  RequestUnitCounts();
  RequestRoster();
  RequestUnitLevels();
  if (value) {
    RequestTargetBaseWithValue(*value);
  } else {
    RequestTargetBase(false, -1);
  }
  // Sent after the layout, since marks are written onto its placements.
  RequestTargetMarks();
  // Taken once, so the battle target and the viewed squads are asked for with the same user id.
  const std::string target = TargetId();
  RequestBattleTarget(target);
  RequestTargetBonuses();
  ServerApi::RequestSquadData(AccountSession::Instance().GetUserId());
  ServerApi::RequestViewedSquadData(target);
  RequestTargetInventory();
}

// The war variant of PrepareAttackOn. It asks for neither the marks nor the battle target, and
// takes bonuses and squads through their war calls.
void PlayerDataLoader::PrepareClanWarAttack() {
  PlayerData::RequestData();
  RequestUnitCounts();
  RequestRoster();
  RequestUnitLevels();
  RequestTargetBaseForWar();
  RequestTargetBonusesForWar();
  ServerApi::RequestSquadData(AccountSession::Instance().GetUserId());
  ServerApi::RequestWarSquads(TargetId());
  RequestTargetInventory();
}

// Asks for neither unit counts nor unit levels, unlike the other preparations.
void PlayerDataLoader::PrepareMode6Battle() {
  PlayerData::RequestData();
  RequestRoster();
  ServerApi::RequestSquadData(AccountSession::Instance().GetUserId());
}

// Needs counts and levels but no squad data, and like mode 6 requests nothing about a target.
void PlayerDataLoader::PrepareMode8Battle() {
  PlayerData::RequestData();
  RequestUnitCounts();
  RequestRoster();
  RequestUnitLevels();
}

// ---- production queues ----

ProductionQueue& PlayerDataLoader::GetProductionQueueById(int32_t buildingId) {
  if (std::shared_ptr<ProductionQueue>* found = productionQueues_.find(buildingId)) return **found;
  auto queue = std::make_shared<ProductionQueue>();
  queue->ownerBuildingId = buildingId;
  productionQueues_.insert_or_assign(buildingId, queue);
  return *queue;
}

ProductionQueue& PlayerDataLoader::GetProductionQueue(const Building& building) {
  return GetProductionQueueById(building.GetDataId());
}

int32_t PlayerDataLoader::GetTotalQueued() const {
  // Added up in 64 bits and limited to the 32-bit range at the end, so a very large sum stays at
  // the maximum instead of turning negative.
  int64_t total = 0;
  for (const auto& [id, queue] : productionQueues_) total += queue->GetUnitCount();
  return engine::SaturateToInt32(static_cast<double>(total));
}

int32_t PlayerDataLoader::GetQueuedArmySpace() const {
  int64_t total = 0;
  for (const auto& [id, queue] : productionQueues_) total += queue->GetArmySpace();
  return engine::SaturateToInt32(static_cast<double>(total));
}

// Plays production forward until the army is full and returns the seconds that takes. Each round
// picks the queue whose next unit is ready soonest, moves the clock on by that time and adds the
// unit's space. With 2 places left and units of space 1 ready in 30 and 50 seconds, the first
// round adds 30, the second the remaining 20, in all 50. A full army or no queues give 0.
int32_t PlayerDataLoader::EstimateSecondsUntilArmyFull() {
  const UnitStatsModel& units = UnitStatsModel::Instance();
  int64_t used = units.GetArmySize();
  const int64_t capacity = units.GetArmyCapacity();
  // The cursors live in the queues and still hold the position of the last estimate, so they start
  // again from the first unit here.
  for (auto& [id, queue] : productionQueues_) queue->simulationCursor = 0;
  int64_t t = GameClock::NowSeconds();
  int64_t total = 0;
  while (used < capacity) {
    ProductionQueue* picked = nullptr;
    int32_t soonest = ProductionQueue::kNoUnit;
    for (auto& [id, queue] : productionQueues_) {
      const int32_t seconds = queue->SecondsUntilUnit(queue->simulationCursor, t);
      // Ties keep the queue met first.
      if (picked == nullptr || seconds < soonest) {
        picked = queue.get();
        soonest = seconds;
      }
    }
    if (picked == nullptr || picked->ownerBuildingId <= 0) break;
    const int32_t index = picked->IndexOfUnit(picked->simulationCursor);
    // Every queue is out of units.
    if (index < 0) break;
    const int32_t space = picked->items[static_cast<size_t>(index)].GetSpace();
    // A unit that no longer fits ends the estimate, even if a smaller one waits in another queue:
    // with 18 of 20 places used and a unit of 5 next, the time gathered so far is returned.
    if (used + space > capacity) break;
    // A unit that is overdue counts as ready now, so the simulated clock does not run backwards.
    const int64_t d = std::max(0, soonest);
    // Moves past the unit just counted. Each round uses up one unit this way, so the loop ends
    // even when units take no space.
    ++picked->simulationCursor;
    t += d;
    used += space;
    total += d;
  }
  return engine::SaturateToInt32(static_cast<double>(total));
}

// Enters the client session.
namespace {
// Registered during static initialisation, when no loader needs to exist yet. ResetToStart goes
// through Instance, which creates one if a reset comes first.
const ClientSession::Part kSessionPart(SessionPart::PlayerDataLoader, &PlayerDataLoader::ResetToStart);
// The services' replies and schedules reach the loader through its steps.
[[maybe_unused]] const bool kPlayLinkGiven =
    (PlayLink::requestKeyedLists = [] { PlayerDataLoader::Instance().RequestKeyedLists(); },
     PlayLink::requestItems = [] { PlayerDataLoader::Instance().RequestItems(); },
     PlayLink::requestTimerSets = [] { PlayerDataLoader::Instance().RequestTimerSets(); },
     PlayLink::latestFullTime = [] { return PlayerDataLoader::Instance().GetLatestFullTime(); },
     PlayLink::secondsUntilArmyFull = [] { return PlayerDataLoader::Instance().EstimateSecondsUntilArmyFull(); }, true);
}  // namespace

}  // namespace game
