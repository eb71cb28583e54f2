// The reward inbox window, opened by a tap on the HUD's inbox button and
// driven through the frame loop against the fake game server: paging wraps,
// each state shows its controls, a purchase ends claimable or is given up
// after 300 s (and no second one starts while the first still runs), and a
// claim ends on the claimed mark with its sound once.
#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/platform/Purchasing.h"
#include "game/core/ClientSession.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/StringTableFixture_test.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/TablePacker.h"
#include "game/flow/RewardInboxModel.h"
#include "game/flow/TutorialManager.h"
#include "game/platform/PurchaseListener.h"
#include "game/screens/inbox/RewardInboxWindow.h"
#include "game/screens/store/HubScreen.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/scene/FrameGuard.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneController.h"

namespace game {
namespace {

constexpr const char* kProduct = "premium.pack1";

class RewardInboxWindowTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    RewardInboxModel::Instance().Reset();
    RewardInboxModel::Instance().claimInFlight = false;
    // The set-up's frames may have read the tables (a test alone in its
    // process finds them read): the texts are written and read again, and
    // so are the tables below.
    WriteTexts();
    // Package 7 is sold in the store; the rows: bought with package 7, in
    // the catalogue, neither, and a package the table lacks.
    std::vector<std::string> package(19, "0");
    package[0] = "7";
    package[1] = "1";
    package[7] = kProduct;
    package[8] = "0.99";
    WriteDataTables({TablePacker::Pack(std::string(ResourceNames::kPackageTable), {package}),
                     TablePacker::Pack(std::string(ResourceNames::kInboxTable),
                                       {{"sold", "7", "0", "0", "name_sold", "icon_sold"},
                                        {"shop", "-1", "1", "0", "name_shop", "icon_shop"},
                                        {"none", "-1", "0", "0", "name_none", "icon_none"},
                                        {"lost", "99", "0", "0", "name_lost", "icon_lost"}})});
    SceneRefs::frameGuard = engine::GameObject::Create("Guard")->AddComponent<FrameGuard>();
    // The HUD shows its inbox button once the tutorial is done.
    TutorialManager::Instance().SetDone(true);
    MainHudWindow::hudInputReady = true;
    MainHudWindow::RegisterWindow();
    RewardInboxWindow::RegisterWindow();
  }
  void TearDown() override {
    RewardInboxModel::Instance().Reset();
    RewardInboxModel::Instance().claimInFlight = false;
    MainHudWindow::hudInputReady = true;
    ApiTest::TearDown();
  }
  void WriteTexts() {
    std::vector<std::string> keys(4100);
    std::vector<std::string> texts(4100);
    texts[1304] = "Purchase";
    texts[3908] = "The purchase failed.";
    texts[4021] = "The store did not answer.";
    const char* names[][2] = {{"name_sold", "Sold crate"}, {"name_shop", "Shop gift"}, {"name_none", "Plain gift"}};
    for (size_t i = 0; i < std::size(names); ++i) {
      keys[4090 + i] = names[i][0];
      texts[4090 + i] = names[i][1];
    }
    const std::string folder(LocalizedStringTable::kResourceFolder);
    WriteResource(folder + "lang_keys.bytes", testing::EncodeStringTable(keys));
    WriteResource(folder + "lang_en.bytes", testing::EncodeStringTable(texts));
    engine::Resources::UnloadUnusedAssets();
    ClientSession::ReloadContent();
    LocalizedStringTable::Instance().SetLanguageIndex(0);
    ASSERT_TRUE(LocalizedStringTable::Instance().LoadLanguage());
  }
  // The store, ready with the product of package 7.
  PurchaseListener& StartStore() {
    engine::Purchasing::ScriptStoreProduct(kProduct, {"$0.99", "0.99", "USD", "Crate", "A crate"});
    PurchaseListener& listener = PurchaseListener::Create();
    PurchaseListener::InitializeStore(&listener);
    Step(0.0f);
    EXPECT_TRUE(listener.IsInitialized());
    return listener;
  }
  // The kit's click: a touch that begins and ends on the button.
  static void Tap(const engine::Ref<Button2D>& button) {
    ASSERT_TRUE(button);
    button->OnTouchBegan(0.0f, 0.0f);
    button->OnTouchEnded(0.0f, 0.0f);
  }
  static void Hold(std::initializer_list<std::pair<const char*, std::string_view>> entries) {
    for (const auto& [key, state] : entries) RewardInboxModel::Instance().entries.insert_or_assign(key, std::string(state));
  }
  // The HUD opened on the entries held, and its inbox button tapped.
  RewardInboxWindow* OpenFromHud() {
    MainHudWindow* hud = OpenWindow<MainHudWindow>();
    EXPECT_NE(hud, nullptr);
    if (hud == nullptr) return nullptr;
    EXPECT_TRUE(hud->rewardInboxButton->IsVisible()) << "shown while the inbox holds entries";
    Tap(hud->rewardInboxButton);
    RewardInboxWindow* inbox = WindowManager::Instance().Get<RewardInboxWindow>();
    EXPECT_TRUE(inbox != nullptr && inbox->IsOpen());
    return inbox;
  }
  static bool Shown(const auto& element) { return element && element->IsVisible(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame(0.25f);
  }
};

TEST_F(RewardInboxWindowTest, PagingWrapsBothWaysAndOneEntryHasNoArrows) {
  Hold({{"sold", RewardInboxModel::StateClaimable}, {"shop", RewardInboxModel::StatePending}});
  RewardInboxWindow* inbox = OpenFromHud();
  ASSERT_NE(inbox, nullptr);
  EXPECT_TRUE(Shown(inbox->previousButton));
  EXPECT_TRUE(Shown(inbox->nextButton));
  EXPECT_EQ(inbox->inboxNameLabel->GetText(), "Sold crate");
  std::vector<int32_t> pages;
  for (const auto& button : {inbox->nextButton, inbox->nextButton, inbox->previousButton, inbox->previousButton}) {
    Tap(button);
    pages.push_back(inbox->currentIndex);
  }
  EXPECT_EQ(pages, (std::vector<int32_t>{1, 0, 1, 0}));
  Tap(inbox->nextButton);
  EXPECT_EQ(inbox->inboxNameLabel->GetText(), "Shop gift");

  Tap(inbox->inboxCloseButton);
  EXPECT_TRUE(SceneRefs::frameGuard->IsBusy()) << "the closing tap stays off the base";
  Frame(0.25f);
  RewardInboxModel::Instance().entries.erase("shop");
  MainHudWindow::hudInputReady = true;
  Frames(8);  // the HUD's buttons come back after their lock
  inbox = OpenFromHud();
  ASSERT_NE(inbox, nullptr);
  EXPECT_EQ(inbox->entryKeys, std::vector<std::string>{"sold"});
  EXPECT_FALSE(Shown(inbox->previousButton));
  EXPECT_FALSE(Shown(inbox->nextButton));
}

// Each entry on a session of its own, the store listener of one gone with it.
class RewardInboxEntryTest : public RewardInboxWindowTest, public ::testing::WithParamInterface<size_t> {
 public:
  static constexpr size_t kCaseCount = 7;
};

TEST_P(RewardInboxEntryTest, EachEntryShowsTheControlsOfItsStateAndRow) {
  struct Case {
    const char* key;
    std::string_view state;
    bool store;  // the store has delivered its products
    bool buy, price, claim, claimed;
    std::string priceText;
  };
  const Case cases[] = {
      {"sold", RewardInboxModel::StateClaimable, true, false, false, true, false, ""},
      {"sold", RewardInboxModel::StatePending, true, true, true, false, false, "$0.99"},
      {"sold", RewardInboxModel::StatePending, false, true, false, false, false, ""},
      {"shop", RewardInboxModel::StatePending, true, true, false, false, false, ""},
      {"none", RewardInboxModel::StatePending, true, false, false, false, false, ""},
      {"lost", RewardInboxModel::StatePending, true, true, false, false, false, ""},
      {"sold", RewardInboxModel::StateNone, true, false, false, false, true, ""},
  };
  static_assert(sizeof(cases) / sizeof(cases[0]) == kCaseCount);
  const auto& c = cases[GetParam()];
  SCOPED_TRACE(std::string(c.key) + " " + std::string(c.state) + (c.store ? " store" : ""));
  if (c.store) StartStore();
  RewardInboxModel::Instance().entries.clear();
  Hold({{c.key, c.state}});
  RewardInboxWindow* inbox = OpenWindow<RewardInboxWindow>();
  ASSERT_NE(inbox, nullptr);
  EXPECT_EQ(Shown(inbox->buyButton), c.buy);
  EXPECT_EQ(Shown(inbox->priceLabel), c.price);
  EXPECT_EQ(Shown(inbox->claimButton), c.claim);
  EXPECT_EQ(Shown(inbox->claimedMark), c.claimed);
  if (c.price) {
    EXPECT_EQ(inbox->priceLabel->GetText(), c.priceText);
  }
  // A buy button that cannot buy (no products, no package row) does nothing.
  if (c.buy && !c.price && std::string_view(c.key) != "shop") {
    Tap(inbox->buyButton);
    EXPECT_FALSE(inbox->purchaseInFlight);
    EXPECT_FALSE(WaitShown());
    EXPECT_TRUE(engine::Purchasing::calls().purchases.empty());
  }
  inbox->Close();
  Frame(0.25f);
}

INSTANTIATE_TEST_SUITE_P(Entries, RewardInboxEntryTest, ::testing::Range(size_t{0}, RewardInboxEntryTest::kCaseCount));

TEST_F(RewardInboxWindowTest, ACatalogueEntryClosesTheInboxForTheStore) {
  StartStore();
  Register<HubScreen>(981);
  Hold({{"shop", RewardInboxModel::StatePending}});
  RewardInboxWindow* inbox = OpenWindow<RewardInboxWindow>();
  ASSERT_NE(inbox, nullptr);
  Tap(inbox->buyButton);
  HubScreen* hub = WindowManager::Instance().Get<HubScreen>();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->GetTab(), HubScreen::kStoreTab);
  EXPECT_FALSE(inbox->IsOpen());
}

