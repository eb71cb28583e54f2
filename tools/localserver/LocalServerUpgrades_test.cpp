// The local server's answers to building upgrades: paid from the run's
// wallet, the levels kept in the layout a reload gets, and premium prices
// the client names checked against the demo tables.

#include <gtest/gtest.h>

#include <string>

#include "game/json/JsonCodec.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/EnvelopeKeys.h"
#include "tools/fakeserver/FakeGameServer.h"
#include "tools/localserver/LocalServer.h"

namespace localserver {
namespace {

const std::string kContentDir = LOCALSERVER_TEST_CONTENT_DIR;

class UpgradeAnswerTest : public ::testing::Test {
 protected:
  // The reply code to a command with parameters written as JSON.
  int64_t Send(int32_t command, const char* params) {
    const game::JsonData element = server_.Reply(command, sequence_++, game::JsonCodec::Deserialize(params));
    const game::JsonObject* object = element.If<game::JsonObject>();
    const game::JsonData* code = object ? object->find(game::ProtocolKeys::kCode) : nullptr;
    const int64_t* number = code ? code->If<int64_t>() : nullptr;
    return number ? *number : -1;
  }
  std::string Row(size_t index) const { return server_.layout().at(index); }

  LocalServer server_{kContentDir};
  int32_t sequence_ = 1;
};

// The demo base: building 2 a refinery (type 2) at level 1, 4 and 5
// barracks (type 4) at level 1; the wallet 1500, 1200, 0, 250.
TEST_F(UpgradeAnswerTest, UpgradesArePaidAndKeptAndANamedPriceMustBeTheTablesOne) {
  constexpr int64_t kRefused = game::FakeGameServer::StageMode::kRefused;
  ASSERT_EQ(Row(1), "2|2|1|30|30");
  // To level 2: 900 s (46) and 300 of resource 2 (16).
  EXPECT_EQ(Send(140022, R"({"building_id":2,"premium":61})"), kRefused);
  EXPECT_EQ(server_.wallet(), (Wallet{1500, 1200, 0, 250}));
  EXPECT_EQ(Send(140022, R"({"building_id":2,"premium":62})"), 0);
  EXPECT_EQ(server_.wallet(), (Wallet{1500, 1200, 0, 188}));
  EXPECT_EQ(Row(1), "2|2|2|30|30");

  // To level 3 with resources: 700 of resource 2, the level once the work is done.
  EXPECT_EQ(Send(140006, R"({"kind":2,"building_id":2,"type_id":2,"grid_x":30,"grid_y":30})"), 0);
  EXPECT_EQ(server_.wallet(), (Wallet{1500, 500, 0, 188}));
  EXPECT_EQ(Row(1), "2|2|2|30|30");
  EXPECT_EQ(Send(140006, R"({"kind":2,"building_id":2,"type_id":2,"grid_x":30,"grid_y":30})"), kRefused)
      << "already under work";
  EXPECT_EQ(Send(140008, R"({"building_id":2})"), 0);
  EXPECT_EQ(Row(1), "2|2|3|30|30");
  EXPECT_EQ(Send(140006, R"({"kind":2,"building_id":99,"type_id":2,"grid_x":1,"grid_y":1})"), kRefused);

  // The barracks together: 1600 of resource 1 is more than the wallet
  // holds; for premium it costs 74.
  EXPECT_EQ(Send(140020, "[4,5]"), kRefused);
  EXPECT_EQ(Send(140029, R"({"building_ids":[4,5],"premium":1})"), kRefused);
  EXPECT_EQ(Send(140029, R"({"building_ids":[4,4],"premium":74})"), kRefused) << "one building twice";
  EXPECT_EQ(server_.wallet(), (Wallet{1500, 500, 0, 188}));
  EXPECT_EQ(Send(140029, R"({"building_ids":[4,5],"premium":74})"), 0);
  EXPECT_EQ(server_.wallet(), (Wallet{1500, 500, 0, 114}));
  EXPECT_EQ(Row(3), "4|4|2|23|16");
  EXPECT_EQ(Row(4), "5|4|2|19|5");
}

}  // namespace
}  // namespace localserver

namespace localserver {
namespace {

// The demo academy (building 14, type 63) at level 1: its level 2 costs
// 400 of resource 1 and 200 of resource 3 and takes 600 s; the demo wallet
// holds none of resource 3.
TEST_F(UpgradeAnswerTest, TheResearchBuildingsLevelsCostTheThirdResourceToo) {
  constexpr int64_t kRefused = game::FakeGameServer::StageMode::kRefused;
  ASSERT_EQ(Row(13), "14|63|1|33|12");
  EXPECT_EQ(Send(140006, R"({"kind":2,"building_id":14,"type_id":63,"grid_x":33,"grid_y":12})"), kRefused)
      << "short of resource 3";
  EXPECT_EQ(server_.wallet(), (Wallet{1500, 1200, 0, 250}));
  // For premium: 600 s (31), 400 of resource 1 (21) and 200 of resource 3 (11).
  EXPECT_EQ(Send(140022, R"({"building_id":14,"premium":52})"), kRefused);
  EXPECT_EQ(Send(140022, R"({"building_id":14,"premium":63})"), 0);
  EXPECT_EQ(server_.wallet(), (Wallet{1500, 1200, 0, 187}));
  EXPECT_EQ(Row(13), "14|63|2|33|12");
}

}  // namespace
}  // namespace localserver

