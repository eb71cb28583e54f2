// The main scene's payment checks against the fake game server: a payment
// the wallet cannot cover becomes an offer priced from the price lists; an
// accepted offer spends premium at once, sends the purchase with the wallet
// and runs the caller's follow-up on its reply.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/api/PaymentOfferFixture_test.h"
#include "game/json/JsonCodec.h"
#include "game/models/PlayerData.h"
#include "game/scene/MainSceneScreens.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/base/BaseView.h"

namespace game {
namespace {

// Drives the scene's payment calls against the fake server. A typical test sets the wallet, makes
// a request that opens a choice dialog, scripts the reply to command 130004, clicks a dialog
// button and then lets time pass so the queued command is exchanged. The follow-up handed to the
// request is counted, since the checks are mostly about when it runs: after the reply for a
// purchase, at once for free work, not at all for a declined offer. Prices and capacities come
// from the fixture, so 200 missing costs 20 premium.
TEST_F(PaymentOfferTest, ACostWithPremiumChecksOnlyThePremium) {
  SetWallet(0, 0, 0, 50);
  const ResourceBundle cost(900, 900, 900, 50);
  // The 900s are far above the empty wallet, yet the request passes because the cost names a
  // premium amount and 50 covers it. With 49 the same cost ends in a message box, without a dialog
  // to buy the difference.
  EXPECT_TRUE(scene().RequestPayment(&cost, nullptr, nullptr));
  SetWallet(0, 0, 0, 49);
  EXPECT_FALSE(scene().RequestPayment(&cost, nullptr, nullptr));
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].title, Text(574));
  EXPECT_EQ(boxes()[0].text, Text(94));
  EXPECT_EQ(OpenDialog(), nullptr);
}

TEST_F(PaymentOfferTest, ACostAboveTheCapacityIsRefusedWhateverThePremium) {
  SetWallet(0, 0, 0, 99999);
  // 1200 is above the fixture's capacity of 1000, so bought resources could not be stored. The
  // large premium shows that the refusal comes from the capacity and not from the price.
  const ResourceBundle cost(1200, 0, 0, 0);
  EXPECT_FALSE(scene().RequestPayment(&cost, nullptr, nullptr));
  EXPECT_EQ(OpenDialog(), nullptr);
  EXPECT_EQ(scene().currentOffer(), nullptr);
  ASSERT_NE(PopupManager::Instance().GetNotice(), nullptr) << "the one-text message";
  // Time passes and the queue is flushed first, so a purchase queued by mistake would have reached
  // the server. Without this the empty command list would prove nothing.
  Advance(1.0f);
  ASSERT_TRUE(Flush());
  EXPECT_TRUE(server_->CommandsOf(130004).empty());
  EXPECT_EQ(Wallet()[3], 99999);
}

TEST_F(PaymentOfferTest, AnAcceptedOfferSpendsPremiumSendsThePurchaseAndRunsTheFollowUpOnTheReply) {
  SetWallet(100, 0, 5, 500);
  int followUps = 0;
  const ResourceBundle cost(300, 0, 0, 0);  // 200 missing: 20 premium
  // False means that the payment has not gone through yet. The caller must leave its action to the
  // follow-up, which is still at zero after the click and runs once the reply is in.
  EXPECT_FALSE(scene().RequestPayment(&cost, nullptr, [&] { ++followUps; }));
  ChoiceDialogPopup* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->titleLabel);
  EXPECT_EQ(dialog->titleLabel->GetText(), Text(572));
  // The reply is scripted before the click, so it is in place when the purchase goes out. Its 300
  // and 480 are the wallet expected at the end.
  ReplyWallet(JsonObject{{"res1", "300"}, {"res2", "0"}, {"res3", "5"}, {"premium", "480"}});

  dialog->costButton->Raise(UiEventKind::Click);
  EXPECT_EQ(Wallet()[3], 480) << "spent on the client at once";
  EXPECT_EQ(followUps, 0) << "not before the server confirmed";
  Advance(1.0f);
  ASSERT_TRUE(PumpUntil([&] { return followUps > 0; }));
  EXPECT_EQ(followUps, 1);
  EXPECT_EQ(Wallet(), (WalletAmounts{300, 0, 5, 480}));
  const auto sent = server_->CommandsOf(130004);
  ASSERT_EQ(sent.size(), 1u);
  // The command carries the missing 200 and not the full cost of 300, because the 100 in the
  // wallet are already the player's.
  EXPECT_EQ(JsonCodec::Serialize(sent[0].params),
            R"({"res1":200,"res2":0,"res3":0,"fourth_amount":0,"purchase_number":"0"})");
}

