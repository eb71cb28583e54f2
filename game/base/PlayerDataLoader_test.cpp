// The player data loader: the layout rows, the timer registry rebuilt from
// the two timer sets, the default layouts, and the start-up against the
// fake server (every data set asked for, the mask falling to 0, a dropped set
// freeing its bit, and the main scene laying out the loaded base).

#include "engine/runtime/WallClock.h"
#include "game/base/PlayerDataLoader.h"
#include "game/models/UnitPlacementModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <tuple>
#include <vector>

#include "game/api/ApiTestFixture_test.h"
#include "game/base/BattleSetup.h"
#include "game/base/PlayerProfile.h"
#include "game/base/ProductionQueue.h"
#include "game/base/TimerRegistry.h"
#include "game/models/BattleState.h"
#include "game/core/BuildConfig.h"
#include "game/core/GameClock.h"
#include "game/flow/GameFlowController.h"
#include "game/json/JsonCodec.h"
#include "game/models/FriendListService.h"
#include "game/models/KeyedListRegistry.h"
#include "game/models/SpawnEntryModel.h"
#include "game/models/UnitStatsModel.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CatalogueKeys.h"
#include "game/net/keys/ClanKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/keys/SquadKeys.h"
#include "game/net/messages/base/BaseLayoutModeRequest.h"
#include "game/net/messages/base/BaseLayoutRequest.h"
#include "game/net/messages/base/BuildingTimersRequest.h"
#include "game/net/messages/clan/ClanInfoRequest.h"
#include "game/net/messages/home_battle/HomeBattleStateRequest.h"
#include "game/net/messages/exchange/InventoryCountsRequest.h"
#include "game/net/messages/items/KeyedListRequest.h"
#include "game/net/messages/base/MarkedIdsRequest.h"
#include "game/net/messages/battles/OpponentBaseRequest.h"
#include "game/net/messages/production/OwnedUnitsRequest.h"
#include "game/net/messages/production/ProductionQueuesRequest.h"
#include "game/net/messages/service/ServiceStatusRequest.h"
#include "game/net/messages/base/SquadPresetsRequest.h"
#include "game/models/BaseGrid.h"
#include "game/scene/MainSceneController.h"
#include "game/models/SceneFlags.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/models/SceneRefs.h"
#include "game/net/ProtocolKeys.h"

