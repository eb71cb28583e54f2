// The local server's timed store on the demo file: the offer with its time
// running from the run's start, bought once from the run's premium, and
// the pass, charged once while it runs; the rotating shop's state as the
// client reads it, its offers and featured offer sold once, the wheel's
// positions in turn and the paid refresh.

#include "tools/localserver/LocalShop.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "game/json/JsonCodec.h"
#include "game/models/ConfirmationRequestModel.h"
#include "game/net/messages/confirmation/ConfirmationStateRequest.h"
#include "game/net/keys/EnvelopeKeys.h"
#include "tools/fakeserver/FakeGameServer.h"

namespace localserver {
namespace {

using game::JsonCodec;

// Serializes the data field of a reply element. An element that is no object or has no such field
// gives "?", which equals none of the JSON texts the tests expect, so the mismatch shows up in the
// failure message.
std::string Payload(const game::JsonData& element) {
  const game::JsonObject* object = element.If<game::JsonObject>();
  const game::JsonData* data = object != nullptr ? object->find(game::ProtocolKeys::kData) : nullptr;
  return data != nullptr ? JsonCodec::Serialize(*data) : "?";
}

TEST(LocalShopTest, TheOfferRunsFromTheStartAndSellsOnceFromThePremiumHeld) {
  LocalShop shop(LOCALSERVER_TEST_CONTENT_DIR);
  const LocalShop::Offer& offer = shop.offer();
  ASSERT_GT(offer.seconds, 100);
  ASSERT_FALSE(offer.rewards.empty());
  game::FakeGameServer server;
  // One premium below the price, so the first purchase has to be refused for lack of funds alone.
  LocalShop::Amounts wallet{0, 0, 0, offer.price - 1};
  int64_t now = 1000;
  // Stands in for the server's wallet: it adds the delta and returns the balance after it. The
  // capture is by reference, so a balance the test sets later is the one the shop sees next.
  shop.Serve(server, [&wallet](const LocalShop::Amounts& delta) {
    for (size_t i = 0; i < wallet.size(); ++i) wallet[i] += delta[i];
    return wallet;
  }, [&now] { return now; });
  // Serve ran with the clock at 1000, which counts as the run's start. At 1100 the offer must
  // therefore have its lifetime less 100 seconds left.
  now += 100;
  const game::JsonData reply = JsonCodec::Deserialize(Payload(shop.OfferReply()));
  const game::JsonObject& fields = reply.Get<game::JsonObject>();
  // The reply carries its numbers as strings, so the comparisons are between texts.
  EXPECT_EQ(fields.find("seconds_left")->Get<std::string>(), std::to_string(offer.seconds - 100));
  EXPECT_EQ(fields.find("state")->Get<std::string>(), "0");
  EXPECT_EQ(fields.find("value3")->Get<std::string>(), std::to_string(offer.price));

  EXPECT_EQ(Payload(shop.BuyOfferReply()), R"({"status":"0"})") << "one short";
  wallet[3] = offer.price + 5;
  EXPECT_EQ(Payload(shop.BuyOfferReply()), R"({"status":"1"})");
  EXPECT_EQ(wallet[3], 5);
  EXPECT_EQ(Payload(shop.BuyOfferReply()), R"({"status":"0"})") << "once";
  EXPECT_EQ(wallet[3], 5);
  // A sold offer is still answered, with state 1 in place of the 0 read before the sale.
  EXPECT_NE(Payload(shop.OfferReply()).find(R"("state":"1")"), std::string::npos);
}

// An ended offer (its time run out, or an end staged) answers no rewards
// and 0 seconds, so the client shows the pass in its place, and is not
// sold; put back on sale it sells again.
TEST(LocalShopTest, AnEndedOfferAnswersNoRewardsAndIsNotSold) {
  LocalShop shop(LOCALSERVER_TEST_CONTENT_DIR);
  const LocalShop::Offer& offer = shop.offer();
  game::FakeGameServer server;
  // Ten times the price, so a refusal further down cannot come from a short wallet.
  LocalShop::Amounts wallet{0, 0, 0, 10 * offer.price};
  int64_t now = 1000;
  shop.Serve(server, [&wallet](const LocalShop::Amounts& delta) {
    for (size_t i = 0; i < wallet.size(); ++i) wallet[i] += delta[i];
    return wallet;
  }, [&now] { return now; });
  // Reads the two fields that tell a running offer from an ended one: the seconds left and the
  // number of rewards.
  const auto seen = [&shop] {
    const game::JsonData reply = JsonCodec::Deserialize(Payload(shop.OfferReply()));
    const game::JsonObject& fields = reply.Get<game::JsonObject>();
    return std::pair{fields.find("seconds_left")->Get<std::string>(),
                     fields.find("pairs")->Get<game::JsonList>().size()};
  };
  using State = LocalShop::OfferState;
  ASSERT_EQ(seen(), std::pair(std::to_string(offer.seconds), offer.rewards.size()));
  // The order of the two cases matters. The staged end has to be tried while time is still left,
  // and the second case moves the clock a whole lifetime on, which the checks after the loop build
  // on.
  for (const auto& [name, end] : std::initializer_list<std::pair<const char*, std::function<void()>>>{
           {"staged", [&shop] { EXPECT_EQ(shop.SetOfferState(State::Ended), State::OnSale); }},
           {"run out", [&now, &offer] { now += offer.seconds; }},
       }) {
    SCOPED_TRACE(name);
    end();
    EXPECT_EQ(shop.offerState(), State::Ended);
    EXPECT_EQ(seen(), std::pair(std::string("0"), size_t{0}));
    EXPECT_EQ(Payload(shop.BuyOfferReply()), R"({"status":"0"})");
    EXPECT_EQ(wallet[3], 10 * offer.price);
    // Takes back the staged end of the first case, so the second starts from an offer on sale.
    // After the second case it changes nothing that shows, because the clock alone keeps the offer
    // ended.
    shop.SetOfferState(State::OnSale);
  }
  EXPECT_EQ(shop.offerState(), State::Ended) << "an offer whose time ran out stays ended";
  // With the clock back at the start the offer is on sale again, so a run-out end follows from the
  // time at each call and is not stored.
  now -= offer.seconds;
  EXPECT_EQ(shop.offerState(), State::OnSale);
  EXPECT_EQ(Payload(shop.BuyOfferReply()), R"({"status":"1"})");
  EXPECT_EQ(shop.offerState(), State::Sold);
}

TEST(LocalShopTest, ThePassIsChargedOnceWhileItRuns) {
  LocalShop shop(LOCALSERVER_TEST_CONTENT_DIR);
  const LocalShop::Pass pass = shop.pass();
  game::FakeGameServer server;
  // Enough for two passes, so a wrong second charge would go through and show in the balance.
  LocalShop::Amounts wallet{0, 0, 0, 2 * pass.price};
  int64_t now = 50;
  shop.Serve(server, [&wallet](const LocalShop::Amounts& delta) {
    for (size_t i = 0; i < wallet.size(); ++i) wallet[i] += delta[i];
    return wallet;
  }, [&now] { return now; });
  // The part of the reply that stays the same between the two purchases; only the seconds left
  // after it differ.
  const std::string running = R"({"player_counter1":")" + std::to_string(pass.value) + R"(","player_counter2":")";
  EXPECT_EQ(Payload(shop.BuyPassReply()), running + std::to_string(pass.seconds) + R"("})");
  EXPECT_EQ(wallet[3], pass.price);
  now += 10;
  // Ten seconds later the second purchase must answer ten seconds less: it neither extends nor
  // restarts the running pass.
  EXPECT_EQ(Payload(shop.BuyPassReply()), running + std::to_string(pass.seconds - 10) + R"("})");
  EXPECT_EQ(wallet[3], pass.price) << "not charged again while it runs";
}

