// The marks fallen units leave: cell keys and the record texts, the cell a
// new mark claims, where a mark stands and which mark it is, the account
// change, and against the fake server the own marks from the loader's
// reply and their collection with its wallet report.

#include "game/core/ClientSession.h"
#include "game/models/UnitPlacementModel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/Prefabs.h"
#include "engine/io/FileIO.h"
#include "engine/object/GameObject.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/base/PlayerDataLoader.h"
#include "game/battle/units/BattleUnit.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/PrefabSpawner.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/base/PlacedUnitObject.h"
#include "game/net/keys/CommonKeys.h"
#include "game/platform/AccountSession.h"
#include "game/models/BaseGrid.h"
#include "game/models/PlayerData.h"
#include "game/battle/units/BuiltInBundle_test.h"
#include "game/net/ProtocolKeys.h"

namespace game {
namespace {

using testing::ApiTest;
namespace K = ProtocolKeys;

// Fixture for the model's tests on top of the fake server. Tests that spawn or collect marks call
// WriteMarkContent first, since SpawnObject needs the two prefabs and the amounts come from the
// troop rows.
class UnitPlacementTest : public ApiTest {
 protected:
  void TearDown() override {
    // Restarted before the base tear-down, while the set-up the model was used with still stands,
    // so no marks or pending flag reach the next test.
    ClientSession::Restart();
    ApiTest::TearDown();
  }
  // Goes through Instance on every call instead of keeping a reference, so each use also runs the
  // account check.
  static UnitPlacementModel& model() { return UnitPlacementModel::Instance(); }
  static void Free(std::initializer_list<GridPoint> cells) {
    model().freeCells.clear();
    for (const GridPoint& c : cells) model().freeCells.insert(UnitPlacementModel::CellKey(c.x, c.y));
  }
  // Troop rows whose columns 12 and 13 give the amounts of a mark, and the
  // two mark prefabs.
  void WriteMarkContent() {
    auto troop = [](int32_t id, int32_t amount1, int32_t amount2) {
      std::vector<std::string> row(38, "0");
      row[0] = std::to_string(id);
      row[12] = std::to_string(amount1);
      row[13] = std::to_string(amount2);
      return row;
    };
    // The three rows cover a mark that gives both resources, one that gives only the second and
    // one that gives nothing.
    WriteDataTables({TablePacker::Pack(std::string(ResourceNames::kTroopTable),
                                       {troop(3, 20, 5), troop(7, 0, 9), troop(9, 0, 0)})});
    // The prefab is built without a PlacedUnitObject, which leaves it to SpawnObject to add one.
    engine::Prefabs::Register("prefabs/placed_mark", [](engine::Transform* parent) {
      engine::GameObject* mark = engine::GameObject::Create("Mark", parent);
      mark->AddComponent<BattleEntity>();
      return mark;
    });
    engine::AssetBundleWriter writer;
    // Both mark names lead to the same prefab, so these tests do not tell large from small by the
    // object; IsLargeMark is checked on its own.
    for (std::string_view name : {UnitPlacementModel::kLargeMarkPrefab, UnitPlacementModel::kSmallMarkPrefab}) {
      writer.AddPrefab(std::string(name), "prefabs/placed_mark");
    }
    writer.AddTextAsset("1|effects", "");
    writer.SetMainAsset("1|effects");
    testing::WriteBuiltInBundle(PrefabSpawner::kEffectBundle, writer.ToBytes());
  }
};

TEST_F(UnitPlacementTest, CellKeysAndRecordTexts) {
  EXPECT_EQ(UnitPlacementModel::CellKey(3, 7), 30007);
  EXPECT_EQ(UnitPlacementModel::CellKey(0, 49), 49);
  struct Case {
    const char* text;
    std::optional<PlacedUnitRecord> record;
  };
  // The short texts fail in different ways: "3|12|7" runs out of pieces, while "3|12|7|" and the
  // empty text each offer an empty piece that is no number. The long run of nines is a number, but
  // one that does not fit 32 bits.
  const Case cases[] = {
      {"3|12|7|2", PlacedUnitRecord{3, 12, 7, 2}},
      {"3|12|7|2|99", PlacedUnitRecord{3, 12, 7, 2}},  // further pieces are not read
      {"-4|0|0|0", PlacedUnitRecord{-4, 0, 0, 0}},
      {"3|12|7", std::nullopt},
      {"3|12|7|", std::nullopt},
      {"3||7|2", std::nullopt},
      {"3|x|7|2", std::nullopt},
      {"3|12|7|2.5", std::nullopt},
      {"3|99999999999|7|2", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(UnitPlacementModel::ParseRecord(c.text), c.record) << c.text;

  // The first text that does not read ends the load and stores nothing.
  model().LoadRecords({"3|1|4|4", "7|2|5|5", "7|2|5", "9|3|6|6"}, false);
  // The third text has only three pieces, so the load stops there and the valid fourth text is not
  // read either.
  EXPECT_EQ(model().visitedRecords, (std::vector<PlacedUnitRecord>{{3, 1, 4, 4}, {7, 2, 5, 5}}));
  EXPECT_TRUE(model().ownRecords.empty());
  model().LoadRecords({"9|3|6|6"}, false);
  EXPECT_EQ(model().visitedRecords, (std::vector<PlacedUnitRecord>{{9, 3, 6, 6}})) << "replaced, not appended";
}

// Each case frees a few cells around (5, 5) and claims for a record standing there. Dropping the
// preferred cell from one case to the next shows the whole order of tries.
TEST_F(UnitPlacementTest, ClaimsTryTheCellThenRightLeftUpDown) {
  struct Case {
    const char* name;
    std::vector<GridPoint> free;
    bool claimed;
    GridPoint cell;
  };
  // In "one step only", (7, 5) is two steps away and (6, 6) is diagonal, so neither is among the
  // five cells tried.
  const Case cases[] = {
      {"own cell first", {{5, 5}, {6, 5}}, true, {5, 5}},
      {"right before left", {{6, 5}, {4, 5}, {5, 6}, {5, 4}}, true, {6, 5}},
      {"left before up", {{4, 5}, {5, 6}, {5, 4}}, true, {4, 5}},
      {"up before down", {{5, 6}, {5, 4}}, true, {5, 6}},
      {"only down", {{5, 4}}, true, {5, 4}},
      {"one step only", {{7, 5}, {6, 6}}, false, {5, 5}},
      {"none free", {}, false, {5, 5}},
  };
  for (const Case& c : cases) {
    model().freeCells.clear();
    for (const GridPoint& p : c.free) model().freeCells.insert(UnitPlacementModel::CellKey(p.x, p.y));
    PlacedUnitRecord record{3, 1, 5, 5};
    EXPECT_EQ(model().ClaimCell(record), c.claimed) << c.name;
    // A failed claim must leave the record at (5, 5), which is why the failing cases expect that
    // cell too.
    EXPECT_EQ((GridPoint{record.x, record.y}), c.cell) << c.name;
    // A success removes exactly one key and a failure removes none.
    EXPECT_EQ(model().freeCells.size(), c.free.size() - (c.claimed ? 1 : 0)) << c.name;
    EXPECT_FALSE(c.claimed && model().freeCells.contains(UnitPlacementModel::CellKey(record.x, record.y))) << c.name;
  }
}

TEST_F(UnitPlacementTest, MarksStandOffTheCellCentreAndLargeOnesComeFromLanesTwoAndThree) {
  struct Case {
    PlacedUnitRecord record;
    float x, z;
  };
  // In the last case the sum 0x80000003 is negative as a signed value and leaves -1, so x is 1.5 -
  // 0.1 = 1.4. The product 0xFFFFFFFE is -2 and leaves -2, so z is 1.5 - 0.2 = 1.3.
  const Case cases[] = {
      {{3, 5, 7, 2}, 7.6f, 2.7f},  // sum 17 mod 4 = 1, product 210 mod 4 = 2
      {{4, 0, 0, 0}, 0.5f, 0.5f},
      // The sum and the product wrap in 32 bits and the remainder keeps
      // their (negative) sign: 0x80000003 and 0xFFFFFFFE.
      {{2, 0x7FFFFFFF, 1, 1}, 1.4f, 1.3f},
  };
  for (const Case& c : cases) {
    const engine::Vector3 p = UnitPlacementModel::MarkPosition(c.record);
    EXPECT_FLOAT_EQ(p.x, c.x) << c.record.battleId;
    EXPECT_FLOAT_EQ(p.y, 0.0f);
    EXPECT_FLOAT_EQ(p.z, c.z) << c.record.battleId;
  }
  struct Kind {
    int32_t type;
    bool large;
  };
  // Types 7, 18 and 12 lie outside 400 to 402, so only their lane can make them large. 400 and 402
  // are the ends of the range and 403 is the first type past it.
  for (const Kind k : {Kind{3, false}, Kind{17, false}, Kind{7, true}, Kind{18, true}, Kind{12, true},
                       Kind{19, false}, Kind{400, true}, Kind{402, true}, Kind{403, false}}) {
    EXPECT_EQ(UnitPlacementModel::IsLargeMark(k.type), k.large) << k.type;
  }
}

TEST_F(UnitPlacementTest, AnotherAccountStartsOverTheSameOneKeepsItsMarks) {
  model().LoadRecords({"3|1|4|4"}, true);
  // Set by hand so the test also shows that a report in flight is dropped with the old account;
  // otherwise the new account could not collect.
  model().pendingFlags = UnitPlacementModel::kWalletReportPending;
  AccountSession::Instance().SetUserId(AccountSession::Instance().GetUserId());
  EXPECT_EQ(model().ownRecords.size(), 1u) << "a new sign-in of the same account";
  // Setting the id does not touch the model by itself; the model() call in the next line notices
  // the change and clears it.
  AccountSession::Instance().SetUserId("another-user");
  EXPECT_TRUE(model().ownRecords.empty());
  EXPECT_EQ(model().pendingFlags, 0);
}

TEST_F(UnitPlacementTest, TheLoadersReplyBecomesTheOwnMarks) {
  // The reply is scripted before the request is made, and Exchange then carries both through.
  ScriptReply(140023, JsonCodec::Deserialize(R"(["3|11|4|5","7|12|9|9"])"));
  PlayerDataLoader::Instance().RequestUnitPlacements();
  Exchange();
  ASSERT_EQ(server_->CommandsOf(140023).size(), 1u);
  EXPECT_EQ(model().ownRecords, (std::vector<PlacedUnitRecord>{{3, 11, 4, 5}, {7, 12, 9, 9}}));

  // An empty list leaves none.
  ScriptReply(140023, JsonCodec::Deserialize("[]"));
  PlayerDataLoader::Instance().RequestUnitPlacements();
  Exchange();
  EXPECT_TRUE(model().ownRecords.empty());
}

TEST_F(UnitPlacementTest, FallenAttackersTakeFreeCellsOfTheBattlefield) {
  WriteMarkContent();
  BaseGrid& layout = BaseGrid::Instance();
  (*layout.GetCellGrid())(10, 10) = 5;  // a building's cell
  model().LoadRecords({"3|1|20|20"}, false);
  // Reserves (20, 20) for the loaded mark before collecting the free cells, which is why that cell
  // is missing from the set below.
  model().SpawnAll(false);
  EXPECT_FALSE(model().freeCells.contains(UnitPlacementModel::CellKey(10, 10)));
  EXPECT_FALSE(model().freeCells.contains(UnitPlacementModel::CellKey(20, 20))) << "the loaded mark's cell";
  EXPECT_TRUE(model().freeCells.contains(UnitPlacementModel::CellKey(11, 10)));
  EXPECT_EQ(layout.GetCellGrid()->operator()(20, 20), BaseGrid::ReservedCellValue);

  engine::GameObject* object = engine::GameObject::Create("Fallen");
  BattleUnit* unit = object->AddComponent<BattleUnit>();
  unit->SetTypeId(3);
  unit->SetId(44);
  // Truncates to cell (10, 10), which the building holds, so the claim moves one step right to
  // (11, 10).
  object->transform()->SetPosition({10.7f, 0.0f, 10.2f});
  model().AddFallenUnit(*unit);
  // The negative x is raised to 0 and 8.9 truncates to 8, giving the free cell (0, 8).
  object->transform()->SetPosition({-3.0f, 0.0f, 8.9f});
  unit->SetId(45);
  model().AddFallenUnit(*unit);
  EXPECT_EQ(model().visitedRecords,
            (std::vector<PlacedUnitRecord>{{3, 1, 20, 20}, {3, 44, 11, 10}, {3, 45, 0, 8}}));
  // One loaded mark and two fallen units.
  EXPECT_EQ(PrefabSpawner::PlacedUnitList().size(), 3u);

  // Empties the free cells along with the records, so the unit's next fall finds nothing to claim.
  model().ClearVisited();
  EXPECT_TRUE(model().visitedRecords.empty());
  model().AddFallenUnit(*unit);
  EXPECT_TRUE(model().visitedRecords.empty()) << "no free cell left: no mark";
}

TEST_F(UnitPlacementTest, CollectingTakesEveryMarkAndReportsTheWallet) {
  WriteMarkContent();
  // Capacities far above the amounts used here, so the expected totals do not depend on a storage
  // limit.
  PlayerData::SetCapacity1(100000);
  PlayerData::SetCapacity2(100000);
  PlayerData::SetCapacity3(100000);
  SetWallet(100, 200, 300, 40);
  // By the rows of WriteMarkContent the three marks give 20 and 5, 0 and 9, and nothing: 20 and 14
  // together.
  model().LoadRecords({"3|1|4|4", "7|2|6|6", "9|3|8|8"}, true);
  model().SpawnAll(true);
  ASSERT_EQ(PrefabSpawner::PlacedUnitList().size(), 3u);
  // Held past the collection to see the object's state afterwards and, at the end, that it is
  // gone.
  engine::Ref<engine::GameObject> first = PrefabSpawner::PlacedUnitList().front();
  EXPECT_EQ(first->GetComponent<PlacedUnitObject>()->placedRecord, (PlacedUnitRecord{3, 1, 4, 4}));

  // The premium amount of 41 differs from the local 40 on purpose; the other three match what the
  // collection itself produces.
  ScriptReply(140024, JsonData(JsonObject{{std::string(K::kWallet1), "120"},
                                          {std::string(K::kWallet2), "214"},
                                          {std::string(K::kWallet3), "300"},
                                          {std::string(K::kPremium), "41"}}));
  model().CollectAll();
  // 100 + 20 and 200 + 14, already in the wallet before the server has answered.
  EXPECT_EQ(Wallet(), (WalletAmounts{120, 214, 300, 40}));
  EXPECT_TRUE(model().ownRecords.empty());
  EXPECT_TRUE(PrefabSpawner::PlacedUnitList().empty());
  EXPECT_EQ(BaseGrid::Instance().GetCellGrid()->operator()(4, 4), BaseGrid::EmptyCellValue);
  // Both totals are above zero, so each resource sounds once, the first resource first.
  EXPECT_EQ(Sounds(), (std::vector<int32_t>{86, 87}));
  // The first mark is of type 3, which gives both resources.
  EXPECT_EQ(first->GetComponent<BattleEntity>()->GetState(), PlacedUnitObject::kStateBoth);
  EXPECT_EQ(model().pendingFlags, UnitPlacementModel::kWalletReportPending);

  // A second tap while the report is in flight does nothing.
  model().LoadRecords({"3|4|4|4"}, true);
  model().SpawnAll(true);
  model().CollectAll();
  // The record is still there because CollectAll returned at the pending flag, before clearing
  // anything.
  EXPECT_EQ(model().ownRecords.size(), 1u);

  Exchange();
  // A single command shows that the second tap sent no report of its own.
  ASSERT_EQ(server_->CommandsOf(140024).size(), 1u);
  EXPECT_EQ(Wallet(), (WalletAmounts{120, 214, 300, 41})) << "the server's differing amounts win";
  EXPECT_EQ(model().pendingFlags, 0);
  Advance(PlacedUnitObject::kGainDelaySeconds + 0.5f);
  EXPECT_FALSE(first) << "a collected mark goes after its gain texts";
}

}  // namespace
}  // namespace game
