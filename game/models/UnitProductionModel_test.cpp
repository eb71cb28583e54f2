// Which building type trains a unit type, and queueing units into the
// production buildings of the base against the army's capacity.

#include "game/models/UnitProductionModel.h"

#include <gtest/gtest.h>

// Before the fixtures that open game::testing, which hides ::testing inside game.
#include "game/data/CatalogTestFixture_test.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/base/PlayerDataLoader.h"
#include "game/base/PlayerProfile.h"
#include "game/base/ProductionBuilding.h"
#include "game/base/ProductionQueue.h"
#include "engine/runtime/WallClock.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/core/StringTableFixture_test.h"
#include "game/models/UnitStatsModel.h"
#include "game/platform/ActionQueue.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/NoticePopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"
#include "game/data/rows/BuildingKind.h"
#include "game/core/EnumCode.h"

namespace game {
namespace {

// The cases take both ends of each run of types, so a boundary moved by one shows at 5 and 6 or at
// 10 and 11. 0 and 19 lie just outside the mapped types and must give no building type at all.
TEST(UnitProductionModelTest, ProducerBuildingTypes) {
  const std::pair<int32_t, std::optional<int32_t>> cases[] = {
      {1, 2}, {5, 2}, {17, 2}, {6, 3}, {10, 3}, {18, 3}, {11, 62}, {16, 62}, {19, std::nullopt}, {0, std::nullopt}};
  for (const auto& [unitType, building] : cases) {
    EXPECT_EQ(UnitProductionModel::GetProducerBuildingType(TroopTypeOf(unitType)), building) << unitType;
  }
}

// Troop rows: type 1 of space 1 needs a building of level 2, type 6 of
// space 3 level 1. Buildings of type 2 (kind 2) are made per test.
class UnitQueueingTest : public DataTest {
 protected:
  // Reset runs after the base set-up and again in TearDown, so neither buildings nor work lists
  // pass from one test to another. The troop rows and texts must be written before a test queues
  // anything, since the capacity check reads the row and the notice shows the text.
  void SetUp() override {
    DataTest::SetUp();
    Reset();
    WriteTable("troops", TroopRows());
    // The notice text is stored at its own id, so the list has to be longer than 4336; the other
    // entries stay empty.
    std::vector<std::string> texts(4400);
    texts[UnitProductionModel::kNoRoomTextId] = "No room";
    WriteResource("Texts/lang_keys.bytes", testing::EncodeStringTable({"k0"}));
    WriteResource("Texts/lang_en.bytes", testing::EncodeStringTable(texts));
    LocalizedStringTable::Instance().SwitchLanguage(0);
    WriteResource(BitmapFont::DescriptorPathFor(FontRegistry::kDemoFontName) + ".xml", testing::FixtureFontXml());
    KitMaterials::RegisterDefaults();
    FontRegistry::Instance().LoadAll();
    testing::MakeHighResolutionRoot();
    PopupManager::RegisterPrefabs();
  }
  void TearDown() override {
    Reset();
    DataTest::TearDown();
  }
  // Both train for 14 s (column 14).
  static TableGrid TroopRows() {
    // Column 0 is the unit type, column 7 its space and column 17 the building level it needs.
    // Cells not named here hold their own column number, which is where the 14 seconds in column
    // 14 come from.
    return {Cells(38, 0, {{0, "1"}, {7, "1"}, {17, "2"}}), Cells(38, 0, {{0, "6"}, {7, "3"}, {17, "1"}})};
  }
  static void Reset() {
    BaseView::Instance().Reset();
    PlayerProfile::Instance().Reset();
  }

  // Adds a building through the base view, as a candidate unless the test passes another state or
  // a low level. Units asked for with queued are of type 6 and go straight into the building's
  // queue, past the model, so they show in queue counts but not in queuedCounts or
  // queuedPerBuilding.
  Building* AddBuilding(int32_t id, int32_t typeId, int32_t level, int32_t queued = 0, int32_t state = 2) {
    auto record = std::make_shared<MapObjectData>();
    record->id = id;
    record->typeId = typeId;
    record->kind = BuildingKind::Production;
    record->level = level;
    record->state = state;
    Building* building = BaseView::Instance().CreateBuildingObject(record);
    if (queued > 0) building->AddToProductionQueue(TroopType{6}, queued);
    return building;
  }