namespace game {
namespace {

using testing::ApiTest;

// Most tests here build a reply by hand and pass it straight to the loader's static reply
// operations, so row handling is checked without the transport; the others script the fake server.
// Both work on shared singletons, which is why the records are emptied before and after a test.
class LoaderTest : public ApiTest {
 protected:
  // The base fixture comes up first and the records are emptied on top of it. TearDown runs the
  // other way round, so that ResetRecords still has a session to work with. The loader is not
  // among the records reset here, though tests compare its whole mask and so need it to start at
  // 0.
  void SetUp() override {
    ApiTest::SetUp();
    ResetRecords();
  }
  void TearDown() override {
    ResetRecords();
    ApiTest::TearDown();  // the session's parts with it
  }
  static void ResetRecords() {
    PlayerProfile::Instance().Reset();
    KeyedListRegistry::Instance().Clear();
    MainSceneController::ResetSceneFlags();
    BattleState::Instance().Reset();
  }
  // A row holds five texts: placement id, type, level, x and y. The numbers stay text because
  // reading them, and turning down what does not read, is part of what is tested. A call replaces
  // the own placements of the call before it.
  static void ApplyLayout(const std::vector<std::array<std::string, 5>>& rows) {
    BaseLayoutRequest reply(nullptr);
    for (const auto& row : rows) reply.entries.push_back({row});
    PlayerDataLoader::OnLayout(reply);
  }
  // Flattens a placement table to (id, type, level, x, y) in the table's own order. Comparing the
  // result therefore checks the order of the placements as well as their content.
  static std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t>> Placements(
      const engine::OrderedMap<int32_t, std::shared_ptr<MapObjectData>>& table) {
    std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t>> out;
    for (const auto& [id, p] : table) out.emplace_back(id, p->typeId, p->level, p->cell.x, p->cell.y);
    return out;
  }
};

// The next id is the largest id of the reply plus one, and rows that are not stored count too: ids
// 4 and 12 give 13 although 12 has type 0 and is left out. Without rows it is 1. A type that does
// not read as a number is treated like type 0, so row 3 gives 4 and an empty table.
TEST_F(LoaderTest, LayoutRowsGiveTheNextIdAndTheirObjectClass) {
  const struct {
    const char* name;
    std::vector<std::array<std::string, 5>> rows;
    int32_t nextId;
    std::vector<int32_t> stored;
  } cases[] = {
      {"largest plus one", {{"5", "1", "1", "3", "4"}, {"9", "2", "1", "8", "4"}, {"2", "3", "1", "12", "4"}}, 10, {5, 9, 2}},
      {"empty", {}, 1, {}},
      {"a row without a type still counts", {{"4", "2", "1", "3", "4"}, {"12", "0", "1", "6", "4"}}, 13, {4}},
      {"a type that is no number", {{"3", "x", "1", "3", "4"}}, 4, {}},
  };
  PlayerDataLoader& loader = PlayerDataLoader::Instance();
  for (const auto& c : cases) {
    // The cases run on one loader without a reset between them, so they also show that a reply
    // replaces the table: the empty case comes after three stored rows and must leave none.
    ApplyLayout(c.rows);
    EXPECT_EQ(loader.nextOwnPlacementId, c.nextId) << c.name;
    std::vector<int32_t> stored;
    // The table is walked in insertion order, not by key, so ids sent as 5, 9, 2 are expected back
    // in just that order.
    for (const auto& [id, p] : loader.ownPlacements) stored.push_back(id);
    EXPECT_EQ(stored, c.stored) << c.name;
  }

  // The values sit at the edges of a type range: 100 and 114 still give object class 2, while 99
  // and 115, one step outside, give class 1. 103 is a value from within the range.
  const std::pair<int32_t, int32_t> classes[] = {{99, 1}, {100, 2}, {103, 2}, {114, 2}, {115, 1}};
  for (const auto& [type, objectClass] : classes) {
    ApplyLayout({{"1", std::to_string(type), "1", "3", "4"}});
    // find gives a pointer to the stored shared_ptr, null for a key that is absent. The first
    // dereference yields the shared_ptr and the arrow then reaches the placement.
    EXPECT_EQ((*loader.ownPlacements.find(1))->objectClass, objectClass) << type;
    EXPECT_EQ((*loader.ownPlacements.find(1))->state, Building::kStateIdle);
  }
}

TEST_F(LoaderTest, TheTimerRegistryIsRebuiltOnlyOnceBothTimerSetsAreIn) {
  TimerRegistry& registry = TimerRegistry::Instance();
  // This timer stands for old registry content. It has to outlive the first reply, which shows
  // that half a pair changes nothing, and has to be gone after the second.
  registry.Add(BuildingTimer(1, 2, 3));
  registry.pending = true;
  BuildingTimersRequest first(nullptr);
  // A timer is given as building id, start and duration, and its end is the sum of the last two:
  // {9, 300, 70} ends at 370.
  first.timers = {{7, 100, 50}};
  BuildingTimersRequest second(nullptr);
  second.timers = {{8, 200, 60}, {9, 300, 70}};

  PlayerDataLoader::OnFirstTimerSet(first);
  ASSERT_EQ(registry.timers.size(), 1u) << "only one set in";
  EXPECT_TRUE(registry.pending);
  PlayerDataLoader::OnSecondTimerSet(second);
  // One timer of the first set and two of the second make 3, so the old timer of building 1 has
  // been dropped. The first set's timers come before the second's, which puts building 7 at index
  // 0 and building 9 at index 2.
  ASSERT_EQ(registry.timers.size(), 3u);
  EXPECT_EQ(registry.timers[0].GetBuildingId(), 7);
  EXPECT_EQ(registry.timers[2].GetEnd(), 370);
  EXPECT_FALSE(registry.pending);
  // A later reply of either kind rebuilds from the newest pair.
  first.timers = {};
  // An empty set still counts as received, which an empty vector alone could not tell from no
  // reply yet; the optional members keep the two apart. The rebuild joins 0 new timers with the 2
  // kept from the second reply, and building 7 is gone.
  PlayerDataLoader::OnFirstTimerSet(first);
  EXPECT_EQ(registry.timers.size(), 2u);
}

TEST_F(LoaderTest, MarksReachOnlyPlacedObjectsAndQueuesAreRebuiltFromTheirElapsedTime) {
  PlayerDataLoader& loader = PlayerDataLoader::Instance();
  ApplyLayout({{"3", "1", "2", "5", "5"}, {"4", "2", "1", "9", "9"}});
  MarkedIdsRequest marks(nullptr);
  marks.ids = {4, 8};
  // The reply operation is called directly, so no request has set the bit. It is set by hand to
  // show that the operation clears it.
  loader.pendingMask = PlayerDataLoader::kMarksBit;
  PlayerDataLoader::OnOwnMarks(marks);
  EXPECT_FALSE((*loader.ownPlacements.find(3))->pending);
  EXPECT_TRUE((*loader.ownPlacements.find(4))->pending);
  EXPECT_EQ(loader.ownPlacements.find(8), nullptr) << "an id that is not placed is ignored";
  EXPECT_EQ(loader.GetPendingMask(), 0);

  // A queue the coming reply does not mention. Its single unit would raise the total at the end
  // from 6 to 7 if the reply merged into the old queues instead of replacing them.
  loader.GetProductionQueueById(99).Enqueue({TroopType{1}, 1});
  ProductionQueuesRequest queues(nullptr);
  // The record names building 5, 30 elapsed seconds and the units still queued. The units go in as
  // types 2, 3, 1, out of numeric order, so that sorting them would show, and type 3 has a count
  // of 0, which must not become a queue item.
  ProductionQueueRecord kept{5, 30, {}};
  kept.units.insert_or_assign(2, 4);
  kept.units.insert_or_assign(3, 0);
  kept.units.insert_or_assign(1, 2);
  ProductionQueueRecord emptied{6, 10, {}};
  emptied.units.insert_or_assign(2, 0);
  queues.queues = {kept, emptied};
  // The times are compared to the millisecond: the clock stands still.
  engine::WallClock::SetFixedUtcMillis(engine::WallClock::UtcNowMillis());
  PlayerDataLoader::OnProductionQueues(queues);
  const int64_t now = GameClock::NowMilliseconds();
  const ProductionQueue& first = loader.GetProductionQueueById(5);
  EXPECT_EQ(first.GetItems(), (std::vector<UnitCountEntry>{{TroopType{2}, 4}, {TroopType{1}, 2}})) << "counts of 0 left out, order kept";
  // The server sends elapsed seconds, while the queue keeps a start time on the game clock. The
  // start is therefore dated back by 30 * 1000 ms, and receivedAtMs holds the moment of the reply
  // itself.
  EXPECT_EQ(first.startTimeMs, now - 30000);
  EXPECT_EQ(first.receivedAtMs, now);
  EXPECT_FALSE(first.held);
  // A record whose counts are all 0 still yields a queue with its own start time. Since
  // GetProductionQueueById creates a queue that is absent, finding one proves nothing here; the
  // start dated back by 10000 ms shows that it came from the reply.
  const ProductionQueue& second = loader.GetProductionQueueById(6);
  EXPECT_TRUE(second.GetItems().empty());
  EXPECT_EQ(second.startTimeMs, now - 10000);
  EXPECT_EQ(second.ownerBuildingId, 6);
  // The total is 4 units of type 2 plus 2 of type 1, both in the queue of building 5.
  EXPECT_EQ(loader.GetTotalQueued(), 6) << "the queue of 99 went with the reply";
}

TEST_F(LoaderTest, TheDefaultLayoutsHoldTheirPlacementsInOrder) {
  PlayerDataLoader& loader = PlayerDataLoader::Instance();
  loader.BuildDefaultLayouts();
  std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t>> own;
  int32_t id = 0;
  // Levels 1 to 5 stand in pairs at x 32 and 37, with y growing by 5 per level: level 1 gives y =
  // 2 and level 5 gives y = 22. These are ids 1 to 10.
  for (int32_t level = 1; level <= 5; ++level) {
    own.emplace_back(++id, 10, level, 32, 5 * level - 3);
    own.emplace_back(++id, 10, level, 37, 5 * level - 3);
  }
  // The second run turns the corner: the pairs now differ in y, 32 and 37, and x falls by 5 per
  // level, from 22 at level 6 to 2 at level 10. These are ids 11 to 20.
  for (int32_t level = 6; level <= 10; ++level) {
    own.emplace_back(++id, 10, level, 52 - 5 * level, 32);
    own.emplace_back(++id, 10, level, 52 - 5 * level, 37);
  }
  // The last five placements follow no pattern and are listed as type, level, x and y. They take
  // ids 21 to 25, which makes 26 the next free id.
  for (auto [type, level, x, y] : {std::tuple{1, 5, 6, 8}, {2, 2, 30, 30}, {3, 2, 12, 18}, {4, 3, 23, 16}, {4, 3, 19, 5}}) {
    own.emplace_back(++id, type, level, x, y);
  }
  EXPECT_EQ(Placements(loader.ownPlacements), own);
  EXPECT_EQ(loader.nextOwnPlacementId, 26);

  std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t>> target = {
      {1, 10, 1, 16, 18}, {2, 10, 4, 25, 23}, {3, 10, 7, 8, 22}, {4, 10, 10, 28, 8}, {5, 4, 1, 6, 8},
      {6, 4, 2, 7, 32},   {7, 4, 3, 37, 32}};
  const std::pair<int32_t, int32_t> walls[] = {{15, 27}, {19, 27}, {23, 31}, {27, 33}, {31, 27},
                                               {15, 15}, {19, 15}, {23, 11}, {27, 15}, {31, 15}};
  // Counting resumes at the last id written out above, so the cells in walls take ids 8 to 17, all
  // with type 15 and level 1.
  id = 7;
  for (const auto& [x, y] : walls) target.emplace_back(++id, 15, 1, x, y);
  EXPECT_EQ(Placements(loader.targetPlacements), target);
  for (const auto& [key, p] : loader.targetPlacements) EXPECT_EQ(p->objectClass, MapObjectData::kClassBuilding);

  // After a layout reply the defaults leave both tables alone.
  ApplyLayout({{"3", "1", "2", "5", "5"}});
  // The target table is emptied by hand so that a second fill would be noticed. The loaded own
  // layout alone holds back both default layouts, even with no target placement present.
  loader.targetPlacements.clear();
  loader.BuildDefaultLayouts();
  EXPECT_EQ(loader.ownPlacements.size(), 1u);
  EXPECT_TRUE(loader.targetPlacements.empty());
}

TEST_F(LoaderTest, StartUpAsksForEveryDataSetAndTheMaskFallsToZero) {
  // Over the transport a layout row is one text with its five values parted by bars. Row 4 has a
  // type of the 100 range, so the start-up also carries a placement of the other object class, and
  // the largest id, 4, makes 5 the next one.
  ScriptReply(BaseLayoutRequest::kCommand, JsonCodec::Deserialize(R"(["1|1|3|6|8","2|5|1|20|20","4|103|1|30|30"])"));
  // Every other data set answers an empty list; the object replies get the
  // least they need.
  server_->SetDefaultReply(
      [](const FakeGameServer::Command&) { return FakeGameServer::Element(0, JsonCodec::Deserialize("[]")); });
  ScriptReply(OwnedUnitsRequest::kCommand, JsonCodec::Deserialize(R"([{"3":"7"}])"));
  ScriptReply(ClanInfoRequest::kCommand, JsonObject{{std::string(ProtocolKeys::kClanId), "0"}});
  ScriptReply(ServiceStatusRequest::kCommand, JsonObject{});
  ScriptReply(InventoryCountsRequest::kCommand, JsonObject{});
  // The four numbers differ from one another so that values stored in the wrong field would show
  // in the BattleState comparison at the end.
  ScriptReply(HomeBattleStateRequest::kCommand,
              JsonObject{{std::string(ProtocolKeys::kAttemptsLeft), "1"}, {std::string(ProtocolKeys::kBestLevel), "2"},
                         {std::string(ProtocolKeys::kStartLevel), "3"}, {std::string(ProtocolKeys::kRefillTime), "4"}});
  ScriptReply(360003, JsonCodec::Deserialize(R"({"preset_a":"0","preset_b":"0"})"));
  ScriptReply(410017, JsonObject{{"status", "0"}});
  ScriptReply(360015, JsonCodec::Deserialize(R"({"count":0,"boost_table1":{},"boost_table2":{}})"));
  ScriptReply(180022, JsonObject{});
  ScriptReply(410014, JsonObject{});
  AccountSession::Instance().SetUserId("1234");  // the timer sets need a numeric id
  PlayerDataLoader& loader = PlayerDataLoader::Instance();
  loader.RequestAll();
  EXPECT_NE(loader.GetPendingMask(), 0);
  // The check is made before any reply can clear a bit. Bits 25 and 26 are set only while their
  // BuildConfig switches are on, so the list counts on both. Sets that belong to a target player,
  // such as bits 14 and 19, are not part of the list.
  for (int32_t bit : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 15, 16, 18, 20, 21, 22, 23, 24, 25, 26, 28}) {
    EXPECT_NE(loader.GetPendingMask() & (1 << bit), 0) << "bit " << bit;
  }
  Advance(0.6f);
  ASSERT_TRUE(PumpUntil([&] { return loader.GetPendingMask() == 0; }));
  // A mask of 0 does not show that everything was answered: a dropped message clears its bit too,
  // and 200001 and the timer sets 140036 and 150007 have no bit at all. The flush covers these
  // before the server's record is read.
  ASSERT_TRUE(Flush()) << "no set was refused";
  for (int32_t command : {370004, 140001, 140037, 140023, 140027, 140002, 140003, 140004, 140016, 140021, 150002,
                          150003, 160001, 160005, 180001, 200003, 200001, 190001, 220011, 240001, 210014, 270001,
                          280002, 140036, 150007, 340001, 360003, 410017, 250009, 360015, 180022, 410014}) {
    EXPECT_FALSE(server_->CommandsOf(command).empty()) << command;
  }
  EXPECT_EQ(Placements(loader.ownPlacements),
            (std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t>>{
                {1, 1, 3, 6, 8}, {2, 5, 1, 20, 20}, {4, 103, 1, 30, 30}}));
  EXPECT_EQ(loader.nextOwnPlacementId, 5);
  ASSERT_NE(UnitStatsModel::Instance().FindEntry(TroopType{3}), nullptr);
  // The scripted reply pairs a unit type with its count, both as text, so {"3":"7"} has to arrive
  // as 7 units of type 3.
  EXPECT_EQ(UnitStatsModel::Instance().FindEntry(TroopType{3})->count, 7);
  const BattleState& battle = BattleState::Instance();
  EXPECT_TRUE(battle.featureStateReceived);
  // Attempts left, best level, start level and refill time land in entries, bestStage,
  // checkpointStage and entryRegenStart, in that order. The reply does not carry featureValue,
  // which is expected as 0.
  EXPECT_EQ((std::array<int64_t, 5>{battle.entries, battle.bestStage, battle.checkpointStage, battle.featureValue,
                                    battle.entryRegenStart}),
            (std::array<int64_t, 5>{1, 2, 3, 0, 4}));
}

TEST_F(LoaderTest, ADroppedDataSetFreesItsBit) {
  // The third argument gives the reply the result code 5 in place of success, on which the client
  // drops the message and shows its error box.
  ScriptReply(OwnedUnitsRequest::kCommand, JsonData(), 5);
  PlayerDataLoader& loader = PlayerDataLoader::Instance();
  loader.RequestUnitCounts();
  loader.RequestUnitLevels();
  // Two requests are sent so that the mask is seen to gather bits. After the drop only the bit of
  // the refused set is looked at, since the other set has an exchange of its own.
  EXPECT_EQ(loader.GetPendingMask(), PlayerDataLoader::kUnitCountsBit | PlayerDataLoader::kUnitLevelsBit);
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_EQ(loader.GetPendingMask() & PlayerDataLoader::kUnitCountsBit, 0);
  EXPECT_EQ(UnitStatsModel::Instance().FindEntry(TroopType{3}), nullptr);
}

TEST_F(LoaderTest, TheKeyedListReplyFreesItsBitAlsoWhenTakenAsEmpty) {
  ScriptReply(KeyedListRequest::kCommand, JsonCodec::Deserialize("[]"));
  // Both settings of the switch are run because the bit has to be cleared on either path through
  // the reply operation. The exact comparison of the mask in the second pass also needs the first
  // pass to have left it at 0.
  for (bool empty : {false, true}) {
    BuildConfig::EmptyKeyedListSwitch = empty;
    PlayerDataLoader& loader = PlayerDataLoader::Instance();
    loader.RequestKeyedLists();
    EXPECT_EQ(loader.GetPendingMask(), PlayerDataLoader::kKeyedListsBit);
    Exchange();
    EXPECT_EQ(loader.GetPendingMask(), 0) << empty;
  }
}

TEST_F(LoaderTest, ReturningHomeAsksForTheDataAndLaysOutOneBuildingPerPlacement) {
  ScriptReply(BaseLayoutRequest::kCommand, JsonCodec::Deserialize(R"(["1|1|3|6|8","2|5|1|20|20","4|103|1|30|30"])"));
  MainSceneController& scene = *SceneRefs::sceneController;
  SceneFlags::baseView = true;
  SceneFlags::visitView = true;  // a visited base
  scene.BeginReturnHome();
  Advance(1.25f);
  // The scene has begun to return but still waits for the data sets. Only the pumping that follows
  // lets the replies in and the setup finish.
  EXPECT_TRUE(scene.setupPending);
  ASSERT_TRUE(PumpUntil([&] { return !scene.setupPending; }));
  EXPECT_EQ(server_->CommandsOf(BaseLayoutRequest::kCommand).size(), 1u) << "the data sets were asked for";
  EXPECT_EQ(PlayerDataLoader::Instance().GetPendingMask(), 0);
  std::set<int32_t> ids;
  // The list can hold empty entries, which are passed over. The ids go into a set, so the order in
  // which the buildings were created does not matter.
  for (const auto& building : BaseView::Instance().GetBuildings()) {
    if (building) ids.insert(building->GetDataId());
  }
  EXPECT_EQ(ids, (std::set<int32_t>{1, 2, 4}));
  // Addresses are compared, not contents: the grid works directly on the loader's own table, so a
  // change there is what the grid sees. It also shows that the grid no longer points at the
  // visited base's table.
  EXPECT_EQ(BaseGrid::Instance().placements, &PlayerDataLoader::Instance().ownPlacements);
}

// ---- the target base ----

class TargetLoaderTest : public LoaderTest {
 protected:
  // The target requests take their player id from FriendListService, which gives an empty id when
  // no player is selected. The selected player is therefore set before a test sends anything, and
  // "target-9" is the id later looked for in the parameters.
  void SetUp() override {
    LoaderTest::SetUp();
    PlayerSummary target;
    target.nickname = "them";
    target.userId = "target-9";
    FriendListService::Instance().selectedPlayer = target;
    // Every data set answers the least it reads: an empty list, or an empty
    // object for the object replies.
    server_->SetDefaultReply([](const FakeGameServer::Command& c) {
      switch (c.command) {
        case 130001: case 360003: case 370005: case 320011: case 140021: case 170003:
          return FakeGameServer::Element(0, JsonObject{});
        case 220017: {
          namespace K = ProtocolKeys;
          JsonObject squad{{std::string(K::kUserIdText), "u"},
                           {std::string(K::kMembers), JsonList{}},
                           {std::string(K::kSquadEntries), JsonList{}}};
          // The remaining squad values are filled in from the key list itself, so the reply stays
          // complete when a key is added to that list.
          for (std::string_view key : K::kSquadValues) squad.insert_or_assign(std::string(key), "0");
          return FakeGameServer::Element(0, JsonData(std::move(squad)));
        }
        case 210003:
          return FakeGameServer::Element(
              0, JsonCodec::Deserialize(R"({"kind_records":[],"ids_a":[],"ids_b":[],"ids_c":[],"ids_d":[]})"));
        default:
          return FakeGameServer::Element(0, JsonCodec::Deserialize("[]"));
      }
    });
  }
  // The reference points into the command passed in, so that command has to outlive its use.
  static const JsonObject& ParamsOf(const FakeGameServer::Command& c) { return c.params.Get<JsonObject>(); }
  static int64_t IntParam(const FakeGameServer::Command& c, std::string_view key) {
    return ParamsOf(c).at(std::string(key)).Get<int64_t>();
  }
  static std::string TextParam(const FakeGameServer::Command& c, std::string_view key) {
    return ParamsOf(c).at(std::string(key)).Get<std::string>();
  }
  // Every command received, in the order the client queued them.
  std::vector<FakeGameServer::Command> Received() const {
    std::vector<FakeGameServer::Command> all;
    for (const auto& batch : server_->batches()) all.insert(all.end(), batch.commands.begin(), batch.commands.end());
    // Commands are gathered batch by batch, but tests think in the order of queueing, so they are
    // sorted by sequence number. The stable sort keeps the order of arrival for equal numbers.
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.sequence < b.sequence; });
    return all;
  }
  // Starts a case: later calls see only the commands received after it.
  void Mark() { mark_ = Received().size(); }
  // Command 0 stands for no filter and gives all commands since the mark.
  std::vector<FakeGameServer::Command> Since(int32_t command = 0) const {
    std::vector<FakeGameServer::Command> all = Received();
    std::vector<FakeGameServer::Command> out;
    for (size_t i = mark_; i < all.size(); ++i) {
      if (command == 0 || all[i].command == command) out.push_back(all[i]);
    }
    return out;
  }
  std::vector<int32_t> QueuedOrder() const {
    std::vector<int32_t> order;
    for (const auto& c : Since()) order.push_back(c.command);
    return order;
  }
  size_t mark_ = 0;
};