TEST(LocalShopTest, TheRotatingShopReadsAsTheClientsStateAndSellsEachOfferOnce) {
  LocalShop shop(LOCALSERVER_TEST_CONTENT_DIR);
  const LocalShop::Rotating& rotating = shop.rotating();
  ASSERT_GE(rotating.offers.size(), 2u);
  ASSERT_EQ(rotating.wheel.size(), 12u);
  game::FakeGameServer server;
  // Exactly one paid refresh, so the balance has to end at 0 once the refresh is paid.
  LocalShop::Amounts wallet{0, 0, 0, rotating.refreshPrice};
  int64_t now = 0;
  shop.Serve(server, [&wallet](const LocalShop::Amounts& delta) {
    for (size_t i = 0; i < wallet.size(); ++i) wallet[i] += delta[i];
    return wallet;
  }, [&now] { return now; });
  // Runs the reply through the client's own reader and model, so the test fails when the field
  // names or shapes differ from what the client reads. The model is a shared instance: it is reset
  // first to drop the previous state, and returned as a copy, so the state taken before the
  // purchases stays as it was.
  const auto state = [&shop] {
    const game::JsonData payload = JsonCodec::Deserialize(Payload(shop.RotatingStateReply()));
    game::ConfirmationStateRequest reader(nullptr);
    EXPECT_TRUE(reader.ReadReply(&payload));
    game::ConfirmationRequestModel& model = game::ConfirmationRequestModel::Instance();
    model.Reset();
    model.ApplyStateReply(reader);
    return model;
  };
  const game::ConfirmationRequestModel before = state();
  ASSERT_EQ(before.Offers.size(), rotating.offers.size());
  EXPECT_EQ(before.Offers.at(1).Price, rotating.offers[0].price);
  EXPECT_EQ(before.Offers.at(1).Discount, rotating.offers[0].discount);
  EXPECT_EQ(before.Featured.Price, rotating.featured.price);
  EXPECT_EQ(before.recentResults.size(), 12u);
  EXPECT_EQ(before.resetPrice, rotating.refreshPrice);

  // Slots count from 1, so record_key 1 names offers[0], the same offer the model holds under key
  // 1.
  const std::string slot1 = R"({"record_key":1,"id":)" + std::to_string(rotating.offers[0].id) + "}";
  EXPECT_EQ(Payload(shop.BuyRotatingOfferReply(JsonCodec::Deserialize(slot1))), R"({"result":"1"})");
  EXPECT_EQ(Payload(shop.BuyRotatingOfferReply(JsonCodec::Deserialize(slot1))), R"({"result":"0"})") << "once";
  // A slot and id that name no offer on sale must be refused like a second purchase, without an
  // error.
  EXPECT_EQ(Payload(shop.BuyRotatingOfferReply(JsonCodec::Deserialize(R"({"record_key":9,"id":1})"))),
            R"({"result":"0"})");
  EXPECT_EQ(state().Offers.at(1).Sold, 1);

  const std::string featured = Payload(shop.SpecialReply(JsonCodec::Deserialize(R"({"kind":2})")));
  EXPECT_NE(featured.find(R"("result":"1")"), std::string::npos);
  EXPECT_NE(Payload(shop.SpecialReply(JsonCodec::Deserialize(R"({"kind":2})"))).find(R"("result":"0")"),
            std::string::npos);
  EXPECT_EQ(state().Featured.Sold, 1);
  // Draws walk the wheel in file order: the first must name the slot number of wheel[0], the
  // second that of wheel[1].
  for (size_t i = 0; i < 2; ++i) {
    const std::string draw = Payload(shop.SpecialReply(JsonCodec::Deserialize(R"({"kind":1})")));
    EXPECT_NE(draw.find(R"("building_id":")" + std::to_string(rotating.wheel[i][2]) + "\""), std::string::npos)
        << draw;
  }

  EXPECT_EQ(Payload(shop.PaidRefreshReply()), "{}");
  EXPECT_EQ(wallet[3], 0);
  EXPECT_EQ(state().Offers.at(1).Sold, 0) << "the paid refresh puts every offer on sale again";
  // The model outlives this test, so its state is cleared for tests that run later in the same
  // process.
  game::ConfirmationRequestModel::Instance().Reset();
}

}  // namespace
}  // namespace localserver
