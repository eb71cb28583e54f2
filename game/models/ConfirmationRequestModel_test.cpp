// The draw feature's model: it follows the signed-in account, prices a draw
// with its discount, and takes the state reply, and its gaps as the feature
// means them.

#include "game/core/ClientSession.h"
#include "game/models/ConfirmationRequestModel.h"

#include <gtest/gtest.h>

#include "game/json/JsonCodec.h"
#include "game/net/messages/confirmation/ConfirmationStateRequest.h"
#include "game/platform/AccountSession.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

// Each test starts with user u1 signed in and a blank model. The model is fetched through
// Instance() at every use, so a change of user takes effect at the next model() call.
class ConfirmationRequestModelTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ClientSession::Restart();
    // The user is set before the first model() call, because Instance() compares the account
    // whenever it is reached.
    AccountSession::Instance().SetUserId("u1");
    model().Reset();
  }
  void TearDown() override {
    model().Reset();
    ClientSession::Restart();
    RuntimeTest::TearDown();
  }
  static ConfirmationRequestModel& model() { return ConfirmationRequestModel::Instance(); }
  // The reply read and applied as the client applies it: also a refused one,
  // as far as it was read.
  static bool Read(const char* reply) {
    ConfirmationStateRequest message(nullptr);
    const JsonData payload = JsonCodec::Deserialize(reply);
    const bool read = message.ReadReply(&payload);
    // Applied whatever ReadReply returned, so a test can check both the refusal and the values
    // read before it.
    model().ApplyStateReply(message);
    return read;
  }
};

// Walks one model through u1, no user, u1 again and then u2. Only the last step may clear it.
TEST_F(ConfirmationRequestModelTest, AnotherAccountStartsAfreshAndTheSameOneKeepsTheState) {
  model().featureAvailable = true;
  model().drawPrice = 40;
  model().Pending = true;
  // The index operator creates entry 3, which is the single entry counted after the re-login.
  model().entries[3].contentId = 7;
  AccountSession::Instance().SetUserId("");  // between sign-ins
  EXPECT_TRUE(model().featureAvailable);
  AccountSession::Instance().SetUserId("u1");
  EXPECT_TRUE(model().featureAvailable) << "a re-login of the same account";
  EXPECT_EQ(model().entries.size(), 1u);
  AccountSession::Instance().SetUserId("u2");
  EXPECT_FALSE(model().featureAvailable);
  EXPECT_FALSE(model().Pending);
  EXPECT_EQ(model().drawPrice, 0);
  EXPECT_TRUE(model().entries.empty());
  // Written after the switch to u2 was noticed: a model that went on seeing a changed user would
  // be reset by the next model() call and give 0.
  model().drawPrice = 5;
  EXPECT_EQ(model().drawPrice, 5) << "the new account's state stays";
}

TEST_F(ConfirmationRequestModelTest, ADiscountLowersTheDrawPriceInWholeUnits) {
  // The rows cover no discount, an even result, a dropped fraction (50 * 99 / 100 = 49), a free
  // draw, and a product of 180000000000 that needs 64 bits before the division brings it back into
  // range.
  const struct {
    int32_t price, discount, expected;
  } cases[] = {{150, 0, 150}, {150, 10, 135}, {99, 50, 49}, {10, 100, 0}, {2000000000, 10, 1800000000}};
  for (const auto& c : cases) {
    model().drawPrice = c.price;
    model().discountPercent = c.discount;
    EXPECT_EQ(model().GetDrawPrice(), c.expected) << c.price << " " << c.discount;
  }
}

TEST_F(ConfirmationRequestModelTest, TheStateReplysGapsMeanNoCountdownNoDiscountAndOneItem) {
  model().discountPercent = 25;
  // The summary has a countdown of 0 and no discount value, and the current result has a count of
  // 0. These are expected to become kNoCountdown, 0 percent and an amount of 1.
  ASSERT_TRUE(Read(R"({"confirm_summary":{"countdown":0,"confirm_list":[]},
                       "confirm_current":{"kind":2,"confirm_detail":{"reward_id":44,"reward_count":0}},
                       "confirm_counter3":3})"));
  EXPECT_EQ(model().drawCountdownSeconds, ConfirmationRequestModel::kNoCountdown);
  EXPECT_EQ(model().discountPercent, 0);
  EXPECT_EQ(model().GetDrawPrice(), model().drawPrice);
  EXPECT_EQ(model().lastResult.contentId, 44);
  EXPECT_EQ(model().lastResult.kind, ConfirmationEntry::kItem);
  EXPECT_EQ(model().lastResult.amount, 1);
  EXPECT_EQ(model().offerDSeconds, 8) << "5 s longer than sent";
  // The second reply carries only this counter. The extra 5 seconds apply to a non-zero value, so
  // 3 became 8 while 0 must not become 5.
  ASSERT_TRUE(Read(R"({"confirm_counter3":0})"));
  EXPECT_EQ(model().offerDSeconds, 0) << "a zero stays zero";
}