// An entry with neither a package nor the catalogue flag stays put, even
// when its (hidden) buy button is reached.
TEST_F(RewardInboxWindowTest, AnEntryWithoutPackageOrCatalogueDoesNotLeaveForTheStore) {
  StartStore();
  Register<HubScreen>(981);
  Hold({{"none", RewardInboxModel::StatePending}});
  RewardInboxWindow* inbox = OpenWindow<RewardInboxWindow>();
  ASSERT_NE(inbox, nullptr);
  EXPECT_FALSE(inbox->buyButton->IsVisible());
  Tap(inbox->buyButton);
  EXPECT_TRUE(inbox->IsOpen());
  HubScreen* hub = WindowManager::Instance().Get<HubScreen>();
  EXPECT_TRUE(hub == nullptr || !hub->IsOpen());
  EXPECT_TRUE(engine::Purchasing::calls().purchases.empty());
}

TEST_F(RewardInboxWindowTest, ABoughtEntryTurnsClaimableAtOnce) {
  PurchaseListener& listener = StartStore();
  Hold({{"sold", RewardInboxModel::StatePending}});
  RewardInboxWindow* inbox = OpenWindow<RewardInboxWindow>();
  ASSERT_NE(inbox, nullptr);
  Tap(inbox->buyButton);
  EXPECT_TRUE(inbox->purchaseInFlight);
  EXPECT_TRUE(WaitShown());
  EXPECT_EQ(engine::Purchasing::calls().purchases, std::vector<std::string>{kProduct});
  EXPECT_EQ(listener.state(), PurchaseListener::kStateBusy) << "busy from the start";
  Frames(2);
  listener.SetState(PurchaseListener::kStateAnswered);
  Frame(0.25f);
  EXPECT_FALSE(inbox->purchaseInFlight);
  EXPECT_FALSE(WaitShown());
  EXPECT_EQ(RewardInboxModel::Instance().GetState("sold"), RewardInboxModel::StateClaimable);
  EXPECT_EQ(inbox->entryStates, std::vector<std::string>{std::string(RewardInboxModel::StateClaimable)});
  EXPECT_TRUE(Shown(inbox->claimButton));
  EXPECT_FALSE(Shown(inbox->buyButton));

  // A failure leaves the entry offered, with its box.
  RewardInboxModel::Instance().entries.insert_or_assign("sold", std::string(RewardInboxModel::StatePending));
  inbox->Open();
  Tap(inbox->buyButton);
  listener.SetState(PurchaseListener::kStateFailed);
  Frame(0.25f);
  EXPECT_FALSE(inbox->purchaseInFlight);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].title, "Purchase");
  EXPECT_EQ(boxes()[0].text, "The purchase failed.");
  EXPECT_TRUE(Shown(inbox->buyButton));
}

