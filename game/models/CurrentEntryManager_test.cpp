// The garrison tallies against the fake game server: what the current
// garrison's synchronisation sends, and the battle's copies of the other
// player's garrisons.

#include "game/models/CurrentEntryManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/api/ApiTestFixture_test.h"
#include "game/battle/units/BattleUnit.h"
#include "game/flow/GameFlowController.h"
#include "game/json/JsonCodec.h"
#include "game/models/UnitLevelIndex.h"
#include "game/models/UnitStatsModel.h"
#include "game/net/ProtocolKeys.h"

namespace game {
namespace {

using testing::ApiTest;

class CurrentEntryManagerTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    CurrentEntryManager::ResetForTesting();
  }
  void TearDown() override {
    CurrentEntryManager::ResetForTesting();
    ApiTest::TearDown();
  }
  static CurrentEntryManager& manager() { return CurrentEntryManager::Instance(); }
};

TEST_F(CurrentEntryManagerTest, SynchronisingSendsTheNetChangesAndEmptiesTheTallies) {
  struct Case {
    const char* name;
    std::vector<int32_t> in;   // unit ids moved in, one per unit
    std::vector<int32_t> out;  // unit ids moved out
    const char* raised;        // none sent: nullptr
    const char* lowered;
  };
  const Case cases[] = {
      {"more in than out", {3, 3, 3, 4}, {3}, R"([{"unit_id":"3","unit_count":"2"},{"unit_id":"4","unit_count":"1"}])",
       "[]"},
      {"more out than in", {3}, {3, 3, 5}, "[]", R"([{"unit_id":"3","unit_count":"1"},{"unit_id":"5","unit_count":"1"}])"},
      {"cancelling out", {3, 4}, {4, 3}, nullptr, nullptr},
      {"nothing moved", {}, {}, nullptr, nullptr},
  };
  manager().ownEntries.insert_or_assign(31, GarrisonEntry{31, 12, 20, {}});
  manager().currentEntryId = 31;
  for (const Case& c : cases) {
    GarrisonEntry* entry = manager().GetCurrentEntry();
    ASSERT_NE(entry, nullptr);
    for (int32_t id : c.in) CurrentEntryManager::AddToTally(entry->addedTally, id);
    for (int32_t id : c.out) CurrentEntryManager::AddToTally(entry->removedTally, id);
    const size_t before = server_->CommandsOf(140038).size();
    manager().SyncCurrentEntry();
    EXPECT_TRUE(entry->addedTally.empty() && entry->removedTally.empty()) << c.name;
    Advance(0.5f);
    ASSERT_TRUE(Flush());
    const auto sent = server_->CommandsOf(140038);
    if (c.raised == nullptr) {
      EXPECT_EQ(sent.size(), before) << c.name;
      continue;
    }
    ASSERT_EQ(sent.size(), before + 1) << c.name;
    const JsonObject& params = sent.back().params.Get<JsonObject>();
    EXPECT_EQ(JsonCodec::Serialize(params.at("raised")), c.raised) << c.name;
    EXPECT_EQ(JsonCodec::Serialize(params.at("lowered")), c.lowered) << c.name;
    EXPECT_EQ(params.at("entry_id").Get<int64_t>(), 31) << c.name;
  }
}

TEST_F(CurrentEntryManagerTest, TheBattleDeploysFromCopiesOfTheOtherPlayersGarrisons) {
  manager().viewedEntries.insert_or_assign(40, GarrisonEntry{40, 6, 20, {{3, 2, 1}, {4, 1, 2}}});
  manager().deployedFrom.insert_or_assign(900, 40);
  manager().CopyOpponentCompositions();
  EXPECT_TRUE(manager().deployedFrom.empty());
  ASSERT_NE(manager().battleCompositions.find(40), nullptr);
  manager().battleCompositions.find(40)->front().count = 0;  // deployed
  EXPECT_EQ(manager().FindOpponentEntry(40)->composition.front().count, 2) << "the loaded garrison stays";

  // No current garrison: nothing to count, nothing to send.
  manager().currentEntryId = 77;
  EXPECT_EQ(manager().GetCurrentEntry(), nullptr);
  EXPECT_EQ(manager().CountCurrentUnits(), 0);
  manager().SyncCurrentEntry();
  EXPECT_TRUE(net().commands().empty());
}

