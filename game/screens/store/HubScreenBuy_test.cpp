// The catalogue's buy button: a picked building row closes the window and
// holds the building for its placement, whose confirmation tells the
// server; special buildings are checked against the premium first.
#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/models/PlayerData.h"
#include "game/screens/store/HubScreenFixture_test.h"

#include "engine/platform/Purchasing.h"
#include "game/base/Building.h"
#include "game/core/GameClock.h"
#include "game/models/RankModel.h"
#include "game/ui/windows/ChoiceDialogPopup.h"
#include "game/ui/windows/NoticePopup.h"
#include "game/base/presentation/ObjectLayoutView.h"
#include "game/net/keys/CommonKeys.h"
#include "game/screens/action_bar/MainMenuPanel.h"
#include "game/screens/base_layout/SelectionPanelWindow.h"
#include "game/net/ProtocolKeys.h"

namespace game {
namespace {

// Runs purchases from the tap on a row to the server's command. A test scripts the replies, opens
// a tab, calls Buy, and then looks at the held building, the dialog or notice, and the wallet. The
// friend declaration lets the catalogue part reach the fixture's protected members.
class HubBuyTest : public testing::BaseViewTest, protected testing::HubScreenPart<HubBuyTest> {
  friend class testing::HubScreenPart<HubBuyTest>;