TEST_F(RewardInboxWindowTest, APurchaseRunningPast300SecondsIsGivenUpAndNoSecondOneStarts) {
  PurchaseListener& listener = StartStore();
  Hold({{"sold", RewardInboxModel::StatePending}});
  RewardInboxWindow* inbox = OpenWindow<RewardInboxWindow>();
  ASSERT_NE(inbox, nullptr);
  Tap(inbox->buyButton);
  listener.SetState(PurchaseListener::kStateBusy);  // the store never answers
  Frames(300 * 4);
  EXPECT_TRUE(inbox->purchaseInFlight) << "exactly 300 s is still waited for";
  EXPECT_TRUE(WaitShown());
  Frame(0.25f);
  EXPECT_FALSE(inbox->purchaseInFlight);
  EXPECT_FALSE(WaitShown());
  EXPECT_EQ(TakeNotice(), "The store did not answer.");
  EXPECT_TRUE(Shown(inbox->buyButton)) << "still offered";

  // The given-up purchase still runs at the store: a second tap starts none.
  Tap(inbox->buyButton);
  EXPECT_FALSE(inbox->purchaseInFlight);
  EXPECT_FALSE(WaitShown());
  PurchaseListener::BuyProduct(&listener, kProduct, 1, "4711");
  EXPECT_EQ(engine::Purchasing::calls().purchases.size(), 1u) << "the store itself refuses a second one";
}