  // Gives an empty string both without a notice and without an active label, so a comparison with
  // "" means that no text is on show.
  static std::string Notice() {
    NoticePopup* notice = PopupManager::Instance().GetNotice();
    return notice && notice->activeLabel() ? notice->activeLabel()->GetText() : std::string();
  }
};

// Shows that the capacity is checked twice: once for every unit when the orders are revalidated,
// and again for each unit when its queued action runs.
TEST_F(UnitQueueingTest, ThreeRetrainedUnitsWithRoomForTwo) {
  UnitStatsModel::Instance().SetArmyCapacity(2);
  Building* building = AddBuilding(1, 2, 2);
  UnitProductionModel& model = UnitProductionModel::Instance();
  model.retrainOrders = {{TroopType{1}, 3}};
  model.RevalidateOrders();
  // Every check saw the same empty queues, so all three units are scheduled.
  EXPECT_EQ(building->GetQueuedUnitCount(), 0);
  EXPECT_EQ(Notice(), "");
  // With capacity 2 and space 1 the actions run one after another against growing queues: 0 + 1
  // and 1 + 1 fit, 2 + 1 = 3 does not. The third unit is dropped and raises the notice.
  ActionQueue::Instance().RunAll();
  EXPECT_EQ(building->GetQueuedUnitCount(), 2);
  EXPECT_EQ(Notice(), "No room") << "the third fails its own check";
  // Both counts follow only units that really entered a queue, so they read 2 and not the 3 that
  // were ordered.
  ASSERT_NE(model.queuedCounts.find(TroopType{1}), nullptr);
  EXPECT_EQ(model.queuedCounts.find(TroopType{1})->count, 2);
  ASSERT_NE(model.queuedPerBuilding.find(1), nullptr);
  EXPECT_EQ(model.queuedPerBuilding.find(1)->orders.find(TroopType{1})->count, 2);
}

// Only buildings 2 and 3 qualify for type 1, with 4 and 2 units queued. The other three are empty,
// so each would win on queue length if its own exclusion failed.
TEST_F(UnitQueueingTest, TheLeastBusyQualifiedBuildingIsPicked) {
  UnitStatsModel::Instance().SetArmyCapacity(100);
  Building* low = AddBuilding(1, 2, 1);           // below the level type 1 needs
  Building* four = AddBuilding(2, 2, 2, 4);
  Building* two = AddBuilding(3, 2, 3, 2);
  Building* busy = AddBuilding(4, 2, 5);         // empty, but under the builders' work
  Building* working = AddBuilding(5, 2, 5, 0, 1);  // state 1 is never a candidate
  PlayerProfile::Instance().AddToWorkList(*busy);
  EXPECT_TRUE(UnitProductionModel::Instance().QueueUnit(TroopType{1}));
  EXPECT_EQ(two->GetQueuedUnitCount(), 3);
  // The second unit lifts building 3 from 3 to 4, level with building 2. The third therefore meets
  // a tie and goes to building 2, which was added earlier.
  EXPECT_TRUE(UnitProductionModel::Instance().QueueUnit(TroopType{1}));
  EXPECT_TRUE(UnitProductionModel::Instance().QueueUnit(TroopType{1}));
  EXPECT_EQ(two->GetQueuedUnitCount(), 4);
  EXPECT_EQ(four->GetQueuedUnitCount(), 5) << "a tie keeps the earlier candidate";
  EXPECT_EQ(low->GetQueuedUnitCount() + busy->GetQueuedUnitCount() + working->GetQueuedUnitCount(), 0);
  // The same type joins its item; another type appends one.
  const auto& items = PlayerDataLoader::Instance().GetProductionQueue(*two).GetItems();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1], (UnitCountEntry{TroopType{1}, 2}));
  // Buildings 2 and 3 each hold one item of type 6 and one of type 1, so each type counts 2,
  // whatever number of units the items hold. Type 6 comes first because it was queued first.
  EXPECT_EQ(UnitProductionModel::CountQueueItemsByType(),
            (std::vector<UnitProductionOrder>{{TroopType{6}, 2}, {TroopType{1}, 2}}))
      << "one count per queue item";
}

// Capacity 100 rules out a lack of room, so each refusal has another cause. Type 2 does map to a
// building type but has no troop row. None of the three may raise the notice, which belongs to the
// capacity check alone.
TEST_F(UnitQueueingTest, NothingQueuedAnswersFalse) {
  UnitStatsModel::Instance().SetArmyCapacity(100);
  AddBuilding(1, 2, 1);  // too low for type 1
  UnitProductionModel& model = UnitProductionModel::Instance();
  EXPECT_FALSE(model.QueueUnit(TroopType{1})) << "no building qualified";
  EXPECT_FALSE(model.QueueUnit(TroopType{19})) << "no building type";
  EXPECT_FALSE(model.QueueUnit(TroopType{2})) << "no troop row";
  EXPECT_TRUE(model.queuedCounts.empty());
  EXPECT_EQ(UnitStatsModel::GetTotalQueuedUnits(), 0);
  EXPECT_EQ(Notice(), "");
}

TEST_F(UnitQueueingTest, CapacityForTheRetrainOrders) {
  UnitStatsModel& stats = UnitStatsModel::Instance();
  AddBuilding(1, 2, 2, 2);  // two queued units of type 6
  stats.SetArmySize(3);
  UnitProductionModel& model = UnitProductionModel::Instance();
  model.retrainOrders = {{TroopType{1}, 2}, {TroopType{6}, 1}, {TroopType{2}, 5}};  // 2 + 3 spaces; type 2 has no row
  // The sum is 2 queued units + 3 in use + 5 spaces ordered (2 x 1 and 1 x 3) = 10. Queued units
  // count one each, not by their space: with type 6's space of 3 the total would be 14 and the
  // check would fail.
  stats.SetArmyCapacity(10);
  EXPECT_TRUE(model.HasCapacityForOrders());
  stats.SetArmyCapacity(9);
  EXPECT_FALSE(model.HasCapacityForOrders());
  EXPECT_TRUE(UnitProductionModel::CanQueue(TroopType{1})) << "9 >= 2 queued + 3 in use + 1";
  // The failed check of the whole orders just above shows no notice; only CanQueue does.
  EXPECT_EQ(Notice(), "");
  // One more unit of type 1 needs 2 + 3 + 1 = 6, one above this capacity.
  stats.SetArmyCapacity(5);
  EXPECT_FALSE(UnitProductionModel::CanQueue(TroopType{1}));
  EXPECT_EQ(Notice(), "No room");
}

