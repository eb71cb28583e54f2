// The garrison tallies against the fake game server: what the current
// garrison's synchronisation sends, and the battle's copies of the other
// player's garrisons.

#include "game/models/CurrentEntryManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/api/ApiTestFixture_test.h"
#include "game/json/JsonCodec.h"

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

}  // namespace
}  // namespace game