TEST_F(RewardInboxWindowTest, AClaimEndsOnTheClaimedMarkWithItsSoundOnce) {
  Hold({{"sold", RewardInboxModel::StateClaimable}});
  ScriptReply(250005, JsonCodec::Deserialize(R"({"res1":"10","res2":"20","premium":"40"})"));
  RewardInboxWindow* inbox = OpenFromHud();
  ASSERT_NE(inbox, nullptr);
  Tap(inbox->claimButton);
  EXPECT_TRUE(WaitShown());
  EXPECT_FALSE(RewardInboxModel::Instance().HasEntries()) << "the model lets the entry go at once";
  Frame(0.25f);
  EXPECT_TRUE(inbox->claimInFlight) << "until the reply";
  Exchange();
  Frames(4);
  EXPECT_FALSE(inbox->claimInFlight);
  EXPECT_FALSE(WaitShown());
  EXPECT_TRUE(Shown(inbox->claimedMark));
  EXPECT_FALSE(Shown(inbox->claimButton));
  EXPECT_EQ(std::count(Sounds().begin(), Sounds().end(), RewardInboxWindow::kClaimSound), 1);
  EXPECT_EQ(Params(250005), R"({"package":"sold"})");
  EXPECT_EQ(MainSceneController::GetWallet().GetResource1(), 10);

  MainHudWindow* hud = MainHudWindow::GetOpen();
  ASSERT_NE(hud, nullptr);
  Tap(inbox->inboxCloseButton);
  EXPECT_FALSE(hud->rewardInboxButton->IsVisible()) << "the HUD's button follows the emptied inbox";
}

TEST_F(RewardInboxWindowTest, TheInboxReplyRedrawsTheHudsButtonOnTheHomeBaseOnly) {
  ScriptReply(250004, JsonCodec::Deserialize(R"([{"package":"sold","state":"pending"}])"));
  for (const bool battleLayout : {true, false}) {
    SCOPED_TRACE(battleLayout ? "battle layout" : "home base");
    RewardInboxModel::Instance().Reset();
    MainHudWindow* hud = OpenWindow<MainHudWindow>();
    ASSERT_NE(hud, nullptr);
    ASSERT_FALSE(hud->rewardInboxButton->IsVisible());
    MainSceneController::IsBattleLayout = battleLayout;
    RewardInboxModel::Instance().RequestInbox();
    Exchange();
    MainSceneController::IsBattleLayout = false;
    ASSERT_TRUE(RewardInboxModel::Instance().HasEntries());
    EXPECT_EQ(hud->rewardInboxButton->IsVisible(), !battleLayout);
  }
}

}  // namespace
}  // namespace game
