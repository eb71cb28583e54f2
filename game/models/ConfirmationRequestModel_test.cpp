// The draw feature's model: it follows the signed-in account, prices a draw
// with its discount, and takes the state reply's gaps as the feature means
// them.

#include "game/models/ConfirmationRequestModel.h"

#include <gtest/gtest.h>

#include "game/json/JsonCodec.h"
#include "game/net/messages/ConfirmationStateRequest.h"
#include "game/platform/AccountSession.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

class ConfirmationRequestModelTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    AccountSession::ResetForTesting();
    AccountSession::Instance().SetUserId("u1");
    model().Reset();
  }
  void TearDown() override {
    model().Reset();
    AccountSession::ResetForTesting();
    RuntimeTest::TearDown();
  }
  static ConfirmationRequestModel& model() { return ConfirmationRequestModel::Instance(); }
  static bool Read(const char* reply) {
    ConfirmationStateRequest message(nullptr);
    const JsonData payload = JsonCodec::Deserialize(reply);
    return message.ReadReply(&payload);
  }
};

TEST_F(ConfirmationRequestModelTest, AnotherAccountStartsAfreshAndTheSameOneKeepsTheState) {
  model().featureAvailable = true;
  model().drawPrice = 40;
  model().requestPending = true;
  model().entries[3].contentId = 7;
  AccountSession::Instance().SetUserId("");  // between sign-ins
  EXPECT_TRUE(model().featureAvailable);
  AccountSession::Instance().SetUserId("u1");
  EXPECT_TRUE(model().featureAvailable) << "a re-login of the same account";
  EXPECT_EQ(model().entries.size(), 1u);
  AccountSession::Instance().SetUserId("u2");
  EXPECT_FALSE(model().featureAvailable);
  EXPECT_FALSE(model().requestPending);
  EXPECT_EQ(model().drawPrice, 0);
  EXPECT_TRUE(model().entries.empty());
  model().drawPrice = 5;
  EXPECT_EQ(model().drawPrice, 5) << "the new account's state stays";
}

TEST_F(ConfirmationRequestModelTest, ADiscountLowersTheDrawPriceInWholeUnits) {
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
  ASSERT_TRUE(Read(R"({"confirm_counter3":0})"));
  EXPECT_EQ(model().offerDSeconds, 0) << "a zero stays zero";
}

TEST_F(ConfirmationRequestModelTest, ACountdownRunsFromItsStamp) {
  EXPECT_FLOAT_EQ(ConfirmationRequestModel::Remaining(30, 10.0f, 25.0f), 15.0f);
  EXPECT_FLOAT_EQ(ConfirmationRequestModel::Remaining(30, 10.0f, 41.0f), -1.0f);
}

}  // namespace
}  // namespace game