namespace localserver {
namespace {

// A work staged on the demo hangar (building 8, type 13, level 2) shows in
// the building timers a reload asks for, holds off another upgrade, and
// once ended leaves the building idle at its level; a finished one raises it.
TEST_F(UpgradeAnswerTest, AStagedWorkShowsInTheTimersUntilItEndsOrIsFinished) {
  constexpr int64_t kRefused = game::FakeGameServer::StageMode::kRefused;
  server_.SetRunClock([] { return int64_t{1700000000}; });
  const auto timers = [this] { return game::JsonCodec::Serialize(server_.Reply(140002, sequence_++, game::JsonData())); };
  const std::string none = timers();
  EXPECT_FALSE(server_.StageWorkForSetup(99)) << "no such building";
  ASSERT_TRUE(server_.StageWorkForSetup(8));
  EXPECT_FALSE(server_.StageWorkForSetup(8)) << "at work already";
  EXPECT_NE(timers().find(R"({"8":"1700000000"})"), std::string::npos) << timers();
  EXPECT_EQ(Send(140006, R"({"kind":2,"building_id":8,"type_id":13,"grid_x":36,"grid_y":24})"), kRefused);
  server_.EndWorkForSetup(8);
  EXPECT_EQ(timers(), none);
  EXPECT_EQ(Send(140008, R"({"building_id":8})"), 0);
  EXPECT_EQ(Row(7), "8|13|2|36|24") << "an ended work raises nothing";
  EXPECT_EQ(server_.wallet(), (Wallet{1500, 1200, 0, 250}));

  ASSERT_TRUE(server_.StageWorkForSetup(8));
  EXPECT_EQ(Send(140008, R"({"building_id":8})"), 0);
  EXPECT_EQ(Row(7), "8|13|3|36|24");
  EXPECT_EQ(timers(), none);
}

}  // namespace
}  // namespace localserver

namespace localserver {
namespace {

// Cancelled work gives back half of the resources its level cost (the demo
// constants' divisor 2): an upgrade keeps the level it had and may start
// again; a construction leaves the layout. A building with no such work is
// refused and nothing is paid back.
TEST_F(UpgradeAnswerTest, CancelledWorkGivesBackHalfItsCostAndDropsTheWorkOrTheConstruction) {
  constexpr int64_t kRefused = game::FakeGameServer::StageMode::kRefused;
  ASSERT_EQ(Row(1), "2|2|1|30|30");
  EXPECT_EQ(Send(140009, R"({"kind":2,"building_id":2})"), kRefused) << "no upgrade under way";
  // To level 2: 300 of resource 2, 150 back.
  ASSERT_EQ(Send(140006, R"({"kind":2,"building_id":2,"type_id":2,"grid_x":30,"grid_y":30})"), 0);
  EXPECT_EQ(server_.wallet(), (Wallet{1500, 900, 0, 250}));
  EXPECT_EQ(Send(140009, R"({"kind":1,"building_id":2})"), kRefused) << "an upgrade is no construction";
  EXPECT_EQ(Send(140009, R"({"kind":2,"building_id":2})"), 0);
  EXPECT_EQ(server_.wallet(), (Wallet{1500, 1050, 0, 250}));
  EXPECT_EQ(Row(1), "2|2|1|30|30");
  EXPECT_EQ(Send(140009, R"({"kind":2,"building_id":2})"), kRefused) << "cancelled once";
  EXPECT_EQ(Send(140008, R"({"building_id":2})"), 0);
  EXPECT_EQ(Row(1), "2|2|1|30|30") << "a cancelled work raises nothing";
  EXPECT_EQ(Send(140006, R"({"kind":2,"building_id":2,"type_id":2,"grid_x":30,"grid_y":30})"), 0);

  // The barracks' construction (its level 1) cost 200 of resource 1: 100
  // back, its row gone.
  const size_t rows = server_.layout().size();
  ASSERT_EQ(Row(3), "4|4|1|23|16");
  EXPECT_EQ(Send(140009, R"({"kind":1,"building_id":99})"), kRefused);
  EXPECT_EQ(Send(140009, R"({"kind":1,"building_id":4})"), 0);
  EXPECT_EQ(server_.layout().size(), rows - 1);
  EXPECT_EQ(Row(3), "5|4|1|19|5");
  EXPECT_EQ(server_.wallet(), (Wallet{1600, 750, 0, 250}));
}

}  // namespace
}  // namespace localserver

namespace localserver {
namespace {

// The shortfall's purchase: the amounts named, the price the store's lists
// give (300 of resource 2 or of capped points: 16), refused whole when the
// premium is short or the amounts are not four whole numbers.
TEST_F(UpgradeAnswerTest, AShortfallIsBoughtAtTheListsPriceOrRefusedWhole) {
  constexpr int64_t kRefused = game::FakeGameServer::StageMode::kRefused;
  const char* kResource2 = R"({"res1":0,"res2":300,"res3":0,"fourth_amount":0,"purchase_number":"0"})";
  EXPECT_EQ(Send(130004, kResource2), 0);
  EXPECT_EQ(server_.wallet(), (Wallet{1500, 1500, 0, 234}));
  EXPECT_EQ(Send(130004, R"({"res1":0,"res2":0,"res3":0,"fourth_amount":300})"), 0);
  EXPECT_EQ(server_.wallet(), (Wallet{1500, 1500, 0, 218}));
  const int64_t capped = server_.cappedPoints();
  for (const char* refused : {R"({"res1":9000000,"res2":0,"res3":0,"fourth_amount":0})",
                              R"({"res1":0,"res2":-300,"res3":0,"fourth_amount":0})",
                              R"({"res1":0,"res2":0,"res3":0,"fourth_amount":0})",
                              R"({"res2":300})"}) {
    EXPECT_EQ(Send(130004, refused), kRefused) << refused;
  }
  EXPECT_EQ(server_.wallet(), (Wallet{1500, 1500, 0, 218}));
  EXPECT_EQ(server_.cappedPoints(), capped);
}

}  // namespace
}  // namespace localserver