TEST_F(TargetLoaderTest, ATargetLayoutStoresItsRowsAndAsksForGarrisonsByGameMode) {
  const struct {
    const char* name;
    GameMode mode;
    bool garrison;
    int32_t presetsSent;  // -1: none, else the kind sent
  } cases[] = {
      {"clan war", GameMode::ClanWar, true, 1},
      {"attack", GameMode::Attack, true, 0},
      {"no garrison", GameMode::Attack, false, -1},
  };
  PlayerDataLoader& loader = PlayerDataLoader::Instance();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Mark();
    GameFlowController::Instance().SetModeForTesting(c.mode);
    // A leftover id in the battle setup, there to show that a target layout resets the setup
    // before the new base is put in.
    BattleSetup::Instance().queuedBuildingIds = {99};
    BaseLayoutModeRequest reply(nullptr);
    // Each row tests one rule: the type-1 row gives targetMainLevel its level 6; the type-0 row is
    // not stored, yet its id 9 makes 10 the next id; the negative type is stored; and the row
    // whose id does not read is passed over whole.
    reply.layouts = {{{"4", "1", "6", "3", "3"}},
                     {{"9", "0", "1", "8", "8"}},
                     {{"7", "-3", "1", "12", "4"}},
                     {{"x", "5", "1", "1", "1"}}};
    // Type 19 is what makes the layout reply ask for the garrisons, so leaving this row out is the
    // whole difference in the third case.
    if (c.garrison) reply.layouts.push_back({{"5", "19", "2", "20", "20"}});
    loader.pendingMask = PlayerDataLoader::kLayoutBit;
    PlayerDataLoader::OnTargetLayout(reply);

    std::vector<int32_t> stored;
    for (const auto& [id, p] : loader.targetPlacements) stored.push_back(id);
    const std::vector<int32_t> expected = c.garrison ? std::vector<int32_t>{4, 7, 5} : std::vector<int32_t>{4, 7};
    EXPECT_EQ(stored, expected)
        << "type 0 left out, a negative type kept";
    EXPECT_EQ((*loader.targetPlacements.find(7))->typeId, -3);
    EXPECT_EQ(loader.nextTargetPlacementId, 10) << "the type-0 row still counts";
    EXPECT_EQ(loader.targetMainLevel, 6);
    EXPECT_EQ(loader.GetPendingMask(), 0);
    EXPECT_TRUE(BattleSetup::Instance().queuedBuildingIds.empty()) << "the battle setup was reset";
    // Sending the garrison request clears the loaded flag and its reply sets it again. Without a
    // type-19 row nothing is sent, and the flag is already true at this point.
    EXPECT_EQ(BattleSetup::Instance().loaded, c.presetsSent < 0) << "the battle waits on the garrisons";
    Exchange();
    const auto presets = Since(SquadPresetsRequest::kCommand);
    ASSERT_EQ(presets.size(), c.presetsSent < 0 ? 0u : 1u);
    if (c.presetsSent >= 0) {
      EXPECT_EQ(IntParam(presets[0], ProtocolKeys::kKind), c.presetsSent);
      EXPECT_EQ(TextParam(presets[0], ProtocolKeys::kOwnerId), "target-9");
    }
    EXPECT_TRUE(BattleSetup::Instance().loaded) << "the reply (or no request) lets the battle start";
  }
}

