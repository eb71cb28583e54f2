// The unit level index and the unit stats model against the fake game
// server through the real transport: the start-up replies that fill them,
// the unit-level start and the army top-up.
#include <gtest/gtest.h>

#include "game/api/ApiTestFixture_test.h"
#include "game/api/ServerApi.h"
#include "game/base/PlayerDataLoader.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/TablePacker.h"
#include "game/json/JsonCodec.h"
#include "game/models/UnitLevelIndex.h"
#include "game/models/UnitStatsModel.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/messages/production/UnitLevelStartRequest.h"
#include "game/net/ProtocolKeys.h"

namespace game {
namespace {

// Clears the level index before and after each test and writes a small troop table. Army size is
// weighed by each type's space, so the expected totals depend on the spaces set here.
class UnitModelCallTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    ResetModels();
    // Type 1: space 1; type 5: space 1; type 6: space 5.
    auto troop = [](int32_t id, int32_t space) {
      // Fills all 35 columns with "0" and then sets those that matter: the id in column 0, the
      // space in column 7 and a dash in the last.
      std::vector<std::string> row(35, "0");
      row[0] = std::to_string(id);
      row[7] = std::to_string(space);
      row[34] = "-";
      return row;
    };
    WriteDataTables({TablePacker::Pack("troops", {troop(1, 1), troop(5, 1), troop(6, 5)})});
  }
  void TearDown() override {
    ResetModels();
    ApiTest::TearDown();
  }
  static void ResetModels() {
    UnitLevelIndex::Instance().InitLevels();
  }
};

TEST_F(UnitModelCallTest, StartUpRepliesFillTheLevelsLanesQueuesAndCounts) {
  ScriptReply(160001, JsonCodec::Deserialize(R"([{"unit_type":"3","level":"4"},{"unit_type":"19","level":"2"}])"));
  ScriptReply(160005, JsonCodec::Deserialize(R"({"lane2":{"unit_type":"7","start":"1700000000"}})"));
  ScriptReply(150002, JsonCodec::Deserialize(R"([{"building_id":"4","elapsed":"30","unit_counts":{"5":"2"}}])"));
  ScriptReply(150003, JsonCodec::Deserialize(R"([{"5":"10","6":"4"}])"));
  PlayerDataLoader& loader = PlayerDataLoader::Instance();
  loader.RequestUnitLevels();
  loader.RequestUnitLevelValues();
  loader.RequestProductionQueues();
  loader.RequestUnitCounts();
  Exchange();
  // The mask reaches 0 only when all four requests have been answered, so one unread reply would
  // show here before the model checks.
  EXPECT_EQ(loader.GetPendingMask(), 0);
  UnitLevelIndex& levels = UnitLevelIndex::Instance();
  EXPECT_EQ(levels.GetLevel(TroopType{3}), 4);
  // Type 4 is missing from the reply and reads as level 1, while type 19 was sent with level 2 and
  // still reads as 0: the index does not take it.
  EXPECT_EQ(levels.GetLevel(TroopType{4}), 1);
  EXPECT_EQ(levels.GetLevel(TroopType{19}), 0);
  EXPECT_EQ(levels.GetLaneUnit(2), TroopType{7});
  // Lanes count from 1 but the array from 0, so lane 2 is at index 1. The reply's seconds are kept
  // as milliseconds: 1700000000 becomes 1700000000000.
  EXPECT_EQ(levels.LaneStartTime[1], 1700000000000);
  EXPECT_FALSE(levels.IsLaneBusy(1));
  UnitStatsModel& army = UnitStatsModel::Instance();
  // Ten of type 5 at space 1 and four of type 6 at space 5 make 10 + 20 = 30. The two units still
  // in the queue are not part of it.
  EXPECT_EQ(army.GetArmySize(), 30);
  ASSERT_NE(army.FindEntry(TroopType{6}), nullptr);
  EXPECT_EQ(army.FindEntry(TroopType{6})->count, 4);
  EXPECT_EQ(UnitStatsModel::GetTotalQueuedUnits(), 2);
}

TEST_F(UnitModelCallTest, TheUnitLevelStartSendsTheTypeItsLaneAndTheWallet) {
  SetWallet(10, 20, 30, 40);
  ScriptReply(160002, JsonObject{{std::string(ProtocolKeys::kWallet1), "10"},
                                 {std::string(ProtocolKeys::kWallet2), "20"},
                                 {std::string(ProtocolKeys::kWallet3), "30"},
                                 {std::string(ProtocolKeys::kPremium), "40"}});
  UnitLevelIndex& levels = UnitLevelIndex::Instance();
  levels.StartUpgrade(TroopType{12});
  ASSERT_FALSE(net().commands().empty());
  // Looked at before the exchange, while the command is still the last one in the network's list;
  // the cast also proves its type.
  auto* sent = dynamic_cast<UnitLevelStartRequest*>(net().commands().back().get());
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(ServerApi::Expected(*sent), (WalletAmounts{10, 20, 30, 40}));
  // Type 12 occupies lane 3 at once, before the server has answered.
  EXPECT_EQ(levels.GetLaneUnit(3), TroopType{12});
  Exchange();
  EXPECT_EQ(Params(160002), R"({"unit_type":"12","lane":"3"})");
}

// The request is for 15 less the current size: 9 asks for 6, 14 asks for 1, and 15 has no gap and
// sends nothing.
TEST_F(UnitModelCallTest, TheTopUpAsksForTypeOneUpToFifteenAndAddsTheGrant) {
  UnitStatsModel& army = UnitStatsModel::Instance();
  struct Case {
    int32_t size;
    const char* asked;  // none: nothing sent
  };
  for (const Case& c : {Case{9, R"({"1":"6"})"}, Case{15, nullptr}, Case{14, R"({"1":"1"})"}}) {
    SCOPED_TRACE(c.size);
    army.SetArmySize(c.size);
    const size_t sent = server_->CommandsOf(150005).size();
    // The grant is 6 in each case, whatever was asked. At size 14 the request is for 1 but the
    // army must reach 20, so the reply decides what joins and not the request.
    ScriptReply(150005, JsonCodec::Deserialize(R"([{"1":"6"}])"));
    army.RequestArmyTopUp();
    Exchange();
    // With nothing asked there is no new command to read parameters from, so only the unchanged
    // count is checked.
    if (c.asked == nullptr) {
      EXPECT_EQ(server_->CommandsOf(150005).size(), sent);
      continue;
    }
    ASSERT_EQ(server_->CommandsOf(150005).size(), sent + 1);
    EXPECT_EQ(Params(150005), c.asked);
    EXPECT_EQ(army.GetArmySize(), c.size + 6) << "the granted units join one by one";
  }
}

}  // namespace
}  // namespace game