// Buildings of type 2 are production buildings here (kind 2 in the building
// types), and skipping s seconds costs s + 1.
class UnitProductionSumsTest : public UnitQueueingTest {
 protected:
  void SetUp() override {
    UnitQueueingTest::SetUp();
    // The clock is fixed before any building gets a queue, so remaining times are exact and move
    // only when a test sets the clock again.
    engine::WallClock::SetFixedUtcMillis(kStartMs);
    std::vector<std::string> type(25, "0");
    type[0] = "2";
    type[4] = "2";
    type[6] = "3,3";
    type[10] = "levels_2";
    std::vector<PackedTable> tables = {TablePacker::Pack("troops", TroopRows()),
                                       TablePacker::Pack("building_types", {type})};
    // Every price step table gets the same single row, which gives the s + 1 price the tests count
    // on: 28 s cost 29.
    for (std::string_view name : ResourceNames::kPriceStepTables) {
      tables.push_back(TablePacker::Pack(std::string(name), {{"1", "1", "1", "1"}}));
    }
    WriteTables(tables);
    GameDataRegistry::Instance().PreloadBattleTables();  // the building types; the other tables are absent
  }
  // The real clock is put back before the base fixture cleans up, so later tests do not run at the
  // fixed time.
  void TearDown() override {
    engine::WallClock::Reset();
    UnitQueueingTest::TearDown();
  }
  static constexpr int64_t kStartMs = 1'700'000'000'000;
};

TEST_F(UnitProductionSumsTest, TimesAndTheSkipCostSumTheLiveProductionBuildings) {
  EXPECT_EQ(UnitProductionModel::GetRemainingProductionSeconds(), 0) << "no production building";
  EXPECT_EQ(UnitProductionModel::GetLongestProductionSeconds(), 0);
  EXPECT_EQ(UnitProductionModel::GetSkipAllCost(), 0);

  AddBuilding(1, 2, 2, 2);  // 2 x 14 s
  AddBuilding(2, 2, 2, 5);  // 5 x 14 s
  AddBuilding(3, 2, 2);     // an empty queue counts 0 and costs nothing
  EXPECT_EQ(UnitProductionModel::GetRemainingProductionSeconds(), 98);
  EXPECT_EQ(UnitProductionModel::GetLongestProductionSeconds(), 70);
  // The two queues cost 28 + 1 and 70 + 1, together 100. One price for the summed 98 s would be
  // 99, so the result tells the two ways apart.
  EXPECT_EQ(UnitProductionModel::GetSkipAllCost(), 29 + 71) << "each building priced on its own";
  // Queues run side by side: 28 becomes 18 and 70 becomes 60, so the sum falls by 20 while the
  // longest falls by 10.
  engine::WallClock::SetFixedUtcMillis(kStartMs + 10'000);
  EXPECT_EQ(UnitProductionModel::GetRemainingProductionSeconds(), 78) << "both queues ran 10 s";
  EXPECT_EQ(UnitProductionModel::GetLongestProductionSeconds(), 60);
}

TEST_F(UnitProductionSumsTest, FinishingAllDeliversEveryQueueAndEndsTheRetrainOrders) {
  UnitStatsModel::Instance().SetArmyCapacity(100);
  Building* first = AddBuilding(1, 2, 2, 2);
  Building* second = AddBuilding(2, 2, 2);
  second->AddToProductionQueue(TroopType{1}, 3);
  // The sums and the delivery go over production buildings, so the test stops here if the building
  // types did not yield one.
  ASSERT_NE(dynamic_cast<ProductionBuilding*>(first), nullptr);
  UnitProductionModel& model = UnitProductionModel::Instance();
  // The same three units are both ordered and queued in the second building. Type 1 must end at 3
  // and not 6: finishing delivers the queues and only clears the orders.
  model.retrainOrders = {{TroopType{1}, 3}};
  model.FinishAllProduction();
  EXPECT_EQ(first->GetQueuedUnitCount() + second->GetQueuedUnitCount(), 0);
  EXPECT_EQ(UnitStatsModel::Instance().GetUnitCount(TroopType{6}), 2);
  EXPECT_EQ(UnitStatsModel::Instance().GetUnitCount(TroopType{1}), 3);
  EXPECT_TRUE(model.retrainOrders.empty());
  EXPECT_EQ(UnitProductionModel::GetSkipAllCost(), 0);
}

}  // namespace
}  // namespace game
