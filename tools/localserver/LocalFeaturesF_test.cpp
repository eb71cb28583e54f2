// The local server's gift codes and purchase reports, read back by the
// client's own messages: a code pays once, a purchase pays once per
// transaction, and what is refused changes nothing.

#include "tools/localserver/LocalFeaturesF.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/crypto/Base64.h"
#include "game/net/ProtocolKeys.h"
#include "game/net/messages/rewards/CodeRedeemRequest.h"
#include "game/net/messages/store/PurchaseReportRequest.h"

namespace localserver {
namespace {

using game::JsonData;
using game::JsonObject;

// Runs the features on the test content with a wallet and points held in the fixture, so a test
// can compare what the reply says with what was really paid. GoogleTest builds a new fixture for
// each test, so no code or transaction is carried from one to the next.
class LocalFeaturesFTest : public ::testing::Test {
 protected:
  // Parameters with a single text field, which is as much as either command reads.
  static JsonData Params(std::string_view key, const std::string& value) {
    return JsonData(JsonObject{{std::string(key), JsonData(value)}});
  }
  // The server's answers as the client reads them.
  std::unique_ptr<game::CodeRedeemRequest> Redeem(const std::string& code) {
    auto reply = std::make_unique<game::CodeRedeemRequest>(nullptr);
    const JsonData payload = features_.RedeemCode(Params(game::ProtocolKeys::kRedeemCode, code));
    EXPECT_TRUE(reply->ReadReply(&payload));
    return reply;
  }
  // Takes the receipt in plain text and encodes it, since ReportPurchase expects Base64; the cases
  // below stay readable.
  std::unique_ptr<game::PurchaseReportRequest> Report(const std::string& receiptText) {
    auto reply = std::make_unique<game::PurchaseReportRequest>(nullptr);
    const JsonData payload =
        features_.ReportPurchase(Params(game::ProtocolKeys::kReceipt, engine::Base64Encode(receiptText)));
    EXPECT_TRUE(reply->ReadReply(&payload));
    return reply;
  }

  // Declared before features_, whose callbacks use both members, so they are built first and
  // destroyed last.
  LocalFeaturesF::Amounts wallet_{100, 50, 0, 5};
  std::array<int64_t, 2> points_{7, 3};
  LocalFeaturesF features_{
      LOCALSERVER_TEST_CONTENT_DIR,
      [this](const LocalFeaturesF::Amounts& delta) {
        // Adds the delta and returns the holdings after it, as the WalletChange contract asks.
        for (size_t i = 0; i < wallet_.size(); ++i) wallet_[i] += delta[i];
        return wallet_;
      },
      [this](const std::array<int64_t, 2>& delta) {
        points_[0] += delta[0];
        points_[1] += delta[1];
        return points_;
      },
      [](const std::string& productId) -> int64_t { return productId == "premium.pack2" ? 550 : 0; }};
};

TEST_F(LocalFeaturesFTest, AGiftCodePaysOnceWhateverItsCaseAndAnUnknownOneNothing) {
  EXPECT_EQ(Redeem("NOSUCHCODE")->status, LocalFeaturesF::kCodeUnknown);
  EXPECT_EQ(wallet_, (LocalFeaturesF::Amounts{100, 50, 0, 5}));

  // Sent in lower case here and in upper case further down, so the second try is refused only if
  // both fold to one key.
  const auto accepted = Redeem("welcome2027");
  ASSERT_EQ(accepted->status, LocalFeaturesF::kCodeAccepted);
  // The code grants 500, 300, 0 and 15: 100 + 500, 50 + 300, 0 + 0 and 5 + 15.
  EXPECT_EQ(wallet_, (LocalFeaturesF::Amounts{600, 350, 0, 20}));
  EXPECT_EQ(accepted->wallet[0], "600");
  EXPECT_EQ(accepted->wallet[3], "20");
  // The points are the fixture's starting 7 and 3, because a gift code changes them by zero.
  EXPECT_EQ(accepted->cappedPoints, 7);
  EXPECT_EQ(accepted->counterPoints, 3);
  EXPECT_EQ(accepted->granted, (std::array<int32_t, 8>{500, 300, 0, 15, 0, 0, 0, 0}));

  EXPECT_EQ(Redeem("WELCOME2027")->status, LocalFeaturesF::kCodeTaken);
  EXPECT_EQ(wallet_, (LocalFeaturesF::Amounts{600, 350, 0, 20}));
}

TEST_F(LocalFeaturesFTest, APurchasePaysItsProductsPremiumOncePerTransaction) {
  const auto verified = Report("receipt:premium.pack2:txn-000001");
  ASSERT_EQ(verified->purchaseStatus, LocalFeaturesF::kPurchaseVerified);
  // 5 premium at the start plus 550 for the product.
  EXPECT_EQ(verified->premiumText.value_or(""), "555");
  EXPECT_EQ(verified->purchaseMark.value_or(""), "package");
  EXPECT_EQ(wallet_[3], 555);

  struct Case {
    const char* receipt;
    int32_t status;
  };
  // In turn: a transaction already paid, a product whose premium is 0, a receipt that ends at its
  // second colon, and a text without the expected head.
  for (const Case& c : {Case{"receipt:premium.pack2:txn-000001", LocalFeaturesF::kPurchaseReported},
                        Case{"receipt:premium.pack9:txn-000002", LocalFeaturesF::kPurchaseRefused},
                        Case{"receipt:premium.pack2:", LocalFeaturesF::kPurchaseRefused},
                        Case{"another store's receipt", LocalFeaturesF::kPurchaseRefused}}) {
    EXPECT_EQ(Report(c.receipt)->purchaseStatus, c.status) << c.receipt;
  }
  EXPECT_EQ(wallet_[3], 555) << "only the first report paid";
}

}  // namespace
}  // namespace localserver
