// The local server's commander roster on the demo file: the roster records,
// the variants not on sale and the offer period as the client reads them.

#include "tools/localserver/LocalCommander.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/json/JsonCodec.h"
#include "game/net/keys/EnvelopeKeys.h"
#include "game/net/messages/CommanderIdListRequest.h"
#include "game/net/messages/RosterBonusRequest.h"
#include "game/net/messages/CommanderPremiumRequest.h"
#include "game/net/messages/RosterDataRequest.h"
#include "game/net/messages/CommanderTimeSkipRequest.h"

namespace localserver {
namespace {

const game::JsonData* Payload(const game::JsonData& element) {
  const game::JsonObject* object = element.If<game::JsonObject>();
  return object != nullptr ? object->find(game::ProtocolKeys::kData) : nullptr;
}

TEST(LocalCommanderTest, TheDemoRosterListsAndOffersReadAsTheClientReadsThem) {
  LocalCommander roster(LOCALSERVER_TEST_CONTENT_DIR);
  ASSERT_EQ(roster.records().size(), 2u);

  game::RosterDataRequest records(nullptr);
  ASSERT_TRUE(records.ReadReply(Payload(roster.RosterReply())));
  ASSERT_EQ(records.records.size(), 2u);
  EXPECT_TRUE(records.records.contains(1));
  EXPECT_TRUE(records.records.contains(2));
  // The player file's commander: level 1 in its first variant, skills 1-3.
  EXPECT_EQ(records.records.find(1)->level, 1);
  EXPECT_EQ(records.records.find(2)->status, 0);

  game::CommanderIdListRequest unavailable(nullptr);
  EXPECT_TRUE(unavailable.ReadReply(Payload(roster.UnavailableVariantsReply())));
  EXPECT_TRUE(unavailable.ids.empty());

  game::RosterBonusRequest offers(nullptr);
  ASSERT_TRUE(offers.ReadReply(Payload(roster.OffersReply())));
  EXPECT_TRUE(offers.complete);
  ASSERT_TRUE(offers.unlockDiscounts.has_value());
  ASSERT_NE(offers.unlockDiscounts->find(2), nullptr);
  EXPECT_EQ(*offers.unlockDiscounts->find(2), 25);
}

TEST(LocalCommanderTest, AFileOfTheWrongShapeIsRefusedByName) {
  EXPECT_THROW(LocalCommander("/nonexistent/folder"), std::runtime_error);
}

int64_t Code(const game::JsonData& element) {
  const game::JsonObject* object = element.If<game::JsonObject>();
  const game::JsonData* code = object != nullptr ? object->find(game::ProtocolKeys::kCode) : nullptr;
  const int64_t* value = code != nullptr ? code->If<int64_t>() : nullptr;
  return value != nullptr ? *value : -1;
}

game::JsonData Params(std::initializer_list<std::pair<const char*, int64_t>> values) {
  game::JsonObject object;
  for (const auto& [key, value] : values) object.insert_or_assign(key, game::JsonData(value));
  return game::JsonData(std::move(object));
}

// A wallet change that adds to `wallet`.
LocalCommander::WalletChange Adder(game::FakeGameServer::StageMode::Wallet& wallet) {
  return [&wallet](const game::FakeGameServer::StageMode::Wallet& delta) {
    for (size_t i = 0; i < wallet.size(); ++i) wallet[i] += delta[i];
    return wallet;
  };
}

// The purchases on the demo roster: commander 1 is owned at level 1, its
// level 2 takes 600 s; commander 2 is not for sale.
TEST(LocalCommanderTest, PurchasesChangeTheKeptRosterAndASkipPaysOnlyTheServersPrice) {
  LocalCommander roster(LOCALSERVER_TEST_CONTENT_DIR);
  game::FakeGameServer::StageMode::Wallet wallet{0, 0, 0, 1000};
  int64_t now = 1'700'000'000;
  game::FakeGameServer server;
  roster.ServeActions(
      server,
      Adder(wallet),
      [](int32_t seconds) { return int64_t{seconds} / 10; }, [&now] { return now; });
  struct Case {
    const char* name;
    int32_t command;
    game::JsonData params;
    int64_t advance;  // seconds before the command
    bool accepted;
    int64_t premium;  // the wallet's premium after
  };
  const Case cases[] = {
      {"a skip with nothing running", 180017, Params({{"commander_id", 1}, {"premium", 0}}), 0, false, 1000},
      {"a level", 180019, Params({{"commander_id", 1}, {"kind", 1}}), 0, true, 1000},
      {"a second level while the first runs", 180019, Params({{"commander_id", 1}, {"kind", 1}}), 0, false, 1000},
      {"a skip at the client's own price", 180017, Params({{"commander_id", 1}, {"premium", 1}}), 100, false, 1000},
      {"a skip at the server's price of 500 s", 180017, Params({{"commander_id", 1}, {"premium", 50}}), 0, true, 950},
      {"a skill of slot 2", 180018, Params({{"commander_id", 1}, {"value", 2}, {"kind", 1}}), 0, true, 950},
      {"a skill of slot 4", 180018, Params({{"commander_id", 1}, {"value", 4}, {"kind", 1}}), 0, false, 950},
      {"a variant", 180012, Params({{"commander_id", 1}, {"commander_variant", 2}}), 0, true, 950},
      {"an unlock of a commander not for sale", 180020, Params({{"commander_id", 2}, {"kind", 2}}), 0, false, 950},
      {"a purchase without an id", 180018, Params({{"value", 1}}), 0, false, 950},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    now += c.advance;
    const game::JsonData reply = roster.ActionReply(c.command, c.params);
    EXPECT_EQ(Code(reply) == 0, c.accepted);
    EXPECT_EQ(wallet[3], c.premium);
    if (c.command == 180017 && c.accepted) {
      game::CommanderTimeSkipRequest skip(nullptr);
      ASSERT_TRUE(skip.ReadReply(Payload(reply)));
      EXPECT_EQ(skip.replyPremium, 950) << "the client reads the wallet after";
    }
  }
  game::RosterDataRequest records(nullptr);
  ASSERT_TRUE(records.ReadReply(Payload(roster.RosterReply())));
  const auto* first = records.records.find(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->level, 2);
  EXPECT_EQ(first->slotValues[1], 2) << "slot 2 raised once";
  EXPECT_EQ(first->slotValues[0], 1);
  EXPECT_EQ(first->timeA, 0) << "the skip ended the level-up";
  EXPECT_EQ(roster.records()[0].variant, 2);
}

// A commander for sale at 300 premium with a 25 % offer costs 225.
TEST(LocalCommanderTest, AnUnlockForPremiumChargesTheOfferPriceOnce) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "localcommander_unlock";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "commanders.json")
      << R"({"roster": [], "offers": {"commanders": [{"commander_id": 5, "percent": 25}]}})";
  std::string row = "5";
  for (int column = 1; column < 44; ++column) {
    row += ",";
    if (column == 31) row += "3";
    if (column == 41) row += "300";
  }
  std::ofstream(dir / "commanders.csv") << row << "\n";
  LocalCommander roster(dir.string());
  game::FakeGameServer::StageMode::Wallet wallet{0, 0, 0, 1000};
  game::FakeGameServer server;
  roster.ServeActions(
      server,
      Adder(wallet),
      nullptr, [] { return int64_t{0}; });
  EXPECT_EQ(Code(roster.ActionReply(180020, Params({{"commander_id", 5}, {"kind", 2}}))), 0);
  EXPECT_EQ(wallet[3], 775);
  EXPECT_NE(Code(roster.ActionReply(180020, Params({{"commander_id", 5}, {"kind", 2}}))), 0) << "owned now";
  EXPECT_EQ(wallet[3], 775);
  ASSERT_EQ(roster.records().size(), 1u);
  EXPECT_EQ(roster.records()[0].status, LocalCommander::kOwnedStatus);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace localserver
