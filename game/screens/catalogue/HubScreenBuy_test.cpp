// The catalogue's buy button: a picked building row closes the window and
// holds the building for its placement, whose confirmation tells the
// server; special buildings are checked against the premium first.
#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/screens/catalogue/HubScreenFixture_test.h"

#include "game/base/Building.h"
#include "game/battle/control/SelectionState.h"
#include "game/models/ObjectLayoutView.h"
#include "game/net/keys/CommonKeys.h"
#include "game/scene/BaseLayout.h"
#include "game/screens/action_bar/MainMenuPanel.h"
#include "game/screens/base_layout/PlacementConfirmPanel.h"

namespace game {
namespace {

// Runs the buy button against a loaded base with one building and a fake server. Each test opens a
// tab, picks a row through the list and presses the button, then looks at whether the window
// closed and which building the base holds as selected.
class HubBuyTest : public testing::HubScreenTest {
 protected:
  void SetUp() override {
    HubScreenTest::SetUp();
    SelectionState::ResetForTesting();
    TutorialManager::ResetForTesting();
    // The HUD's refresh is answered as the server answers it; the rest reads nothing.
    server_->SetDefaultReply([](const FakeGameServer::Command& c) {
      return FakeGameServer::HudReply(c.command).value_or(FakeGameServer::Element(0));
    });
    LoadOwnBase(R"(["1|1|1|10|10"])");
    // Stops here if the base did not load, since every later step relies on it; the network state
    // and command count are printed to show how far loading got.
    ASSERT_EQ(BaseView::Instance().GetBuildings().size(), 1u) << net().GetState() << " " << net().commands().size();
    SceneRefs::layoutViewA = SceneRefs::sceneController->gameObject()->AddComponent<ObjectLayoutView>();
    Register<MainMenuPanel>(9001);
    Register<PlacementConfirmPanel>(9002);
    SetWallet(5000, 5000, 5000, 100);
    PlayerData::GetInfo().workerCount = 5;
    TutorialManager::Instance().SetDone(true);
  }
  void TearDown() override {
    SelectionState::ResetForTesting();
    BaseLayout::ResetForTesting();
    PlayerDataLoader::ResetForTesting();
    HubScreenTest::TearDown();
  }
  static Building* Held() { return BaseView::Instance().GetSelectedBuilding(); }
  // A tap on the row picks it; then the buy button.
  void Buy(int32_t row) {
    // The row has to be selected first, because OnBuyClicked returns at once when the selected
    // index is negative.
    Tap(Cell(row));
    EXPECT_EQ(Hub()->itemList->GetSelectedIndex(), row);
    Tap(Hub()->buyButton.Get());
  }
};

TEST_F(HubBuyTest, ABuildingRowsBuyButtonClosesTheWindowAndItsPlacementIsSent) {
  // The reply holds the balances after the purchase: wallet 1 starts at 5000 in SetUp and must end
  // at the 4900 given here.
  ScriptReply(140006, JsonObject{{std::string(ProtocolKeys::kWallet1), "4900"},
                                 {std::string(ProtocolKeys::kWallet2), "4990"},
                                 {std::string(ProtocolKeys::kWallet3), "5000"},
                                 {std::string(ProtocolKeys::kPremium), "100"}});
  OpenOn(3);
  Buy(0);
  EXPECT_FALSE(Hub()->IsOpen());
  Building* held = Held();
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->GetTypeId(), 2);
  // Read while the building is still held, to compare with the grid_x sent after the confirmation.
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

TEST_F(HubBuyTest, ASpecialBuildingIsPlacedOnlyWhenThePremiumCoversItsPrice) {
  struct Case {
    const char* name;
    int32_t premium;
    bool placed;
  };
  // The row costs 50, so a premium of 100 lets the placement begin, while 20 fails
  // CheckPremiumAmount and leaves the window open with nothing held.
  const Case cases[] = {{"the price is covered", 100, true}, {"it is not", 20, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetWallet(5000, 5000, 5000, c.premium);
    OpenOn(4);
    // Type 760 belongs to Series750, so its price comes from the scene object row.
    ASSERT_EQ(Tab4Types()[1], 760);
    Buy(1);
    // Holds in both cases, because OnBuyClicked stores the price before it checks the premium.
    EXPECT_EQ(Hub()->specialBuildingPrice, 50);
    EXPECT_EQ(Hub()->IsOpen(), !c.placed);
    EXPECT_EQ(Held() != nullptr && Held()->GetTypeId() == 760, c.placed);
    // The held building, the open window and the message box are cleared so that the next case
    // does not start with what this one left.
    if (Held() != nullptr) SceneRefs::selection->Deselect();
    if (Hub()->IsOpen()) Hub()->Close();
    PopupManager::Instance().CloseMessageBox();
    Frame(0.0f);
  }
}

TEST_F(HubBuyTest, AnUnplaceableRowDoesNothing) {
  OpenOn(1);
  const auto& entries = Hub()->tabEntries;
  // Finds the row by its id; its place in tabEntries is also its list index, which is how
  // OnBuyClicked looks it up.
  const auto beacon = std::find_if(entries.begin(), entries.end(), [](const auto& row) { return row->id == 18; });
  ASSERT_NE(beacon, entries.end());
  const auto row = static_cast<int32_t>(beacon - entries.begin());
  Tap(Cell(row));
  EXPECT_EQ(Hub()->itemList->GetSelectedIndex(), -1) << "its cell takes no tap";
  // Selecting through the list gets round the cell that takes no tap, so the button passes the
  // negative index check and it is CheckCanBuild that has to refuse.
  Hub()->itemList->SelectItem(row);
  Tap(Hub()->buyButton.Get());
  EXPECT_TRUE(Hub()->IsOpen()) << "not allowed at this main building level";
  EXPECT_EQ(Held(), nullptr);
}

TEST(HubScreenCodesTest, FamiliesByTypeAndPackSizesByBaseAmount) {
  using Family = HubScreen::SpecialFamily;
  // Tests both ends of each range: 701 to 750 is Series700, 751 to 800 is Series750 and 801 to 999
  // is Series800. Note that 800 still belongs to Series750, while 700 and 1000 fall outside.
  const std::pair<int32_t, Family> families[] = {{760, Family::Series750}, {751, Family::Series750},
                                                 {800, Family::Series750}, {701, Family::Series700},
                                                 {750, Family::Series700}, {801, Family::Series800},
                                                 {999, Family::Series800}, {700, Family::None},
                                                 {1000, Family::None}};
  for (const auto& [type, family] : families) EXPECT_EQ(HubScreen::FamilyOf(type), family) << type;
  // Only 50, 100 and 30 have codes of their own; 10 and 0 take the default, 1.
  const std::pair<int32_t, int32_t> packs[] = {{50, 2}, {100, 3}, {30, 4}, {10, 1}, {0, 1}};
  for (const auto& [amount, code] : packs) EXPECT_EQ(HubScreen::PackSizeCode(amount), code) << amount;
}

}  // namespace
}  // namespace game