// The battle start waits on the loaded flag, which has no bit in the pending mask. A drop
// therefore has to set the flag itself, or the start would wait for a reply that never comes; the
// battle then goes on without compositions.
TEST_F(TargetLoaderTest, ADroppedGarrisonRequestDoesNotHoldTheBattleStart) {
  ScriptReply(SquadPresetsRequest::kCommand, JsonData(), 5);
  PlayerDataLoader::Instance().RequestTargetPresets();
  EXPECT_FALSE(BattleSetup::Instance().loaded);
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_TRUE(BattleSetup::Instance().loaded);
  EXPECT_TRUE(BattleSetup::Instance().compositions.empty());
}

TEST_F(TargetLoaderTest, TheTargetBaseLoadsThroughTheTransport) {
  ScriptReply(BaseLayoutModeRequest::kCommand,
              JsonCodec::Deserialize(R"(["1|1|4|6|8","2|19|3|20|20","3|5|1|30|30"])"));
  // Each pair is a placement id and its seconds. Placement 2 gets 30 seconds, kept as 30000 ms,
  // placement 3 gets 0 and so no timer, and 8 names no placement and is ignored. The marks below
  // use 8 in the same way.
  ScriptReply(140014, JsonCodec::Deserialize(R"([{"2":"30"},{"3":"0"},{"8":"40"}])"));
  // The visited base's placed units.
  ScriptReply(140023, JsonCodec::Deserialize(R"(["3|1|4|4"])"));
  ScriptReply(140021, JsonObject{{std::string(ProtocolKeys::kIdList), JsonList{"3", "8"}}});
  // The two counters differ so that targetSlotValue tells which was taken: 22 when the base is
  // requested with the mode flag, 11 otherwise. Clan war gets 11 as well, because there the game
  // mode, not the flag, puts the mode into the layout request.
  ScriptReply(360003, JsonObject{{std::string(ProtocolKeys::kSlotPresetA), "11"},
                                 {std::string(ProtocolKeys::kSlotPresetB), "22"}});
  ScriptReply(SquadPresetsRequest::kCommand,
              JsonCodec::Deserialize(R"([{"preset_id":2,"units":[{"unit_id":4,"unit_count":3},)"
                                     R"({"unit_id":2,"unit_count":0}]}])"));
  const struct {
    const char* name;
    GameMode mode;
    bool withMode;
    int32_t value;
    bool modeSent;
    int32_t slotValue;
    int64_t presetKind;
  } cases[] = {
      {"visited with a mode", GameMode::Attack, true, 7, true, 22, 0},
      {"attack", GameMode::Attack, false, -1, false, 11, 0},
      {"clan war sends the mode anyway", GameMode::ClanWar, false, -1, true, 11, 1},
  };
  PlayerDataLoader& loader = PlayerDataLoader::Instance();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Mark();
    GameFlowController::Instance().SetModeForTesting(c.mode);
    loader.RequestTargetBase(c.withMode, c.value);
    // The marks are not part of the target base group and need a request of their own. The slot
    // value is part of it but has no bit, which is why the expected mask has five bits for six
    // requests.
    loader.RequestTargetMarks();
    EXPECT_EQ(loader.GetPendingMask(), PlayerDataLoader::kLayoutBit | PlayerDataLoader::kBuildingTimersBit |
                                           PlayerDataLoader::kUnitPlacementsBit |
                                           PlayerDataLoader::kCommanderSlotsBit | PlayerDataLoader::kMarksBit);
    Advance(0.5f);
    ASSERT_TRUE(PumpUntil([&] { return loader.GetPendingMask() == 0; }));
    // The garrison request goes out only when the layout reply has been read, and it has no bit,
    // so the mask reaches 0 while it is still open. One more exchange brings its reply.
    EXPECT_FALSE(BattleSetup::Instance().loaded) << "the garrisons the layout asked for are not in yet";
    Exchange();
    EXPECT_TRUE(BattleSetup::Instance().loaded);
    // A 260001 command sent during the case fails the test, with its parameters as the failure
    // text.
    for (const auto& report : Since(260001)) ADD_FAILURE() << JsonCodec::Serialize(report.params);

    const auto layout = Since(BaseLayoutModeRequest::kCommand);
    ASSERT_EQ(layout.size(), 1u);
    EXPECT_EQ(TextParam(layout[0], ProtocolKeys::kPlayerId), "target-9");
    EXPECT_EQ(IntParam(layout[0], ProtocolKeys::kKind), c.modeSent ? 2 : 0);
    EXPECT_EQ(ParamsOf(layout[0]).contains(std::string(ProtocolKeys::kLayoutValue)), c.modeSent);
    if (c.modeSent) {
      EXPECT_EQ(IntParam(layout[0], ProtocolKeys::kLayoutValue), c.value);
    }
    for (int32_t command : {140014, 140023, 140027, 360003, 140021}) {
      ASSERT_EQ(Since(command).size(), 1u) << command;
      // The parameters are searched as text, quotes included, so the check does not depend on the
      // key under which a command carries the player id.
      EXPECT_NE(JsonCodec::Serialize(Since(command)[0].params).find("\"target-9\""), std::string::npos) << command;
    }

    EXPECT_EQ(Placements(loader.targetPlacements),
              (std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t>>{
                  {1, 1, 4, 6, 8}, {2, 19, 3, 20, 20}, {3, 5, 1, 30, 30}}));
    EXPECT_EQ(loader.targetMainLevel, 4);
    const MapObjectData& timed = **loader.targetPlacements.find(2);
    EXPECT_EQ(timed.state, Building::kStateWorking);
    EXPECT_EQ(timed.timerStart, 30000);
    EXPECT_EQ((*loader.targetPlacements.find(3))->state, Building::kStateIdle) << "0 seconds start no timer";
    EXPECT_TRUE((*loader.targetPlacements.find(3))->pending);
    EXPECT_TRUE(loader.ownPlacements.empty()) << "the own base is left alone";
    // The count stays 1 in all three passes, so a reply replaces the visited records; if it added
    // to them, the last pass would find 3.
    EXPECT_EQ(UnitPlacementModel::Instance().visitedRecords.size(), 1u) << "the visited base's marks, anew";
    EXPECT_EQ(loader.targetSlotValue, c.slotValue);

    const auto presets = Since(SquadPresetsRequest::kCommand);
    ASSERT_EQ(presets.size(), 1u);
    EXPECT_EQ(IntParam(presets[0], ProtocolKeys::kKind), c.presetKind);
    const BattleSetup& setup = BattleSetup::Instance();
    ASSERT_NE(setup.GetComposition(2), nullptr);
    // The preset's unit_count is read as the unit's level, not as a number of units: type 4 with
    // the value 3 becomes one unit of level 3. The entry with the value 0 is kept too.
    EXPECT_EQ(setup.GetComposition(2)->units, (std::vector<UnitEntry>{{TroopType{4}, 1, 3}, {TroopType{2}, 1, 0}}))
        << "one unit per entry, the second value its level";
    EXPECT_EQ(setup.queuedBuildingIds, std::vector<int32_t>{2});
  }
}

