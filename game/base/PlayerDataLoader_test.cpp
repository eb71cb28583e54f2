// The player data loader: the layout rows, the timer registry rebuilt from
// the two timer sets, the default layouts, and the start-up against the
// fake server (every data set asked for, the mask falling to 0, a dropped set
// freeing its bit, and the main scene laying out the loaded base).

#include "game/base/PlayerDataLoader.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

#include "game/api/ApiTestFixture_test.h"
#include "game/base/PlayerProfile.h"
#include "game/base/TimerRegistry.h"
#include "game/battle/control/BattleState.h"
#include "game/battle/control/GridEntity.h"
#include "game/core/KeyedListRegistry.h"
#include "game/json/JsonCodec.h"
#include "game/models/UnitStatsModel.h"
#include "game/net/ProtocolKeys.h"
#include "game/net/messages/BaseLayoutRequest.h"
#include "game/net/messages/ClanInfoRequest.h"
#include "game/net/messages/HomeBattleFlowRequests.h"
#include "game/net/messages/InventoryCountsRequest.h"
#include "game/net/messages/ServiceStatusRequest.h"
#include "game/net/messages/BuildingTimersRequest.h"
#include "game/net/messages/KeyedListRequest.h"
#include "game/net/messages/MarkedIdsRequest.h"
#include "game/base/ProductionQueue.h"
#include "game/core/GameClock.h"
#include "game/net/messages/UnitProductionRequests.h"
#include "game/scene/BaseLayout.h"
#include "game/scene/BuildConfig.h"
#include "game/scene/MainSceneController.h"
#include "game/base/TimedList.h"

namespace game {
namespace {

using testing::ApiTest;

class LoaderTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    Reset();
  }
  void TearDown() override {
    Reset();
    ApiTest::TearDown();
  }
  static void Reset() {
    TimedList::ResetForTesting();
    PlayerDataLoader::ResetForTesting();
    TimerRegistry::ResetForTesting();
    BaseLayout::ResetForTesting();
    PlayerProfile::Instance().Reset();
    KeyedListRegistry::Instance().Clear();
    BuildConfig::ResetForTesting();
    MainSceneController::ResetSceneFlags();
    BattleState::Instance().Reset();
  }
  static void ApplyLayout(const std::vector<std::array<std::string, 5>>& rows) {
    BaseLayoutRequest reply(nullptr);
    for (const auto& row : rows) reply.entries.push_back({row});
    PlayerDataLoader::OnLayout(reply);
  }
  static std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t>> Placements(
      const engine::OrderedMap<int32_t, std::shared_ptr<MapObjectData>>& table) {
    std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t>> out;
    for (const auto& [id, p] : table) out.emplace_back(id, p->typeId, p->level, p->cell.x, p->cell.y);
    return out;
  }
};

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
    ApplyLayout(c.rows);
    EXPECT_EQ(loader.nextOwnPlacementId, c.nextId) << c.name;
    std::vector<int32_t> stored;
    for (const auto& [id, p] : loader.ownPlacements) stored.push_back(id);
    EXPECT_EQ(stored, c.stored) << c.name;
  }

  const std::pair<int32_t, int32_t> classes[] = {{99, 1}, {100, 2}, {103, 2}, {114, 2}, {115, 1}};
  for (const auto& [type, objectClass] : classes) {
    ApplyLayout({{"1", std::to_string(type), "1", "3", "4"}});
    EXPECT_EQ((*loader.ownPlacements.find(1))->objectClass, objectClass) << type;
    EXPECT_EQ((*loader.ownPlacements.find(1))->state, Building::kStateIdle);
  }
}

TEST_F(LoaderTest, TheTimerRegistryIsRebuiltOnlyOnceBothTimerSetsAreIn) {
  TimerRegistry& registry = TimerRegistry::Instance();
  registry.Add(BuildingTimer(1, 2, 3));
  registry.pending = true;
  BuildingTimersRequest first(nullptr);
  first.timers = {{7, 100, 50}};
  BuildingTimersRequest second(nullptr);
  second.timers = {{8, 200, 60}, {9, 300, 70}};

  PlayerDataLoader::OnFirstTimerSet(first);
  ASSERT_EQ(registry.timers.size(), 1u) << "only one set in";
  EXPECT_TRUE(registry.pending);
  PlayerDataLoader::OnSecondTimerSet(second);
  ASSERT_EQ(registry.timers.size(), 3u);
  EXPECT_EQ(registry.timers[0].GetBuildingId(), 7);
  EXPECT_EQ(registry.timers[2].GetEnd(), 370);
  EXPECT_FALSE(registry.pending);
  // A later reply of either kind rebuilds from the newest pair.
  first.timers = {};
  PlayerDataLoader::OnFirstTimerSet(first);
  EXPECT_EQ(registry.timers.size(), 2u);
}

