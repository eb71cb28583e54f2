// The resource confirmation popup of the main scene's three-resource payment
// against the fake game server: its title and its buy button.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/api/PaymentOfferFixture_test.h"
#include "game/json/JsonCodec.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/screens/training/ResourceConfirmPopup.h"

namespace game {
namespace {

TEST_F(PaymentOfferTest, TheThreeResourceDialogBuysEveryMissingAmount) {
  SetWallet(0, 50, 0, 500);
  int followUps = 0;
  const ResourceBundle cost(100, 250, 300, 0);  // 100, 200 and 300 missing: 10 + 20 + 30 premium
  EXPECT_FALSE(scene().RequestPaymentAllResources(&cost, nullptr, [&] { ++followUps; }));
  ResourceConfirmPopup* dialog = nullptr;
  for (Screen2DHandler* handler : Screen2DHandler::GetOpenList()) {
    if (auto* d = dynamic_cast<ResourceConfirmPopup*>(handler)) dialog = d;
  }
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->titleLabel->GetText(), Text(1304));
  ReplyWallet(JsonObject{{"res1", "100"}, {"res2", "250"}, {"res3", "300"}, {"premium", "440"}});
  dialog->costButton->Raise(UiEventKind::Click);
  EXPECT_EQ(Wallet()[3], 440);
  Advance(1.0f);
  ASSERT_TRUE(PumpUntil([&] { return followUps > 0; }));
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(130004).at(0).params),
            R"({"res1":100,"res2":200,"res3":300,"fourth_amount":0,"purchase_number":"0"})");
}

}  // namespace
}  // namespace game