 protected:
  using HubScreenPart::WriteTexts;
  void SetUp() override {
    // The own base loads with the tutorial where it starts, not done.
    SetUpHubScreen(false);
    // The HUD's refresh is answered as the server answers it; the rest reads nothing.
    server_->SetDefaultReply([](const FakeGameServer::Command& c) {
      // Commands that HudReply does not know get a plain 0, so a test scripts only the replies it
      // is about.
      return FakeGameServer::HudReply(c.command).value_or(FakeGameServer::Element(0));
    });
    // One building is enough for a loaded base; the check after it prints the network state,
    // because a failed load would otherwise show up as unrelated failures later.
    LoadOwnBase(R"(["1|1|1|10|10"])");
    ASSERT_EQ(BaseView::Instance().GetBuildings().size(), 1u) << net().GetState() << " " << net().commands().size();
    SceneRefs::rectLayoutView = SceneRefs::sceneController->gameObject()->AddComponent<ObjectLayoutView>();
    Register<MainMenuPanel>(9001);
    Register<SelectionPanelWindow>(9002);
    // The fourth amount is the premium; the first three are the resources.
    SetWallet(5000, 5000, 5000, 100);
    PlayerData::GetInfo().workerCount = 5;
    // Set only after the base has loaded, since this fixture loads it with the tutorial
    // unfinished.
    TutorialManager::Instance().SetDone(true);
  }
  void TearDown() override {
    TearDownHubScreen();
  }
  // Null while no building is waiting for its placement.
  static Building* Held() { return BaseView::Instance().GetSelectedBuilding(); }
  static ChoiceDialogPopup* OpenDialog() {
    ChoiceDialogPopup* found = nullptr;
    // Goes through the whole list and keeps the last open dialog, so a dialog left open by an
    // earlier case could be mistaken for a new one; the loops below close theirs.
    for (Screen2DHandler* handler : Screen2DHandler::GetOpenList()) {
      if (auto* dialog = dynamic_cast<ChoiceDialogPopup*>(handler); dialog && dialog->IsOpen()) found = dialog;
    }
    return found;
  }
  static std::string DialogText() {
    ChoiceDialogPopup* dialog = OpenDialog();
    return dialog != nullptr && dialog->textLabel ? dialog->textLabel->GetText() : std::string();
  }
  // The notice's text while one shows, empty otherwise.
  static std::string Notice() {
    NoticePopup* notice = PopupManager::Instance().GetNotice();
    if (notice == nullptr || !notice->IsOpen()) return std::string();
    // The notice has two labels; the first that is visible and not empty gives the text.
    for (const engine::Ref<Label2D>& label : {notice->firstLabel, notice->secondLabel}) {
      if (label && label->IsVisible() && !label->GetText().empty()) return label->GetText();
    }
    return std::string();
  }
  // The server's wallet after a purchase.
  void ReplyWallet(int32_t command, const WalletAmounts& w) {
    // The amounts go out in the wallet's order, with the premium last, and as strings.
    ScriptReply(command, JsonObject{{std::string(ProtocolKeys::kWallet1), std::to_string(w[0])},
                                    {std::string(ProtocolKeys::kWallet2), std::to_string(w[1])},
                                    {std::string(ProtocolKeys::kWallet3), std::to_string(w[2])},
                                    {std::string(ProtocolKeys::kPremium), std::to_string(w[3])}});
  }
  // A tap on the row picks it; then the buy button.
  void Buy(int32_t row) {
    Tap(Cell(row));
    // Catches a cell that ignores the tap, as a disabled one does. Tests of such rows select them
    // through the list instead of calling this.
    EXPECT_EQ(Hub()->itemList->GetSelectedIndex(), row);
    Tap(Hub()->buyButton.Get());
  }
};

TEST_F(HubBuyTest, ABuildingRowsBuyButtonClosesTheWindowAndItsPlacementIsSent) {
  // The reply holds the whole wallet after the purchase, so the 4900 checked at the end is this
  // first amount.
  ScriptReply(140006, JsonObject{{std::string(ProtocolKeys::kWallet1), "4900"},
                                 {std::string(ProtocolKeys::kWallet2), "4990"},
                                 {std::string(ProtocolKeys::kWallet3), "5000"},
                                 {std::string(ProtocolKeys::kPremium), "100"}});
  OpenOn(3);
  // The first row of tab 3 is type 2. The tap alone sends no placement: the building is only held
  // until ConfirmPlacement.
  Buy(0);
  EXPECT_FALSE(Hub()->IsOpen());
  Building* held = Held();
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->GetTypeId(), 2);
  // Kept from before the confirmation, to compare with the grid_x that is sent.
  const GridPoint cell = held->GetCell();
  SceneRefs::selection->ConfirmPlacement();
  Exchange();
  const auto sent = server_->CommandsOf(140006);
  ASSERT_EQ(sent.size(), 1u);
  const std::string params = JsonCodec::Serialize(sent[0].params);
  EXPECT_NE(params.find(R"("kind":1)"), std::string::npos) << params;
  EXPECT_NE(params.find(R"("type_id":2)"), std::string::npos) << params;
  EXPECT_NE(params.find(R"("grid_x":)" + std::to_string(cell.x)), std::string::npos) << params;
  EXPECT_EQ(Wallet()[0], 4900);
}

// Type 760 is number 10 of its series and costs 40 + 10 = 50, which 100 premium covers and 20 does
// not.
TEST_F(HubBuyTest, ASpecialBuildingIsPlacedOnlyWhenThePremiumCoversItsPrice) {
  struct Case {
    const char* name;
    int32_t premium;
    bool placed;
  };
  const Case cases[] = {{"the price is covered", 100, true}, {"it is not", 20, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetWallet(5000, 5000, 5000, c.premium);
    OpenOn(4);
    ASSERT_EQ(Tab4Types()[1], 760);
    Buy(1);
    // Holds in both cases, because the price is stored before the premium is checked.
    EXPECT_EQ(Hub()->specialBuildingPrice, 50);
    EXPECT_EQ(Hub()->IsOpen(), !c.placed);
    EXPECT_EQ(Held() != nullptr && Held()->GetTypeId() == 760, c.placed);
    // Drops the held building and closes what is open, so the next case starts with nothing held
    // and no window in the way.
    if (Held() != nullptr) SceneRefs::selection->Deselect();
    if (Hub()->IsOpen()) Hub()->Close();
    PopupManager::Instance().CloseMessageBox();
    Frame(0.0f);
  }
}

TEST_F(HubBuyTest, ASwitchedBuildingWaitsForTheBattleToggleWithItsNotice) {
  const struct Case {
    const char* name;
    bool toggle;
    bool placed;
  } cases[] = {{"the toggle is off", false, false}, {"it is on", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The third capacity works the toggle here: 1000 turns it on and 0 turns it off.
    PlayerData::SetCapacity3(c.toggle ? 1000 : 0);
    OpenOn(2);
    ASSERT_GE(CellCount(), 1);
    ASSERT_EQ(Hub()->tabEntries[0]->id, 62);
    Buy(0);
    EXPECT_EQ(Hub()->IsOpen(), !c.placed);
    EXPECT_EQ(Held() != nullptr && Held()->GetTypeId() == 62, c.placed);
    // A placed building must show no notice at all, so the empty text is compared too.
    EXPECT_EQ(Notice(), c.placed ? "" : "Switch it on first.");
    if (Held() != nullptr) SceneRefs::selection->Deselect();
    if (Hub()->IsOpen()) Hub()->Close();
    PopupManager::Instance().CloseNotice();
    Frame(0.0f);
  }
}

TEST_F(HubBuyTest, AnUnplaceableRowDoesNothing) {
  OpenOn(1);
  const auto& entries = Hub()->tabEntries;
  const auto beacon = std::find_if(entries.begin(), entries.end(), [](const auto& row) { return row->id == 18; });
  ASSERT_NE(beacon, entries.end());
  const auto row = static_cast<int32_t>(beacon - entries.begin());
  Tap(Cell(row));
  EXPECT_EQ(Hub()->itemList->GetSelectedIndex(), -1) << "its cell takes no tap";
  // Selecting through the list gets around the disabled cell. Now the buy button has a row, and it
  // is the build check in its handler that has to stop type 18.
  Hub()->itemList->SelectItem(row);
  Tap(Hub()->buyButton.Get());
  EXPECT_TRUE(Hub()->IsOpen()) << "not allowed at this main building level";
  EXPECT_EQ(Held(), nullptr);
}

// Each case goes through the dialog once: no change before the confirmation, the new wallet right
// after it, and the same wallet once the server has answered.
TEST_F(HubBuyTest, ABoostAndAStorePackAreConfirmedPaidAndSentOnce) {
  engine::Purchasing::SetCanMakePayments(false);
  ScriptReply(250010, JsonObject{{"state", "0"}});
  ScriptReply(250008, JsonObject{});
  // The pack gives 10 percent of the storage: 1000 makes 100 ore, and a tenth of that is the price
  // of 10.
  PlayerData::SetCapacity1(1000);
  const struct Case {
    const char* name;
    int32_t tab;
    int32_t command;
    const char* text;
    WalletAmounts before, server;
  } cases[] = {
      {"the half-day boost", 5, 210013, "12 hours for 30?", {0, 0, 0, 100}, {0, 0, 0, 70}},
      {"a tenth of the ore storage", HubScreen::kStoreTab, 130008, "100 ore for 10?", {0, 0, 0, 100},
       {100, 0, 0, 90}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetWallet(c.before[0], c.before[1], c.before[2], c.before[3]);
    // An earlier end time could lengthen the boost, and the test expects it to run from now.
    PlayerData::BoostEndTime = 0;
    OpenOn(c.tab);
    Exchange();
    ASSERT_GT(CellCount(), 0);
    // Scripted before the tap, so the answer is ready when the confirmation sends its command.
    ReplyWallet(c.command, c.server);
    Buy(0);
    ChoiceDialogPopup* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(DialogText(), c.text);
    EXPECT_EQ(Wallet(), c.before) << "nothing before the confirmation";
    Tap(dialog->costButton.Get());
    // Checked before Exchange, so the wallet must already be right without the server's reply.
    EXPECT_EQ(Wallet(), c.server) << "at once";
    if (c.command == 210013) {
      // 0.5 days of 86400 seconds are 43200.
      EXPECT_EQ(PlayerData::BoostEndTime, GameClock::NowSeconds() + 43200) << "half a day from now";
    }
    Exchange();
    EXPECT_EQ(server_->CommandsOf(c.command).size(), 1u);
    EXPECT_EQ(Wallet(), c.server);
    Hub()->Close();
    Frame(0.25f);
  }
  // The comma belongs to the pattern: without it 1000 would match as well.
  EXPECT_NE(Params(130008).find(R"("pack_value2":100,)"), std::string::npos) << Params(130008);
}

TEST_F(HubBuyTest, AStoreOfferWithoutAPriceOpensNoDialog) {
  engine::Purchasing::SetCanMakePayments(false);
  ScriptReply(250010, JsonObject{{"state", "0"}});
  ScriptReply(250008, JsonObject{});
  OpenOn(HubScreen::kStoreTab);
  Exchange();
  const auto& entries = Hub()->storeEntries;
  // Found by its id, as its position depends on how the store lists its entries.
  const auto counter = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.id == 5; });
  ASSERT_NE(counter, entries.end());
  // Selected through the list so that the buy handler is reached and its price check decides,
  // whatever the cell does with a tap.
  Hub()->itemList->SelectItem(static_cast<int32_t>(counter - entries.begin()));
  Tap(Hub()->buyButton.Get());
  EXPECT_EQ(OpenDialog(), nullptr);
}

TEST_F(HubBuyTest, Tab5PositionsRunThroughTheLeadingGroupAndTheRankGateHoldsOnlyWhenTheBoostsLead) {
  // Level 20 lets the pass through its level gate, so in this test only the 3 rank points can
  // refuse it.
  PlayerProfile::Instance().SetValue(1, 20);
  RankModel::Instance().Points = 3;
  const struct Case {
    const char* name;
    int32_t order;
    int32_t position;
    const char* text;     // the dialog's, empty for none
    const char* refusal;  // the notice's, empty for none
    const char* detail;
  } cases[] = {
      {"the boosts lead: the half day in hours", 0, 0, "12 hours for 30?", "", "Faster for 0.5 days."},
      {"the hours row", 0, 1, "1.5 days for 40?", "", "Shielded for 36 hours."},
      {"then the pass, below the rank", 0, 2, "", "Rank too low.", "A pass of 7 days."},
      {"the pass leads and the rank is not asked", 1, 0, "7 days of pass for 70?", "", "A pass of 7 days."},
      {"the half day in days after the pass", 1, 1, "0.5 days for 30?", "", "Faster for 0.5 days."},
      {"past both groups", 1, 3, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenOn(5);
    // Set after the opening, so each case decides the order itself. There are two boosts and one
    // pass, so positions 0 to 2 exist and 3 lies past both groups.
    Hub()->tab5Order = c.order;
    Hub()->itemList->SelectItem(c.position);
    Tap(Hub()->buyButton.Get());
    EXPECT_EQ(DialogText(), c.text);
    EXPECT_EQ(Notice(), c.refusal);
    // Asked for directly, to show that the detail follows the same positions as the purchase. It
    // appears for a refused row too, and it counts the shield's 1.5 days as 36 hours while the
    // dialog says days.
    Hub()->ShowDetail(c.position);
    EXPECT_EQ(Hub()->detailPanel->IsVisible() ? Hub()->detailPanel->GetText() : std::string(), c.detail);
    if (ChoiceDialogPopup* dialog = OpenDialog()) dialog->Close();
    PopupManager::Instance().CloseNotice();
    Hub()->Close();
    Frame(0.25f);
  }
  // The model is shared by the whole process, so the points are put back for the tests that
  // follow.
  RankModel::Instance().Points = 0;
}

TEST_F(HubBuyTest, ALockedGroupBuysNothingAndItsDetailCountsTheLockDown) {
  // An hour ahead, which leaves the lock in force for the whole test.
  PlayerData::effectOfferLockUntil = GameClock::NowSeconds() + 3600;
  OpenOn(5);
  Hub()->itemList->SelectItem(0);
  Tap(Hub()->buyButton.Get());
  EXPECT_EQ(OpenDialog(), nullptr);
  Hub()->ShowDetail(0);
  ASSERT_TRUE(Hub()->detailTimer->IsVisible());
  // Finding the text at position 0 is a test of its beginning; the rest is the remaining time,
  // which changes with the clock.
  EXPECT_EQ(Hub()->detailTimer->GetText().rfind("Again in ", 0), 0u) << Hub()->detailTimer->GetText();
  // A lock time in the past frees the group, and the next ShowDetail must hide the timer again.
  PlayerData::effectOfferLockUntil = 0;
  Hub()->ShowDetail(0);
  EXPECT_FALSE(Hub()->detailTimer->IsVisible());
}

TEST(HubScreenCodesTest, FamiliesByTypeAndPackSizesByBaseAmount) {
  using Family = HubScreen::SpecialFamily;
  // The pairs probe the edges: 750 still belongs to the 700 series and 800 to the 750 series, so
  // each range starts one above its round number. 700 and 1000 lie just outside.
  const std::pair<int32_t, Family> families[] = {{760, Family::Series750}, {751, Family::Series750},
                                                 {800, Family::Series750}, {701, Family::Series700},
                                                 {750, Family::Series700}, {801, Family::Series800},
                                                 {999, Family::Series800}, {700, Family::None},
                                                 {1000, Family::None}};
  for (const auto& [type, family] : families) EXPECT_EQ(HubScreen::FamilyOf(type), family) << type;
  // Besides the three amounts with their own codes, an ordinary value and zero must both give the
  // common code 1.
  const std::pair<int32_t, int32_t> packs[] = {{50, 2}, {100, 3}, {30, 4}, {10, 1}, {0, 1}};
  for (const auto& [amount, code] : packs) EXPECT_EQ(HubScreen::PackSizeCode(amount), code) << amount;
}

}  // namespace
}  // namespace game