TEST_F(LoaderTest, MarksReachOnlyPlacedObjectsAndQueuesAreRebuiltFromTheirElapsedTime) {
  PlayerDataLoader& loader = PlayerDataLoader::Instance();
  ApplyLayout({{"3", "1", "2", "5", "5"}, {"4", "2", "1", "9", "9"}});
  MarkedIdsRequest marks(nullptr);
  marks.ids = {4, 8};
  loader.pendingMask = PlayerDataLoader::kMarksBit;
  PlayerDataLoader::OnOwnMarks(marks);
  EXPECT_EQ((*loader.ownPlacements.find(3))->entityStateFlag, 0);
  EXPECT_EQ((*loader.ownPlacements.find(4))->entityStateFlag, 1);
  EXPECT_EQ(loader.ownPlacements.find(8), nullptr) << "an id that is not placed is ignored";
  EXPECT_EQ(loader.GetPendingMask(), 0);

  loader.GetProductionQueueById(99).Enqueue({1, 1});
  ProductionQueuesRequest queues(nullptr);
  ProductionQueueRecord kept{5, 30, {}};
  kept.units.insert_or_assign(2, 4);
  kept.units.insert_or_assign(3, 0);
  kept.units.insert_or_assign(1, 2);
  ProductionQueueRecord emptied{6, 10, {}};
  emptied.units.insert_or_assign(2, 0);
  queues.queues = {kept, emptied};
  PlayerDataLoader::OnProductionQueues(queues);
  const int64_t now = GameClock::NowMilliseconds();
  const ProductionQueue& first = loader.GetProductionQueueById(5);
  EXPECT_EQ(first.GetItems(), (std::vector<UnitCountEntry>{{2, 4}, {1, 2}})) << "counts of 0 left out, order kept";
  EXPECT_EQ(first.startTimeMs, now - 30000);
  EXPECT_EQ(first.receivedAtMs, now);
  EXPECT_FALSE(first.held);
  const ProductionQueue& second = loader.GetProductionQueueById(6);
  EXPECT_TRUE(second.GetItems().empty());
  EXPECT_EQ(second.startTimeMs, now - 10000);
  EXPECT_EQ(second.ownerBuildingId, 6);
  EXPECT_EQ(loader.GetTotalQueued(), 6) << "the queue of 99 went with the reply";
}

TEST_F(LoaderTest, TheDefaultLayoutsHoldTheirPlacementsInOrder) {
  PlayerDataLoader& loader = PlayerDataLoader::Instance();
  loader.BuildDefaultLayouts();
  std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t>> own;
  int32_t id = 0;
  for (int32_t level = 1; level <= 5; ++level) {
    own.emplace_back(++id, 10, level, 32, 5 * level - 3);
    own.emplace_back(++id, 10, level, 37, 5 * level - 3);
  }
  for (int32_t level = 6; level <= 10; ++level) {
    own.emplace_back(++id, 10, level, 52 - 5 * level, 32);
    own.emplace_back(++id, 10, level, 52 - 5 * level, 37);
  }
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
  id = 7;
  for (const auto& [x, y] : walls) target.emplace_back(++id, 15, 1, x, y);
  EXPECT_EQ(Placements(loader.targetPlacements), target);
  for (const auto& [key, p] : loader.targetPlacements) EXPECT_EQ(p->objectClass, MapObjectData::kClassBuilding);

  // After a layout reply the defaults leave both tables alone.
  ApplyLayout({{"3", "1", "2", "5", "5"}});
  loader.targetPlacements.clear();
  loader.BuildDefaultLayouts();
  EXPECT_EQ(loader.ownPlacements.size(), 1u);
  EXPECT_TRUE(loader.targetPlacements.empty());
}

