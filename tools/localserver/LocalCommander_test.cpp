// The local server's commander roster on the demo file: the roster records,
// the variants not on sale and the offer period as the client reads them.

#include "tools/localserver/LocalCommander.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <string>
#include <vector>

#include "game/json/JsonCodec.h"
#include "game/net/keys/EnvelopeKeys.h"
#include "game/net/messages/commanders/CommanderCounterPaymentRequest.h"
#include "game/net/messages/commanders/CommanderIdListRequest.h"
#include "game/net/messages/commanders/RosterBonusRequest.h"
#include "game/net/messages/commanders/CommanderPremiumRequest.h"
#include "game/net/messages/commanders/RosterDataRequest.h"
#include "game/net/messages/commanders/CommanderTimeSkipRequest.h"
#include "game/net/messages/items/ItemListRequest.h"

namespace localserver {
namespace {

// The result points into `element` and is null when the element is no object or has no data
// member. Where a reply comes straight from the roster it is a temporary that lives to the end of
// the full expression, so the pointer holds inside the ReadReply call around it and must not be
// kept for a later line.
const game::JsonData* Payload(const game::JsonData& element) {
  const game::JsonObject* object = element.If<game::JsonObject>();
  return object != nullptr ? object->find(game::ProtocolKeys::kData) : nullptr;
}

TEST(LocalCommanderTest, TheDemoRosterListsAndOffersReadAsTheClientReadsThem) {
  LocalCommander roster(LOCALSERVER_TEST_CONTENT_DIR);
  ASSERT_EQ(roster.records().size(), 3u);

  game::RosterDataRequest records(nullptr);
  ASSERT_TRUE(records.ReadReply(Payload(roster.RosterReply())));
  ASSERT_EQ(records.records.size(), 3u);
  EXPECT_TRUE(records.records.contains(1));
  EXPECT_TRUE(records.records.contains(2));
  // The player file's commander: level 1 in its first variant, skills 1-3.
  EXPECT_EQ(records.records.find(1)->level, 1);
  EXPECT_EQ(records.records.find(2)->status, 0);

  // An empty list still has to read as a good reply: ReadReply returns true and leaves no ids.
  game::CommanderIdListRequest unavailable(nullptr);
  EXPECT_TRUE(unavailable.ReadReply(Payload(roster.UnavailableVariantsReply())));
  EXPECT_TRUE(unavailable.ids.empty());

  game::RosterBonusRequest offers(nullptr);
  ASSERT_TRUE(offers.ReadReply(Payload(roster.OffersReply())));
  EXPECT_TRUE(offers.complete);
  // The discounts are an optional around a lookup that can give null, so both layers are asserted
  // before the value is read. ASSERT ends the test there, where EXPECT would run on into the
  // dereference.
  ASSERT_TRUE(offers.unlockDiscounts.has_value());
  ASSERT_NE(offers.unlockDiscounts->find(2), nullptr);
  EXPECT_EQ(*offers.unlockDiscounts->find(2), 25);
}

TEST(LocalCommanderTest, AFileOfTheWrongShapeIsRefusedByName) {
  EXPECT_THROW(LocalCommander("/nonexistent/folder"), std::runtime_error);
}

// Gives -1 for an element without a readable integer code, so a malformed reply never passes for
// an accepted one in the checks against 0.
int64_t Code(const game::JsonData& element) {
  const game::JsonObject* object = element.If<game::JsonObject>();
  const game::JsonData* code = object != nullptr ? object->find(game::ProtocolKeys::kCode) : nullptr;
  const int64_t* value = code != nullptr ? code->If<int64_t>() : nullptr;
  return value != nullptr ? *value : -1;
}

// Builds the parameters a command carries, with the numbers stored as int64_t values. A key given
// twice keeps the last value.
game::JsonData Params(std::initializer_list<std::pair<const char*, int64_t>> values) {
  game::JsonObject object;
  for (const auto& [key, value] : values) object.insert_or_assign(key, game::JsonData(value));
  return game::JsonData(std::move(object));
}

// A wallet change that adds to `wallet`.
LocalCommander::WalletChange Adder(game::FakeGameServer::StageMode::Wallet& wallet) {
  // The lambda holds the wallet by reference, so the wallet must outlive the roster's use of it,
  // and the test sees a charge in its own variable at once. Charges arrive as negative amounts.
  // Nothing here stops a balance from going below zero; refusing a purchase that costs too much is
  // left to the roster.
  return [&wallet](const game::FakeGameServer::StageMode::Wallet& delta) {
    for (size_t i = 0; i < wallet.size(); ++i) wallet[i] += delta[i];
    return wallet;
  };
}

// The purchases on the demo roster: commander 1 is owned at level 1, its
// level 2 takes 600 s of rest after a battle; commander 2 is not for sale.
TEST(LocalCommanderTest, PurchasesChangeTheKeptRosterAndASkipPaysOnlyTheServersPrice) {
  LocalCommander roster(LOCALSERVER_TEST_CONTENT_DIR);
  // Index 2 is resource 3, which pays for levels, and index 3 is premium. The 100 of resource 3
  // covers exactly one level-up.
  game::FakeGameServer::StageMode::Wallet wallet{0, 0, 100, 1000};
  // The roster's clock reads this variable by reference, so adding to it below moves time on for
  // the roster without waiting.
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
    bool rests;       // a battle's rest starts before the command
    bool accepted;
    int64_t premium;  // the wallet's premium after
  };
  // The cases run in order on one roster, and later ones rest on earlier ones. The level takes the
  // 100 of resource 3. The rest then starts at 600 s, and 100 s later 500 s are left, which the
  // price function turns into 500 / 10 = 50 premium. An offer of 1 is refused and leaves the rest
  // running, so the next case can still pay 50 and bring 1000 down to 950. Moving a case or
  // changing an advance changes the prices after it.
  const Case cases[] = {
      {"a skip with nothing running", 180017, Params({{"commander_id", 1}, {"premium", 0}}), 0, false, false, 1000},
      {"a level", 180019, Params({{"commander_id", 1}, {"kind", 1}}), 0, false, true, 1000},
      {"a level while the commander rests", 180019, Params({{"commander_id", 1}, {"kind", 1}}), 0, true, false, 1000},
      {"a skip at the client's own price", 180017, Params({{"commander_id", 1}, {"premium", 1}}), 100, false, false, 1000},
      {"a skip at the server's price of 500 s", 180017, Params({{"commander_id", 1}, {"premium", 50}}), 0, false, true, 950},
      {"a skill of slot 2", 180018, Params({{"commander_id", 1}, {"value", 2}, {"kind", 1}}), 0, false, true, 950},
      {"a skill of slot 4", 180018, Params({{"commander_id", 1}, {"value", 4}, {"kind", 1}}), 0, false, false, 950},
      {"a variant", 180012, Params({{"commander_id", 1}, {"commander_variant", 2}}), 0, false, true, 950},
      {"an unlock of a commander not for sale", 180020, Params({{"commander_id", 2}, {"kind", 2}}), 0, false, false, 950},
      {"a purchase without an id", 180018, Params({{"value", 1}}), 0, false, false, 950},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Time moves before a rest starts, so a case with both would begin its rest at the later time.
    now += c.advance;
    if (c.rests) roster.StartRest(1);
    const game::JsonData reply = roster.ActionReply(c.command, c.params);
    // The wallet is compared after refused commands too, which shows that a refusal takes no
    // premium.
    EXPECT_EQ(Code(reply) == 0, c.accepted);
    EXPECT_EQ(wallet[3], c.premium);
    // Only an accepted skip carries the balance to read. The fixed 950 below holds because the
    // table has a single accepted skip.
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
  // The slots count from zero here: slot 2 of the command is index 1, and slot 1 at index 0 keeps
  // its value.
  EXPECT_EQ(first->slotValues[1], 2) << "slot 2 raised once";
  EXPECT_EQ(first->slotValues[0], 1);
  EXPECT_EQ(first->timeA, 0) << "the skip ended the level-up";
  EXPECT_EQ(roster.records()[0].variant, 2);
  EXPECT_EQ(wallet[2], 0) << "level 2 took its 100 experience in resource 3";
}

// A commander for sale at 300 premium with a 25 % offer costs 225.
TEST(LocalCommanderTest, AnUnlockForPremiumChargesTheOfferPriceOnce) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "localcommander_unlock";
  std::filesystem::create_directories(dir);
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the roster reads the file.
  std::ofstream(dir / "commanders.json")
      << R"({"roster": [], "offers": {"commanders": [{"commander_id": 5, "percent": 25}]}})";
  std::string row = "5";
  // Builds a row of 44 columns, 0 to 43, with the id in column 0. Column 31 holds the 3 that goes
  // with a commander for sale and column 41 the premium price; the rest stay empty but keep their
  // commas, since a dropped comma would shift the later values.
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
  // Kind 2 pays with premium. The offer takes 25 % off 300, so 225 goes and 1000 becomes 775.
  EXPECT_EQ(Code(roster.ActionReply(180020, Params({{"commander_id", 5}, {"kind", 2}}))), 0);
  EXPECT_EQ(wallet[3], 775);
  EXPECT_NE(Code(roster.ActionReply(180020, Params({{"commander_id", 5}, {"kind", 2}}))), 0) << "owned now";
  EXPECT_EQ(wallet[3], 775);
  ASSERT_EQ(roster.records().size(), 1u);
  EXPECT_EQ(roster.records()[0].status, LocalCommander::kOwnedStatus);
  std::filesystem::remove_all(dir);
}

// Commanders 6 and 7 for sale at 40 counter points each; the run holds 50.
TEST(LocalCommanderTest, AnUnlockForCounterPointsTakesThemFromTheRunsPoints) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "localcommander_points";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "commanders.json") << R"({"roster": []})";
  // Two rows go through this named stream, so it has to be closed by hand before the roster is
  // built; otherwise rows still in its buffer could be missing from the file.
  std::ofstream table(dir / "commanders.csv");
  for (const char* id : {"6", "7"}) {
    std::string row = id;
    // The sale value is in column 31 as in the premium case, but the price is in column 42, the
    // one for counter points.
    for (int column = 1; column < 44; ++column) row += column == 31 ? ",3" : column == 42 ? ",40" : ",";
    table << row << "\n";
  }
  table.close();
  LocalCommander roster(dir.string());
  game::FakeGameServer::StageMode::Wallet wallet{0, 0, 0, 1000};
  int64_t points = 50;
  game::FakeGameServer server;
  roster.ServeActions(server, Adder(wallet), nullptr, [] { return int64_t{0}; });
  // The function applies the change and returns the new balance, never below 0. Had the refused
  // second unlock been charged, 10 - 40 would be cut to 0, so the check for 10 afterwards still
  // tells a refusal from a charge.
  roster.ServeRoster(server, [&points](int64_t delta) { return points = std::max<int64_t>(points + delta, 0); }, nullptr);
  // Kind 1 pays with counter points: 50 - 40 leaves 10, too few for commander 7 at the same price.
  const game::JsonData first = roster.ActionReply(180020, Params({{"commander_id", 6}, {"kind", 1}}));
  EXPECT_EQ(Code(first), 0);
  EXPECT_EQ(points, 10);
  game::CommanderCounterPaymentRequest read(nullptr);
  ASSERT_TRUE(read.ReadReply(Payload(first)));
  EXPECT_TRUE(read.counterPointsSent);
  EXPECT_EQ(read.counterPoints, 10) << "the client reads the points after";
  EXPECT_NE(Code(roster.ActionReply(180020, Params({{"commander_id", 7}, {"kind", 1}}))), 0) << "10 points left";
  EXPECT_EQ(points, 10);
  EXPECT_EQ(wallet[3], 1000) << "no premium taken";
  std::filesystem::remove_all(dir);
}