TEST_F(CurrentEntryManagerTest, MovesThroughTheWindowSendOnlyTheirNetChange) {
  struct Case {
    const char* name;
    std::vector<std::pair<int32_t, int32_t>> moves;  // direction, unit id
    std::vector<UnitEntry> composition;              // after the moves
    const char* raised;                              // none sent: nullptr
    const char* lowered;
  };
  const Case cases[] = {
      {"two in, one out", {{1, 3}, {1, 3}, {2, 3}}, {{3, 1, 4}}, R"([{"unit_id":"3","unit_count":"1"}])", "[]"},
      {"as many in as out", {{1, 4}, {2, 4}}, {{3, 1, 4}}, nullptr, nullptr},
      {"out of a unit not inside", {{2, 5}}, {{3, 1, 4}}, "[]", R"([{"unit_id":"5","unit_count":"1"}])"},
      {"other directions do nothing", {{0, 3}, {3, 3}}, {{3, 1, 4}}, nullptr, nullptr},
      {"the last one out removes the record", {{2, 3}}, {}, "[]", R"([{"unit_id":"3","unit_count":"1"}])"},
  };
  UnitStatsModel::Instance().ApplyUnitCounts({{3, 5}, {4, 2}});
  UnitLevelIndex::Instance().SetLevel(3, 4);  // a unit moved in comes at its current level
  manager().ownEntries.insert_or_assign(31, GarrisonEntry{31, 0, 20, {}});
  manager().currentEntryId = 31;
  for (const Case& c : cases) {
    for (const auto& [direction, unit] : c.moves) manager().MoveUnit(direction, unit);
    EXPECT_EQ(manager().GetCurrentEntry()->composition, c.composition) << c.name;
    const size_t before = server_->CommandsOf(140038).size();
    manager().SyncCurrentEntry();
    Exchange();
    const auto sent = server_->CommandsOf(140038);
    if (c.raised == nullptr) {
      EXPECT_EQ(sent.size(), before) << c.name;
      continue;
    }
    ASSERT_EQ(sent.size(), before + 1) << c.name;
    const JsonObject& params = sent.back().params.Get<JsonObject>();
    EXPECT_EQ(JsonCodec::Serialize(params.at("raised")), c.raised) << c.name;
    EXPECT_EQ(JsonCodec::Serialize(params.at("lowered")), c.lowered) << c.name;
  }
  EXPECT_EQ(UnitStatsModel::Instance().FindEntry(3)->count, 5) << "two out of the army, two back";
  EXPECT_EQ(UnitStatsModel::Instance().FindEntry(5)->count, 1);
  UnitLevelIndex::Instance().Reset();
}

TEST_F(CurrentEntryManagerTest, CompositionTextsStoreThreeTriplesOrNothing) {
  struct Case {
    const char* text;
    std::optional<std::vector<UnitEntry>> units;
  };
  const auto levelOf = [](int32_t unitId) { return unitId * 10; };
  const Case cases[] = {
      {"3,1,5,4,1,2,7,1,1", std::vector<UnitEntry>{{3, 5, 30}, {4, 2, 40}, {7, 1, 70}}},
      {"3,1,5,0,1,2,7,1,1", std::vector<UnitEntry>{{3, 5, 30}, {7, 1, 70}}},  // the middle triple starts with 0
      {"3,0,5,4,1,0,7,1,1,9,9,9", std::vector<UnitEntry>{{7, 1, 70}}},        // any 0 drops a triple; the rest unread
      {"0,0,0,0,0,0,0,0,0", std::vector<UnitEntry>{}},
      {"3,1,5", std::nullopt},
      {"3,1,5,4,1,2,7,1", std::nullopt},
      {"3,1,5,4,x,2,7,1,1", std::nullopt},
      {"3,1,5,4,1,2,7,1,", std::nullopt},
      {"3,1,5,4,1,2,7,1,99999999999", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(CurrentEntryManager::ReadCompositionText(c.text, levelOf), c.units) << c.text;
}

TEST_F(CurrentEntryManagerTest, AFallenGarrisonUnitLeavesItsGarrisonInAttacksOnly) {
  manager().viewedEntries.insert_or_assign(40, GarrisonEntry{40, 6, 20, {{3, 2, 1}, {4, 1, 2}}});
  manager().deployedFrom.insert_or_assign(900, 40);
  engine::GameObject* object = engine::GameObject::Create("Unit");
  BattleUnit* unit = object->AddComponent<BattleUnit>();
  unit->SetId(900);
  unit->SetTypeId(3);
  struct Case {
    int32_t mode;
    int32_t id;
    std::vector<UnitEntry> left;
  };
  const Case cases[] = {
      {1, 900, {{3, 2, 1}, {4, 1, 2}}},  // not an attack
      {2, 901, {{3, 2, 1}, {4, 1, 2}}},  // not deployed from a garrison
      {2, 900, {{3, 1, 1}, {4, 1, 2}}},
      {2, 900, {{4, 1, 2}}},  // the last one removes the record
      {2, 900, {{4, 1, 2}}},
  };
  for (const Case& c : cases) {
    GameFlowController::Instance().gameMode = c.mode;
    unit->SetId(c.id);
    manager().OnDeployedUnitDown(*unit);
    EXPECT_EQ(manager().FindOpponentEntry(40)->composition, c.left) << c.mode << " " << c.id;
  }
  GameFlowController::ResetForTesting();
}

TEST_F(CurrentEntryManagerTest, TheOwnGarrisonsArriveWithTheirReply) {
  ScriptReply(140037, JsonCodec::Deserialize(
                          R"([{"entry_id":"12","used_space":"6","capacity":"20",)"
                          R"("units":[{"unit_id":"3","unit_level":"2","unit_count":"3"}]},)"
                          R"({"entry_id":"15","used_space":"0","capacity":"10","units":[]}])"));
  ServerApi::RequestEntries();
  Exchange();
  ASSERT_EQ(manager().ownEntries.size(), 2u);
  const GarrisonEntry* first = manager().FindEntry(12);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->buildingId, 12);
  EXPECT_EQ(first->usedSpace, 6);
  EXPECT_EQ(first->capacity, 20);
  EXPECT_EQ(first->composition, (std::vector<UnitEntry>{{3, 3, 2}}));
  EXPECT_TRUE(manager().FindEntry(15)->composition.empty());
}

}  // namespace
}  // namespace game
