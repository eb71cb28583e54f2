// The rotating shop's part of the confirmation calls' replies against the
// fake game server: the board's state asked for the screens and the paid
// confirmation redraw the open shop, and each action's result shows by its
// kind. What the calls themselves do is CommanderCallTest's.

#include <gtest/gtest.h>

#include <functional>

#include "game/api/ApiTestFixture_test.h"
#include "game/api/ServerApiCommander.h"
#include "game/json/JsonCodec.h"
#include "game/models/ConfirmationRequestModel.h"
#include "game/models/PlayerData.h"
#include "game/screens/store/RotatingShopWindow.h"
#include "game/ui/kit/ListView2D.h"
#include "game/api/ServerApi.h"

namespace game {
namespace {

using testing::ApiTest;

JsonData Json(const char* text) { return JsonCodec::Deserialize(text); }

// The count is fixed at 1 and the discount keeps its default. List offers are stored in the model
// under their slot, and the featured offer takes slot -1.
ShopOffer MakeOffer(int32_t id, int32_t kind, int32_t price, int32_t slot) {
  ShopOffer offer;
  offer.Id = id;
  offer.Kind = kind;
  offer.Count = 1;
  offer.Price = price;
  offer.Slot = slot;
  return offer;
}

// Each test opens the real window, changes the model directly and lets a scripted reply arrive
// through Exchange, so a changed window can only be the reply's doing. The model is one instance
// for the process, so it is reset on both sides of a test.
class RotatingShopWindowCallTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    ConfirmationRequestModel::Instance().Reset();
    RotatingShopWindow::RegisterWindow();
    ScriptReply(431001, Json("{}"));
  }
  void TearDown() override {
    ConfirmationRequestModel::Instance().Reset();
    ApiTest::TearDown();
  }
  static ConfirmationRequestModel& Confirmations() { return ConfirmationRequestModel::Instance(); }
};

// The offer is added after the opening, so one row in the list proves that the reply redrew it
// from the model.
TEST_F(RotatingShopWindowCallTest, TheBoardsStateAskedForTheScreensRedrawsTheOpenShop) {
  RotatingShopWindow& window = *OpenWindow<RotatingShopWindow>();
  ServerApi::RequestEntryBoardOnce(true);
  Confirmations().Offers[4] = MakeOffer(0, 0, 0, 4);
  Exchange();
  EXPECT_EQ(window.offerList->GetItemCount(), 1);
  Confirmations().Offers[5] = MakeOffer(0, 0, 0, 5);
  // Without the refresh wish the window is left as it is.
  ServerApi::RequestEntryBoardOnce(false);
  // The model now holds two offers, so a list still at one row shows that no redraw took place.
  Exchange();
  EXPECT_EQ(window.offerList->GetItemCount(), 1);
}

TEST_F(RotatingShopWindowCallTest, ThePaidConfirmationRedrawsTheOpenShop) {
  RotatingShopWindow& window = *OpenWindow<RotatingShopWindow>();
  Confirmations().Offers[3] = MakeOffer(0, 0, 0, 3);
  Confirmations().resetPrice = 25;
  // The fourth amount is the premium currency that pays the refresh; 100 covers the price of 25.
  SetWallet(1, 2, 3, 100);
  ScriptReply(431002, Json("{}"));
  ServerApi::PayConfirmationPrice();
  Exchange();
  EXPECT_EQ(window.offerList->GetItemCount(), 1);
}

// The cases share one window and one balance, so their order matters: 50 less the featured price 9
// leaves 41, and less the list price 4 leaves 37.
TEST_F(RotatingShopWindowCallTest, TheActionsResultsShowByKindInTheOpenShop) {
  RotatingShopWindow& window = *OpenWindow<RotatingShopWindow>();
  PlayerData::SetKind22Amount(50);
  // The entry reads item, amount, slot, kind. The draw's reply below names slot 6, which makes
  // this entry, the first, the target.
  Confirmations().recentResults = {"31_2_6_102"};
  Confirmations().Featured = MakeOffer(8, 5, 9, -1);
  Confirmations().Offers[7] = MakeOffer(9, 5, 4, 7);
  // Draws the row for slot 7, which the last case fetches from the list.
  window.RefreshAfterReply();
  // A purchase's result asks for the player data again.
  ScriptReply(130001, JsonData(JsonObject{{"res1", "0"}, {"res2", "0"}, {"res3", "0"}, {"premium", "0"}}));
  struct Case {
    const char* name;
    std::function<void()> send;
    int32_t command;
    const char* reply;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"kind 1: the count and the record", [] { ServerApi::RunConfirmationAction(ConfirmationTab::First); }, 431004,
       R"({"result":0,"building_id":6,"item_id":31,"item_amount":2,"item_kind":102})",
       [&] {
         EXPECT_EQ(window.spinTarget, 1) << "the wheel entry of slot 6";
         EXPECT_EQ(window.prize.Id, 31);
         EXPECT_EQ(Sounds().back(), RotatingShopWindow::kFirstResultSound);
         // Undoes the draw's charge, so that the later sums start from 50 whatever the draw cost.
         PlayerData::SetKind22Amount(50);
       }},
      {"kind 2 with flag 0: nothing but the model", [] { ServerApi::RunConfirmationAction(ConfirmationTab::Second); },
       431004, R"({"result":0,"item_amount":9})", [&] { EXPECT_EQ(Confirmations().Featured.Sold, 0); }},
      {"kind 2 with flag 1: the record is done and paid",
       [] { ServerApi::RunConfirmationAction(ConfirmationTab::Second); }, 431004, R"({"result":1,"item_amount":9})",
       [&] {
         EXPECT_EQ(Confirmations().Featured.Sold, 1);
         EXPECT_EQ(PlayerData::GetKind22Amount(), 41);
       }},
      {"an entry action refused", [] { ServerApi::RunConfirmationEntryAction(7, 9); }, 431003, R"({"result":0})",
       [&] { EXPECT_EQ(Confirmations().Offers[7].Sold, 0); }},
      {"an entry action done", [&] {
         // The action is sent without a click on Buy, so the test sets the selection that the
         // bought offer's handling works on.
         window.selectedOffer = Confirmations().Offers[7];
         window.selectedRow = window.offerList->GetItem(0);
         ServerApi::RunConfirmationEntryAction(7, 9);
       },
       431003, R"({"result":1})", [&] {
         EXPECT_EQ(Confirmations().Offers[7].Sold, 1);
         EXPECT_EQ(PlayerData::GetKind22Amount(), 37);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptReply(c.command, Json(c.reply));
    c.send();
    Exchange();
    c.check();
  }
}

}  // namespace
}  // namespace game