// Feeds one full reply, with some numbers sent as strings, and checks where each value lands. The
// pool's keys 12 and 13 become the entry ids, and the discount of entry 13 arrives as extra_value.
TEST_F(ConfirmationRequestModelTest, TheStateReplyFillsTheModel) {
  model().lastResult.value52 = 77;
  ASSERT_TRUE(Read(R"({
    "confirm_entries":{"12":{"kind":101,"item_count":"2","confirm_number":3,"timer_value":4,"name":"Ann",
                             "confirm_order":5,"id":6},
                       "13":{"kind":"7","item_count":1,"confirm_number":0,"timer_value":0,"name":"unread",
                             "confirm_order":1,"id":2,"extra_value":9}},
    "confirm_summary":{"timer_value":30,"countdown":0,
                       "confirm_list":[{"reward_id":1,"amount":2,"building_id":3,"reward_count":"4"}]},
    "confirm_current":{"confirm_number":-1,"countdown":15,"kind":1,
                       "confirm_detail":{"reward_id":8,"amount":3,"reward_count":101,"name":"Bo","note":"n"}},
    "confirm_counter1":"25","confirm_counter3":2})"));
  ASSERT_EQ(model().entries.size(), 2u);
  EXPECT_EQ(model().entries.at(12).name, "Ann");
  EXPECT_EQ(model().entries.at(12).entryId, 12);
  EXPECT_EQ(model().entries.at(12).amount, 2);
  EXPECT_EQ(model().entries.at(13).name, "");  // only type 101 carries texts
  EXPECT_EQ(model().entries.at(13).value64, 9);
  EXPECT_EQ(model().drawPrice, 30);
  EXPECT_EQ(model().drawCountdownSeconds, -2);
  // The four numbers of a recent result are joined with underscores in the order reward_id,
  // amount, building_id, reward_count.
  EXPECT_EQ(model().recentResults, (std::vector<std::string>{"1_2_3_4"}));
  EXPECT_EQ(model().lastResult.value52, 77) << "a field the reply leaves out stays";
  EXPECT_EQ(model().lastResult.value56, 1);
  EXPECT_EQ(model().offerASeconds, 15);
  EXPECT_EQ(model().lastResult.contentId, 8);
  // The expected kind is the 101 given as reward_count, not the outer kind of 1, and the amount of
  // 3 comes from its own field.
  EXPECT_EQ(model().lastResult.kind, 101);
  EXPECT_EQ(model().lastResult.name, "Bo");
  EXPECT_EQ(model().lastResult.secondName, "n");
  EXPECT_EQ(model().resetPrice, 25);
  EXPECT_EQ(model().offerDSeconds, 7);
}

// Two refusals at different depths: the first stops inside the pool, at entry 2 with its missing
// fields, the second inside the summary, at a discount that is not a number.
TEST_F(ConfirmationRequestModelTest, AStateReplyRefusedPartWayKeepsWhatWasReadBeforeIt) {
  model().entries[9].contentId = 1;
  model().discountPercent = 25;
  EXPECT_FALSE(Read(R"({"confirm_entries":{
      "1":{"kind":1,"item_count":1,"confirm_number":1,"timer_value":1,"confirm_order":1,"id":1},
      "2":{"kind":1}}})"));
  EXPECT_EQ(model().entries.size(), 1u) << "the pool emptied, then the first entry";
  // Entry 9 is gone because the reply's pool replaces the old one even when reading stops part
  // way.
  EXPECT_TRUE(model().entries.contains(1));
  EXPECT_EQ(model().discountPercent, 25) << "the summary was not reached";

  EXPECT_FALSE(Read(R"({"confirm_summary":{"timer_value":40,"extra_value":"x","confirm_list":[]}})"));
  // The price precedes the unreadable discount, so it was already read and is applied.
  EXPECT_EQ(model().drawPrice, 40);
  EXPECT_EQ(model().discountPercent, 0) << "cleared before its value did not read";
}

// 30 seconds stamped at 10 leave 30 - (25 - 10) = 15 at time 25, and -1 at time 41: the result is
// not held at zero, so a caller can see that the countdown has run out.
TEST_F(ConfirmationRequestModelTest, ACountdownRunsFromItsStamp) {
  EXPECT_FLOAT_EQ(ConfirmationRequestModel::Remaining(30, 10.0f, 25.0f), 15.0f);
  EXPECT_FLOAT_EQ(ConfirmationRequestModel::Remaining(30, 10.0f, 41.0f), -1.0f);
}

}  // namespace
}  // namespace game