TEST_F(TargetLoaderTest, TheTargetProfileAndBattleDataFillTheirRecords) {
  PlayerDataLoader& loader = PlayerDataLoader::Instance();
  ApplyLayout({});
  BaseLayoutModeRequest layout(nullptr);
  layout.layouts = {{{"3", "11", "2", "5", "5"}}, {{"4", "12", "1", "9", "9"}}};
  PlayerDataLoader::OnTargetLayout(layout);

  // The reply carries a foreign user id on purpose. The id must stay as it was, because later
  // target requests are addressed with it.
  ScriptReply(120006, JsonCodec::Deserialize(R"([{"user_id":"someone-else","nickname":"Rival","level":"17"}])"));
  loader.RequestTargetProfile();
  EXPECT_EQ(loader.GetPendingMask(), PlayerDataLoader::kTargetProfileBit);
  Exchange();
  EXPECT_EQ(loader.GetPendingMask(), 0);
  const PlayerSummary* target = FriendListService::Instance().GetTargetProfile();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->userId, "target-9") << "the user id stays";
  EXPECT_EQ(target->nickname, "Rival");
  EXPECT_EQ(target->level, 17);
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(120006)[0].params), R"({"user_ids":["target-9"]})");
  // An empty list changes nothing but the bit.
  ScriptReply(120006, JsonCodec::Deserialize("[]"));
  loader.RequestTargetProfile();
  Exchange();
  EXPECT_EQ(loader.GetPendingMask(), 0);
  EXPECT_EQ(FriendListService::Instance().GetTargetProfile()->nickname, "Rival");

  const std::string kind1(ProtocolKeys::kRecordKindText1), kind3(ProtocolKeys::kRecordKindText3);
  // Stock record 3 names the third kind, so its 500 goes to the last of the three values; record 4
  // has an unknown kind, and record 5 has no placement and is passed over. ids_a and ids_b are
  // both filled to show which of them becomes an event.
  ScriptReply(OpponentBaseRequest::kCommand,
              JsonCodec::Deserialize(R"({"kind_records":[],"ids_a":["41"],"ids_b":["42"],"ids_c":[],"ids_d":[],)"
                                     R"("pairs_a":[{"first":"3","second":"4"}],)"
                                     R"("base_extra":"77","stock_records":[)"
                                     R"({"building_id":"3","record_kind":")" + kind3 +
                                     R"(","amount":"500","second_amount":"6"},)"
                                     R"({"building_id":"4","record_kind":"other","amount":"9","second_amount":"8"},)"
                                     R"({"building_id":"5","record_kind":")" + kind1 +
                                     R"(","amount":"1","second_amount":"1"}]})"));
  SpawnEntryModel::Instance().Reset();
  loader.RequestBattleTarget(PlayerDataLoader::TargetId());
  Exchange();
  EXPECT_EQ(loader.GetPendingMask(), 0);
  std::vector<std::array<int32_t, 5>> events;
  for (const auto& [id, e] : SpawnEntryModel::Instance().entries()) {
    events.push_back({Code(e.type), e.value1, e.value2, e.value3, e.value4});
  }
  EXPECT_EQ(events, (std::vector<std::array<int32_t, 5>>{{1, 41, 0, 0, 0}, {7, 3, 4, 0, 0}}))
      << "the first id list and the first pair list; the model keeps no other kinds of these";
  EXPECT_EQ((*loader.targetPlacements.find(3))->battleValues, (std::array<int32_t, 3>{0, 0, 500}));
  EXPECT_EQ((*loader.targetPlacements.find(3))->battleValue4, 6);
  EXPECT_EQ((*loader.targetPlacements.find(4))->battleValues, (std::array<int32_t, 3>{0, 0, 0}))
      << "an unknown kind text selects none";
  EXPECT_EQ((*loader.targetPlacements.find(4))->battleValue4, 8) << "the fourth value is always taken";
  EXPECT_EQ(GameFlowController::Instance().GetBattleRecord().baseExtraValue, 77);

  // The same request is repeated with the record marked. The model is emptied first, so an entry
  // found afterwards could only come from this second reply.
  GameFlowController::Instance().BattleRecordForTesting().isMarked = true;
  SpawnEntryModel::Instance().Reset();
  loader.RequestBattleTarget(PlayerDataLoader::TargetId());
  Exchange();
  EXPECT_TRUE(SpawnEntryModel::Instance().entries().empty()) << "a battle against a marked player adds none";
  // SpawnEntryModel is not among the records the fixture resets, so the test empties it itself.
  SpawnEntryModel::Instance().Reset();
}

