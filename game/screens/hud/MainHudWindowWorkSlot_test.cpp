// The HUD's work-slot purchase through its button, the choice dialog and
// the fake server: the next row's price, the table's end, a wallet short of
// the price, and one command per bought slot.
#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/base/BaseViewFixture_test.h"

#include <string>
#include <vector>

#include "game/core/StringTableFixture_test.h"
#include "game/base/Building.h"
#include "game/base/PlayerProfile.h"
#include "game/flow/TutorialManager.h"
#include "game/models/PlayerData.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/ChoiceDialogPopup.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {
namespace {

using StageMode = FakeGameServer::StageMode;

// The client and the fake server each keep a wallet of their own, both starting at 1000 premium. A
// purchase is right only when the two end up equal.
class MainHudWorkSlotTest : public testing::BaseViewTest {
 protected:
  void SetUp() override {
    BaseViewTest::SetUp();
    ResetTables();
    GameDataRegistry::DropLevelTables();
    // Three slots at most: the second costs 250, the third 500.
    WriteTables({TablePacker::Pack("work_slots", {{"1", "0", "slot"}, {"2", "250", "slot"}, {"3", "500", "slot"}})});
    std::vector<std::string> texts(1400);
    texts[MainHudWindow::kWorkSlotsFullText] = "No more builders.";
    texts[MainHudWindow::kBuyWorkSlotTitle] = "Builder";
    texts[MainHudWindow::kBuyWorkSlotText] = "Hire a builder?";
    ASSERT_TRUE(testing::LoadTextsForTesting(texts));
    TutorialManager::Instance().SetDone(true);
    // A tap on the HUD clears this static, so it is set again here and in TearDown for whichever
    // test comes next.
    MainHudWindow::hudInputReady = true;
    server_->SetDefaultReply([](const FakeGameServer::Command&) { return FakeGameServer::Element(0); });
    // The server prices a slot by the count it leads to and charges its own wallet. The amounts
    // must match the table above, 250 for two slots and 500 for three, or the two wallets would
    // drift apart.
    server_->ServeActionBar([this](const StageMode::Wallet& delta) { return StageMode::AddTo(serverWallet_, delta); },
                            [](int32_t count) { return count == 2 ? int64_t{250} : count == 3 ? int64_t{500} : 0; },
                            100);
    SetWallet(0, 0, 0, 1000);
    MainHudWindow::RegisterWindow();
    hud_ = OpenWindow<MainHudWindow>();
    ASSERT_NE(hud_, nullptr);
    net().Clear();
  }
  void TearDown() override {
    MainHudWindow::hudInputReady = true;
    BaseViewTest::TearDown();
  }
  // The kit's click: a touch that begins and ends on the button.
  static void Tap(Button2D* button) {
    ASSERT_NE(button, nullptr);
    button->OnTouchBegan(0.0f, 0.0f);
    button->OnTouchEnded(0.0f, 0.0f);
  }
  // Closed dialogs that are still listed are skipped. If several are open the last one in the list
  // is returned, and null means there is none.
  static ChoiceDialogPopup* OpenDialog() {
    ChoiceDialogPopup* found = nullptr;
    for (Screen2DHandler* handler : Screen2DHandler::GetOpenList()) {
      if (auto* dialog = dynamic_cast<ChoiceDialogPopup*>(handler); dialog && dialog->IsOpen()) found = dialog;
    }
    return found;
  }
  // The button's dialog, confirmed.
  void ConfirmNextSlot() {
    Tap(hud_->workSlotButton.Get());
    ChoiceDialogPopup* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->costButton);
    dialog->costButton->Raise(UiEventKind::Click);
  }
  static int Queued(int32_t command) {
    int n = 0;
    for (const auto& request : net().commands()) n += request->command == command ? 1 : 0;
    return n;
  }
  MainHudWindow* hud_ = nullptr;
  // The fourth entry is the premium amount, the same position that SetWallet fills and the tests
  // read as index 3.
  StageMode::Wallet serverWallet_{0, 0, 0, 1000};
};