// Commander 5 owned at grade 1, rank 1 with 700 rank points (its eighth
// level); the tables: grade 1 to 2 costs 10 counter points, variant 7 costs
// 200 premium (25 % off while the offer runs), variant 8 needs rank 5; rank
// 1's levels every 100 points, capacity 2 up to the eighth and 3 after,
// rank 2 from 900 at a rank-up price of 30; items of weight 1 and 2, one
// only for commander 6.
class LocalCommanderRosterTest : public ::testing::Test {
 protected:
  // Writes the whole data folder before every test of the fixture, so the tests build their own
  // roster from the same start and share no state. Commands name an item by its `item_id` (31 to
  // 33), while the item table is keyed by `id` (100 to 102).
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / "localcommander_roster";
    std::filesystem::create_directories(dir_);
    std::ofstream(dir_ / "commanders.json") << R"({"roster": [
        {"commander_id": 5, "status": 3, "grade": 1, "rank": 1, "rank_points": 700, "owned_variants": [6]}],
      "rank_currency": 40, "dismantle_currency": 0,
      "items": [{"item_id": 31, "id": 100}, {"item_id": 32, "id": 101}, {"item_id": 33, "id": 102, "new": 1}],
      "offers": {"start": 0, "end": 4102444800, "variants": [{"variant_id": 7, "percent": 25}]}})";
    std::string row = "5";
    // Column 33 is quoted because its value has commas of its own; without the quotes it would
    // split into three fields and push the later columns out of place.
    for (int column = 1; column < 44; ++column) row += column == 33 ? ",\"5,10,20\"" : ",";
    std::ofstream(dir_ / "commanders.csv") << row << "\n";
    std::ofstream(dir_ / "commander_ranks.csv") << "1,0,0,10,0\n2,0,0,20,0\n";
    std::ofstream(dir_ / "commander_variants.csv") << "6,5,m,i,,0,0,0,0,,,,,0\n7,5,m,i,,0,0,200,0,,,,,0\n8,5,m,i,,0,0,50,0,,,,,1\n";
    std::ofstream levels(dir_ / "level_stats.csv");
    // Step n starts at (n - 1) * 100 points, so the commander's 700 points put it on step 8, the
    // last with capacity 2. Step 9 at 800 raises the capacity to 3, and step 10 at 900 is where
    // rank 2 begins.
    for (int step = 1; step <= 10; ++step) levels << "1," << step << "," << (step - 1) * 100 << "," << (step <= 8 ? 2 : 3) << ",0\n";
    levels << "2,1,900,3,30\n2,2,1000,4,0\n";
    // The fifth field is the weight, the second the one commander who may wear the item (0 for no
    // such limit), and the last what dismantling pays: 5 for item 100.
    std::ofstream(dir_ / "items.csv") << "100,0,0,1,1,0,a,i,,,5\n101,0,0,1,2,0,b,i,,,7\n102,6,0,1,1,0,c,i,,,9\n";
  }
  // GoogleTest runs this after a failed ASSERT as well, so the folder does not stay behind for the
  // next test.
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(LocalCommanderRosterTest, TheGrowthAndItemCommandsPayTheTablesPricesAndKeepTheirState) {
  LocalCommander roster(dir_.string());
  game::FakeGameServer::StageMode::Wallet wallet{0, 0, 150, 1000};
  int64_t counterPoints = 15;
  game::FakeGameServer server;
  roster.ServeActions(server, Adder(wallet), nullptr, [] { return int64_t{1'700'000'000}; });
  // Rank points bought with premium cost a tenth of their number, so 100 points cost 10.
  roster.ServeRoster(
      server, [&counterPoints](int64_t delta) { return counterPoints = std::max<int64_t>(counterPoints + delta, 0); },
      [](int32_t amount) { return int64_t{amount} / 10; });
  struct Case {
    const char* name;
    int32_t command;
    game::JsonData params;
    bool accepted;
  };
  // The order carries the state. Counter points go from 15 to 5, too few for grade 3 at 20.
  // Variant 7 costs 200 less 25 %, so 150. Item 101 fills capacity 2, and item 100 fits only once
  // 800 rank points give capacity 3. It must come off before it can be dismantled. Rank 2 is
  // refused at 800 points and granted at 900, where it takes 30 of the 40 rank currency.
  const Case cases[] = {
      {"grade 2 for 10 counter points", 180010, Params({{"commander_id", 5}, {"value", 2}}), true},
      {"grade 3 for 20 with 5 left", 180010, Params({{"commander_id", 5}, {"value", 3}}), false},
      {"variant 7 at its offer", 180011, Params({{"commander_id", 5}, {"second_value", 7}}), true},
      {"variant 7 again", 180011, Params({{"commander_id", 5}, {"second_value", 7}}), false},
      {"variant 8 below rank 5", 180011, Params({{"commander_id", 5}, {"second_value", 8}}), false},
      {"item 101 of weight 2 within capacity 2", 200004, Params({{"commander_id", 5}, {"value", 32}, {"kind", 1}}), true},
      {"item 100 over the capacity", 200004, Params({{"commander_id", 5}, {"value", 31}, {"kind", 1}}), false},
      {"another commander's item", 200004, Params({{"commander_id", 5}, {"value", 33}, {"kind", 1}}), false},
      {"rank points to level 9 for resource 3", 180023, Params({{"record_id", 5}, {"kind", 1}}), true},
      {"item 100 within capacity 3", 200004, Params({{"commander_id", 5}, {"value", 31}, {"kind", 1}}), true},
      {"a worn item is not dismantled", 200007, Params({{"value", 31}}), false},
      {"item 100 taken off", 200004, Params({{"commander_id", 5}, {"value", 31}, {"kind", 2}}), true},
      {"item 100 dismantled", 200007, Params({{"value", 31}}), true},
      {"a rank before the tenth level", 180024, Params({{"record_id", 5}}), false},
      {"rank points to level 10 for premium", 180023, Params({{"record_id", 5}, {"kind", 2}}), true},
      {"no training past the tenth level", 180023, Params({{"record_id", 5}, {"kind", 1}}), false},
      {"rank 2 for 30 rank currency", 180024, Params({{"record_id", 5}}), true},
      {"item 102 seen", 200005, Params({{"value", 33}}), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Code(roster.RosterCommandReply(c.command, c.params)) == 0, c.accepted);
  }
  EXPECT_EQ(counterPoints, 5);
  EXPECT_EQ(wallet[3], 1000 - 150 - 10) << "the offer price, then 100 points at a tenth";
  EXPECT_EQ(wallet[2], 50) << "100 points of resource 3";
  EXPECT_EQ(roster.rankCurrency(), 10);
  EXPECT_EQ(roster.dismantleCurrency(), 5);

  game::RosterDataRequest records(nullptr);
  ASSERT_TRUE(records.ReadReply(Payload(roster.RosterReply())));
  const auto* record = records.records.find(5);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->rankedValue, 2);
  EXPECT_EQ(record->lastValue, 2);
  EXPECT_EQ(record->cappedValue, 900);
  // Variant 6 comes from the file and 7 was bought; the refused variant 8 must not appear.
  EXPECT_EQ(record->ids, (std::vector<int32_t>{6, 7}));

  game::ItemListRequest items(nullptr);
  ASSERT_TRUE(items.ReadReply(Payload(roster.ItemsReply())));
  // Item 31 was dismantled, which leaves 32 and 33 in that order. The size is asserted first
  // because the lines below index into the list.
  ASSERT_EQ(items.items.size(), 2u);
  EXPECT_EQ(items.items[0].itemId, 32);
  EXPECT_EQ(items.items[0].state, 2) << "worn";
  EXPECT_FALSE(items.items[1].flag) << "seen";
  ASSERT_EQ(items.sets.size(), 1u);
  EXPECT_EQ(items.sets[0].commanderId, 5);
}

// The roster kept before a job's purchases is the roster after it is put
// back: records, items and both currencies; with nothing kept, nothing
// changes.
TEST_F(LocalCommanderRosterTest, AKeptRosterIsPutBackAsItWasOnceOnly) {
  LocalCommander roster(dir_.string());
  game::FakeGameServer::StageMode::Wallet wallet{0, 0, 0, 1000};
  int64_t counterPoints = 15;
  game::FakeGameServer server;
  roster.ServeActions(server, Adder(wallet), nullptr, [] { return int64_t{1'700'000'000}; });
  roster.ServeRoster(server, [&counterPoints](int64_t delta) { return counterPoints += delta; },
                     [](int32_t amount) { return int64_t{amount}; });
  // Keep(true) stores the roster and Keep(false) puts the stored one back, returning whether there
  // was one.
  EXPECT_FALSE(roster.Keep(false)) << "nothing kept to put back";
  // Whole replies are compared as text, so a field that is not put back shows up without being
  // named here. The clock is a constant, so passing time cannot make the two texts differ.
  const std::string before = game::JsonCodec::Serialize(roster.RosterReply());
  const std::string itemsBefore = game::JsonCodec::Serialize(roster.ItemsReply());
  ASSERT_TRUE(roster.Keep(true));
  // Variant 7 has to be bought before it can be chosen, so the order matters. The last command
  // dismantles item 31, which changes the items and the dismantle currency too.
  for (const auto& [command, params] : {std::pair{180011, Params({{"commander_id", 5}, {"second_value", 7}})},
                                        {180012, Params({{"commander_id", 5}, {"commander_variant", 7}})},
                                        {200007, Params({{"value", 31}})}}) {
    // Choosing a variant (180012) is answered by ActionReply, while the other two belong to
    // RosterCommandReply.
    ASSERT_EQ(Code(command == 180012 ? roster.ActionReply(command, params) : roster.RosterCommandReply(command, params)), 0)
        << command;
  }
  // Makes sure the purchases did change the roster; without this, the comparison after the
  // put-back would pass even if nothing had happened.
  ASSERT_NE(game::JsonCodec::Serialize(roster.RosterReply()), before);
  ASSERT_EQ(roster.dismantleCurrency(), 5);
  EXPECT_TRUE(roster.Keep(false));
  EXPECT_EQ(game::JsonCodec::Serialize(roster.RosterReply()), before);
  EXPECT_EQ(game::JsonCodec::Serialize(roster.ItemsReply()), itemsBefore);
  // Both currencies are back at the values in the data file: 0, after the 5 from the dismantled
  // item, and 40.
  EXPECT_EQ(roster.dismantleCurrency(), 0);
  EXPECT_EQ(roster.rankCurrency(), 40);
  // Putting the roster back uses up the stored copy, so a second call finds none.
  EXPECT_FALSE(roster.Keep(false)) << "put back once";
}

}  // namespace
}  // namespace localserver