TEST_F(LoaderTest, StartUpAsksForEveryDataSetAndTheMaskFallsToZero) {
  ScriptReply(BaseLayoutRequest::kCommand, JsonCodec::Deserialize(R"(["1|1|3|6|8","2|5|1|20|20","4|103|1|30|30"])"));
  // Every other data set answers an empty list; the object replies get the
  // least they need.
  server_->SetDefaultReply(
      [](const FakeGameServer::Command&) { return FakeGameServer::Element(0, JsonCodec::Deserialize("[]")); });
  ScriptReply(OwnedUnitsRequest::kCommand, JsonCodec::Deserialize(R"([{"3":"7"}])"));
  ScriptReply(ClanInfoRequest::kCommand, JsonObject{{std::string(ProtocolKeys::kClanId), "0"}});
  ScriptReply(ServiceStatusRequest::kCommand, JsonObject{});
  ScriptReply(InventoryCountsRequest::kCommand, JsonObject{});
  ScriptReply(HomeBattleStateRequest::kCommand,
              JsonObject{{std::string(ProtocolKeys::kAttemptsLeft), "1"}, {std::string(ProtocolKeys::kBestLevel), "2"},
                         {std::string(ProtocolKeys::kStartLevel), "3"}, {std::string(ProtocolKeys::kRefillTime), "4"}});
  AccountSession::Instance().SetUserId("1234");  // the timer sets need a numeric id
  PlayerDataLoader& loader = PlayerDataLoader::Instance();
  loader.RequestAll();
  EXPECT_NE(loader.GetPendingMask(), 0);
  for (int32_t bit : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 15, 16, 18, 20, 21, 22, 23, 24, 25, 26, 28}) {
    EXPECT_NE(loader.GetPendingMask() & (1 << bit), 0) << "bit " << bit;
  }
  Advance(0.6f);
  ASSERT_TRUE(PumpUntil([&] { return loader.GetPendingMask() == 0; }));
  ASSERT_TRUE(Flush()) << "no set was refused";
  for (int32_t command : {370004, 140001, 140037, 140023, 140027, 140002, 140003, 140004, 140016, 140021, 150002,
                          150003, 160001, 160005, 180001, 200003, 200001, 190001, 220011, 240001, 210014, 270001,
                          280002, 140036, 150007, 340001, 250009}) {
    EXPECT_FALSE(server_->CommandsOf(command).empty()) << command;
  }
  EXPECT_EQ(Placements(loader.ownPlacements),
            (std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t>>{
                {1, 1, 3, 6, 8}, {2, 5, 1, 20, 20}, {4, 103, 1, 30, 30}}));
  EXPECT_EQ(loader.nextOwnPlacementId, 5);
  ASSERT_NE(UnitStatsModel::Instance().FindEntry(3), nullptr);
  EXPECT_EQ(UnitStatsModel::Instance().FindEntry(3)->count, 7);
  EXPECT_TRUE(BattleState::Instance().valuesReady);
  EXPECT_EQ(BattleState::Instance().battleValues, (std::array<int64_t, 5>{1, 2, 3, 0, 4}));
}

TEST_F(LoaderTest, ADroppedDataSetFreesItsBit) {
  ScriptReply(OwnedUnitsRequest::kCommand, JsonData(), 5);
  PlayerDataLoader& loader = PlayerDataLoader::Instance();
  loader.RequestUnitCounts();
  loader.RequestUnitLevels();
  EXPECT_EQ(loader.GetPendingMask(), PlayerDataLoader::kUnitCountsBit | PlayerDataLoader::kUnitLevelsBit);
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_EQ(loader.GetPendingMask() & PlayerDataLoader::kUnitCountsBit, 0);
  EXPECT_EQ(UnitStatsModel::Instance().FindEntry(3), nullptr);
}

TEST_F(LoaderTest, TheKeyedListReplyFreesItsBitAlsoWhenTakenAsEmpty) {
  ScriptReply(KeyedListRequest::kCommand, JsonCodec::Deserialize("[]"));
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
  MainSceneController::baseView = true;
  MainSceneController::visitView = true;  // a visited base
  scene.BeginReturnHome();
  Advance(1.25f);
  EXPECT_TRUE(scene.setupPending);
  ASSERT_TRUE(PumpUntil([&] { return !scene.setupPending; }));
  EXPECT_EQ(server_->CommandsOf(BaseLayoutRequest::kCommand).size(), 1u) << "the data sets were asked for";
  EXPECT_EQ(PlayerDataLoader::Instance().GetPendingMask(), 0);
  std::set<int32_t> ids;
  for (const auto& building : BaseView::Instance().GetBuildings()) {
    if (building) ids.insert(building->GetDataId());
  }
  EXPECT_EQ(ids, (std::set<int32_t>{1, 2, 4}));
  EXPECT_EQ(BaseLayout::Instance().placements, &PlayerDataLoader::Instance().ownPlacements);
}

}  // namespace
}  // namespace game