TEST_F(MainHudWorkSlotTest, TheButtonOffersTheNextSlotAtItsPriceOrSaysThereIsNoMore) {
  // The row looked up is the owned count plus one: owning 1 finds row 2 at 250, owning 2 finds row
  // 3 at 500. Owning 3 runs off the table, and so does 7, far past its end.
  const struct {
    int32_t owned;
    int32_t price;  // 0: no dialog
    const char* notice;
  } cases[] = {{1, 250, ""}, {2, 500, ""}, {3, 0, "No more builders."}, {7, 0, "No more builders."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.owned);
    PlayerData::GetInfo().workerCount = c.owned;
    Tap(hud_->workSlotButton.Get());
    ChoiceDialogPopup* dialog = OpenDialog();
    EXPECT_EQ(dialog != nullptr, c.price > 0);
    if (dialog != nullptr) {
      ASSERT_TRUE(dialog->titleLabel && dialog->textLabel);
      EXPECT_EQ(dialog->titleLabel->GetText(), "Builder");
      EXPECT_EQ(dialog->textLabel->GetText(), "Hire a builder?");
      ASSERT_TRUE(dialog->costButton);
      EXPECT_EQ(dialog->costButton->GetText(), std::to_string(c.price));
      // An open dialog would be found again by the next case, which may expect none.
      dialog->Close();
    }
    EXPECT_EQ(TakeNotice(), c.notice);
    EXPECT_FALSE(MainHudWindow::hudInputReady) << "the tap locks the HUD";
    // Lets 1.75 seconds pass so that the lock from this tap is over before the next case taps
    // again.
    for (int i = 0; i < 7; ++i) Frame(0.25f);
  }
  // Showing the offer must cost nothing: no command is queued and the wallet is untouched.
  EXPECT_EQ(Queued(120005), 0);
  EXPECT_EQ(Wallet()[3], 1000);
}

TEST_F(MainHudWorkSlotTest, AConfirmedSlotIsPaidCountedAndSentOnce) {
  PlayerData::GetInfo().workerCount = 1;
  ASSERT_NO_FATAL_FAILURE(ConfirmNextSlot());
  EXPECT_EQ(PlayerData::GetInfo().workerCount, 2);
  EXPECT_EQ(Wallet()[3], 750) << "spent on the client at once";
  // Both slots are free, so the first number equals the second; the label follows the purchase
  // without waiting for the server.
  EXPECT_EQ(hud_->workSlotCountLabel->GetText(), "2/2");
  EXPECT_EQ(Queued(120005), 1);
  Exchange();
  // The command carries the new total of slots, not the number bought.
  EXPECT_EQ(Params(120005), R"({"value":2})");
  EXPECT_EQ(server_->CommandsOf(120005).size(), 1u);
  EXPECT_EQ(serverWallet_[3], 750);
  EXPECT_EQ(Wallet()[3], 750) << "the server's wallet agrees";
}

TEST_F(MainHudWorkSlotTest, TooLittlePremiumLeavesCountWalletAndServerAlone) {
  // Only the client's wallet is lowered; the server's still holds 1000 and could pay. The refusal
  // of the 250 therefore has to come from the client, after the dialog has been confirmed.
  SetWallet(0, 0, 0, 100);
  PlayerData::GetInfo().workerCount = 1;
  ASSERT_NO_FATAL_FAILURE(ConfirmNextSlot());
  EXPECT_EQ(PlayerData::GetInfo().workerCount, 1);
  EXPECT_EQ(Wallet()[3], 100);
  Exchange();
  EXPECT_TRUE(server_->CommandsOf(120005).empty());
}

TEST_F(MainHudWorkSlotTest, TheHudCountsTheFreeWorkSlots) {
  PlayerData::GetInfo().workerCount = 3;
  // Being on the work list is what takes a slot, even though both buildings are idle: 3 slots less
  // 2 leaves "1/3".
  for (int32_t id : {1, 2}) {
    auto record = std::make_shared<MapObjectData>();
    record->id = id;
    record->typeId = 900;
    record->level = 1;
    record->state = Building::kStateIdle;
    PlayerProfile::Instance().AddToWorkList(*BaseView::Instance().CreateBuildingObject(record));
  }
  // A HUD added without its layout has no label to write to, and the refresh must get through that
  // without failing.
  auto* bare = engine::GameObject::Create("hud")->AddComponent<MainHudWindow>();
  bare->RefreshCountText(true);  // without its elements: nothing to write
  hud_->RefreshCountText(false);
  EXPECT_EQ(hud_->workSlotCountLabel->GetText(), "1/3");
}

}  // namespace
}  // namespace game