// The queue is read before anything is sent, so it holds just what the preparation itself asks
// for. Requests that only a reply would cause, such as the garrisons of a type-19 row, cannot
// appear in it.
TEST_F(TargetLoaderTest, EachBattlePreparationQueuesItsRequestsInOrder) {
  // The lists differ in few places. Against the plain attack, the layout by value sends 140046 in
  // place of 140013 and leaves out 140023. Clan war keeps 140013, leaves out 140023, 140021 and
  // 210003, and sends 320011 in place of the second 220017.
  const struct {
    const char* name;
    GameMode mode;
    std::function<void(PlayerDataLoader&)> prepare;
    std::vector<int32_t> commands;
  } cases[] = {
      {"stage", GameMode::Campaign, [](PlayerDataLoader& l) { l.PrepareStageBattle(); },
       {130001, 150003, 180001, 160001, 170003, 220017}},
      {"attack", GameMode::Attack, [](PlayerDataLoader& l) { l.PrepareAttack(); },
       {130001, 150003, 180001, 160001, 140013, 140014, 140023, 140027, 360003, 140021, 210003, 140037, 220017,
        220017, 370005}},
      {"attack on a layout by value", GameMode::Attack, [](PlayerDataLoader& l) { l.PrepareAttackWithValue(3); },
       {130001, 150003, 180001, 160001, 140046, 140014, 140027, 360003, 140021, 210003, 140037, 220017, 220017,
        370005}},
      {"clan war", GameMode::ClanWar, [](PlayerDataLoader& l) { l.PrepareClanWarAttack(); },
       {130001, 150003, 180001, 160001, 140013, 140014, 140027, 360003, 140037, 220017, 320011, 370005}},
      {"mode 6", GameMode::Lobby, [](PlayerDataLoader& l) { l.PrepareMode6Battle(); }, {130001, 180001, 220017}},
      {"mode 8", GameMode::Board, [](PlayerDataLoader& l) { l.PrepareMode8Battle(); }, {130001, 150003, 180001, 160001}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    net().Clear();
    // The mode is set before the preparation runs because requests read it: the target layout, for
    // one, is asked for differently in clan war.
    GameFlowController::Instance().SetModeForTesting(c.mode);
    c.prepare(PlayerDataLoader::Instance());
    std::vector<int32_t> queued;
    for (const auto& message : net().commands()) queued.push_back(message->command);
    EXPECT_EQ(queued, c.commands);
  }
  // The last case's requests were never sent, so they are taken out of the queue before the
  // fixture is torn down.
  net().Clear();
}

}  // namespace
}  // namespace game