TEST_F(PaymentOfferTest, EachDialogBuysTheOfferItWasShownFor) {
  SetWallet(0, 0, 0, 500);
  std::vector<std::string> ran;
  const ResourceBundle first(100, 0, 0, 0), second(0, 0, 300, 0);
  scene().RequestPayment(&first, nullptr, [&] { ran.push_back("first"); });
  // OpenDialog returns the last open dialog in the list, so the first one has to be fetched before
  // the second request puts another behind it.
  ChoiceDialogPopup* firstDialog = OpenDialog();
  ASSERT_NE(firstDialog, nullptr);
  scene().RequestPayment(&second, nullptr, [&] { ran.push_back("second"); });
  ASSERT_NE(OpenDialog(), firstDialog);
  ReplyWallet(JsonObject{{"res1", "100"}, {"res2", "0"}, {"res3", "0"}, {"premium", "490"}});

  // The older dialog is clicked while a newer offer exists. Its own offer costs 10 premium, 500 to
  // 490; buying the newer one would cost 30 and leave 470.
  firstDialog->costButton->Raise(UiEventKind::Click);
  Advance(1.0f);
  ASSERT_TRUE(PumpUntil([&] { return !ran.empty(); }));
  EXPECT_EQ(ran, std::vector<std::string>{"first"});
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(130004).at(0).params),
            R"({"res1":100,"res2":0,"res3":0,"fourth_amount":0,"purchase_number":"0"})");
  EXPECT_EQ(Wallet()[3], 490);
}

TEST_F(PaymentOfferTest, ABusyWorkerIsFreedForFreeWithinTheLimitAndOfferedBeyondIt) {
  PlayerData::GetInfo().freeFinishActive = 1;
  // The limit of 300 seconds splits the two halves of the test: work with 200 seconds left is
  // finished for free, work with 400 left leads to an offer.
  PlayerData::GetInfo().freeFinishLimit = 300;
  SetWallet(0, 0, 0, 100);
  int followUps = 0;

  Building* building = BusyBuilding(200);
  // The call returns false here although the worker was freed and the follow-up has already run. A
  // caller that carried on by itself after the call would risk doing the action twice.
  EXPECT_FALSE(scene().EnsureFreeWorker(nullptr, [&] { ++followUps; }));
  EXPECT_EQ(followUps, 1) << "the caller's follow-up, at once";
  EXPECT_EQ(building->GetLevel(), 3);
  // The finished upgrade's sound, then the freed worker's.
  EXPECT_EQ(Sounds(), (std::vector<int32_t>{Building::kUpgradeSound, MainSceneController::kBusyWorkerSound}));
  EXPECT_TRUE(boxes().empty());
  Advance(1.0f);
  ASSERT_TRUE(Flush());
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(360012).at(0).params), R"({"data_id":21})");

  // The first half leaves a finished building with the same id behind. Clearing the profile and
  // the view makes the 400 second work the only one in the second half.
  PlayerProfile::Instance().Reset();
  BaseView::Instance().Reset();
  BusyBuilding(400);
  EXPECT_FALSE(scene().EnsureFreeWorker(nullptr, [&] { ++followUps; }));
  EXPECT_EQ(followUps, 1);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].title, Text(570));
  EXPECT_EQ(boxes()[0].text, Text(101));
  // Two sounds came from the first half, so the offer adds exactly one.
  EXPECT_EQ(Sounds().size(), 3u);
  EXPECT_EQ(Wallet()[3], 100) << "nothing paid before the player accepts";
}

TEST_F(PaymentOfferTest, AcceptingAfterThePremiumDroppedLeadsToTheShopAndDeclinedOffersDropTheirFollowUp) {
  struct Case {
    const char* name;
    // Wraps both kinds of payment behind one signature that takes the follow-up, so a single loop
    // can check the same rules for them.
    std::function<bool(std::function<void()>)> request;
    bool decline;
  };
  const ResourceBundle cost(300, 0, 0, 0);
  const Case cases[] = {
      {"resources, premium spent meanwhile", [&](auto f) { return scene().RequestPayment(&cost, nullptr, f); }, false},
      {"resources, declined", [&](auto f) { return scene().RequestPayment(&cost, nullptr, f); }, true},
      {"capped points, premium spent meanwhile",
       [](auto f) { return scene().RequestCappedPointsPayment(60, nullptr, f); }, false},
      {"capped points, declined", [](auto f) { return scene().RequestCappedPointsPayment(60, nullptr, f); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetWallet(0, 0, 0, 500);
    // Every round starts from 10 points again, so the request for 60 lacks 50 and costs 5 premium.
    // The resource rounds lack 300 and cost 30.
    PlayerData::SetCappedPoints(10);
    int followUps = 0;
    EXPECT_FALSE(c.request([&] { ++followUps; }));
    ChoiceDialogPopup* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    // The count is taken before the click and compared afterwards, so boxes from earlier rounds do
    // not matter.
    const size_t boxesBefore = boxes().size();
    if (c.decline) {
      dialog->costCancelButton->Raise(UiEventKind::Click);
      EXPECT_EQ(boxes().size(), boxesBefore);
    } else {
      // The premium drops to 1 between the offer and the click, below both prices. The balance
      // therefore has to be checked again on acceptance and not just when the offer is made.
      SetWallet(0, 0, 0, 1);
      dialog->costButton->Raise(UiEventKind::Click);
      ASSERT_EQ(boxes().size(), boxesBefore + 1);
      EXPECT_EQ(boxes().back().title, Text(574));
    }
    Advance(1.0f);
    ASSERT_TRUE(Flush());
    EXPECT_EQ(followUps, 0);
    EXPECT_TRUE(server_->CommandsOf(130004).empty());
  }
}

TEST_F(PaymentOfferTest, MissingCappedPointsAreBoughtAsTheFourthAmount) {
  SetWallet(0, 0, 0, 500);
  PlayerData::SetCappedPoints(10);
  int followUps = 0;
  // Holding exactly the amount asked for is enough: 10 of 10 returns true, and just the second
  // request has something to buy.
  EXPECT_TRUE(scene().RequestCappedPointsPayment(10, nullptr, [&] { ++followUps; }));
  EXPECT_FALSE(scene().RequestCappedPointsPayment(60, nullptr, [&] { ++followUps; }));  // 50 missing: 5 premium
  ChoiceDialogPopup* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->titleLabel->GetText(), Text(4133));
  ReplyWallet(JsonObject{{"res1", "0"}, {"res2", "0"}, {"res3", "0"}, {"premium", "495"}});
  dialog->costButton->Raise(UiEventKind::Click);
  EXPECT_EQ(Wallet()[3], 495);
  Advance(1.0f);
  ASSERT_TRUE(PumpUntil([&] { return followUps > 0; }));
  // The points travel in the fourth amount as the missing 50, not as the 60 that were asked for.
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(130004).at(0).params),
            R"({"res1":0,"res2":0,"res3":0,"fourth_amount":50,"purchase_number":"0"})");
}

TEST_F(PaymentOfferTest, TheBattleVariantRunsTheFollowUpAMomentAfterTheReply) {
  SetWallet(0, 0, 0, 500);
  int followUps = 0;
  const ResourceBundle cost(0, 100, 0, 0);
  EXPECT_FALSE(scene().RequestPaymentWithTracking(&cost, nullptr, [&] { ++followUps; }));
  ChoiceDialogPopup* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->titleLabel->GetText(), Text(573));
  ReplyWallet(JsonObject{{"res1", "0"}, {"res2", "100"}, {"res3", "0"}, {"premium", "490"}});
  dialog->costButton->Raise(UiEventKind::Click);
  // A shorter step than the full second used elsewhere, because the follow-up must still be
  // outstanding when the reply has been handled.
  Advance(0.25f);
  // The command has arrived and the wait display is gone, which marks the reply as handled. The
  // zero count after it then shows the delay and not a slow exchange.
  ASSERT_TRUE(PumpUntil([&] { return !server_->CommandsOf(130004).empty() && !WaitShown(); }));
  EXPECT_EQ(followUps, 0);
  Advance(1.5f);
  EXPECT_EQ(followUps, 1);
}

// The three-resource payment asks its screen to confirm with the title and
// the missing amounts; the confirmation buys every missing amount.
TEST_F(PaymentOfferTest, TheThreeResourceConfirmationBuysEveryMissingAmount) {
  struct Asked {
    std::string title;
    std::array<std::string, 3> amounts;
    UiEventHandler confirm;
  };
  std::vector<Asked> asked;
  // The confirmation hook is shared by the whole program. It is put back right after the request
  // and before the first ASSERT, which could leave the test early; otherwise the lambda would
  // outlive the local list it captures by reference.
  const auto given = MainSceneScreens::confirmResources;
  MainSceneScreens::confirmResources = [&](std::string title, std::string,
                                           std::array<MainSceneScreens::ConfirmResource, 3> resources,
                                           UiEventHandler confirm, UiEventHandler) {
    // The confirm handler is kept with the texts, so the test can play the player's click later.
    asked.push_back({std::move(title), {resources[0].amount, resources[1].amount, resources[2].amount}, confirm});
  };
  SetWallet(0, 50, 0, 500);
  int followUps = 0;
  const ResourceBundle cost(100, 250, 300, 0);  // 100, 200 and 300 missing: 10 + 20 + 30 premium
  EXPECT_FALSE(scene().RequestPaymentAllResources(&cost, nullptr, [&] { ++followUps; }));
  MainSceneScreens::confirmResources = given;
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].title, Text(1304));
  EXPECT_EQ(asked[0].amounts, (std::array<std::string, 3>{"100", "200", "300"}));
  ReplyWallet(JsonObject{{"res1", "100"}, {"res2", "250"}, {"res3", "300"}, {"premium", "440"}});
  asked[0].confirm(UiEvent(UiEventKind::Click, nullptr));
  // One confirmation pays for the three amounts together: 500 less 10, 20 and 30 leaves 440.
  EXPECT_EQ(Wallet()[3], 440);
  Advance(1.0f);
  ASSERT_TRUE(PumpUntil([&] { return followUps > 0; }));
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(130004).at(0).params),
            R"({"res1":100,"res2":200,"res3":300,"fourth_amount":0,"purchase_number":"0"})");
}

}  // namespace
}  // namespace game
