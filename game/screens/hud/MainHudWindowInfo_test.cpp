// The HUD's small panels through touches and the frame loop: the resource
// panel's fill percentage, the link reward offer by the account's linked
// id, the one-time server notice, the store bonus purchase and the claims,
// the score panel and the exchange pair.
#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetBundleWriter.h"
#include "engine/io/FileIO.h"
#include "engine/media/Texture2D.h"
#include "engine/platform/Purchasing.h"
#include "game/api/ServerApiStore.h"
#include "game/models/StoreBonusModel.h"
#include "game/core/ClientSession.h"
#include "game/core/StringTableFixture_test.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameConstants.h"
#include "game/data/ResourceNames.h"
#include "game/flow/TutorialManager.h"
#include "game/models/TimedRewardModel.h"
#include "game/models/TimedRewardState.h"
#include "game/platform/PurchaseListener.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/hud/WalletBarWindow.h"
#include "game/screens/store/UnlinkedPurchasePopup.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"
#include "game/api/ServerApi.h"

namespace game {
namespace {

// The id ties the package row written in the store bonus test to the model's packageId. Id 99 in
// that test has no row and stands for the failing lookup.
constexpr int32_t kBonusPackage = 12;
constexpr const char* kBonusProduct = "premium.bonus";

// Each test gets a freshly opened HUD on top of the API fixture, which scripts replies and records
// requests. The models, the input lock and the visit flags live in singletons or statics and
// outlast the window, so SetUp and TearDown both put shared state back. A test that changes
// another static has to restore it itself.
class MainHudInfoTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    // The vector must be longer than the highest index used, 4418. Only the texts the tests
    // compare are filled in; the rest stay empty strings.
    std::vector<std::string> texts(4500);
    texts[2476] = "Notice";
    texts[4217] = "Supplies";
    texts[4218] = "Fuel";
    texts[4219] = "Alloy";
    texts[4412] = "Link to earn";
    texts[4418] = "Linked: claim";
    ASSERT_TRUE(testing::LoadTextsForTesting(texts));
    StoreBonusModel::Instance().Reset();
    TimedRewardModel::Instance().Reset();
    // This flag is static and a tap that opens a panel clears it. Left false by an earlier test,
    // it would keep the first tap here from its handler.
    MainHudWindow::hudInputReady = true;
    MainHudWindow::RegisterWindow();
    UnlinkedPurchasePopup::RegisterWindow();
    hud_ = OpenWindow<MainHudWindow>();
    ASSERT_NE(hud_, nullptr);
    // Whatever opening the HUD queued is dropped, so Queued counts only what the test itself
    // causes.
    net().Clear();
  }
  void TearDown() override {
    MainSceneController::visitView = false;
    MainSceneController::linkOfferAnswered = false;
    MainHudWindow::hudInputReady = true;
    StoreBonusModel::Instance().Reset();
    TimedRewardModel::Instance().Reset();
    ApiTest::TearDown();
  }
  // The kit's click: a touch that begins and ends on the element.
  static void Tap(InteractiveElement2D* element) {
    // A fatal assertion leaves only this helper, not the calling test. It also catches a failed
    // dynamic_cast at the call sites, which arrives here as null.
    ASSERT_NE(element, nullptr);
    element->OnTouchBegan(0.0f, 0.0f);
    element->OnTouchEnded(0.0f, 0.0f);
  }
  static void Tap(const engine::Ref<Button2D>& button) { Tap(button.Get()); }
  // A null reference counts as hidden, so a false result does not prove that the element exists.
  // Tests that depend on it assert that it is visible first.
  static bool Visible(const engine::Ref<Element2D>& element) { return element && element->IsVisible(); }
  // Counts the recorded requests with this command number. Tests that loop over cases clear the
  // net first, otherwise the requests of earlier cases would be counted again.
  static int Queued(int32_t command) {
    int n = 0;
    for (const auto& request : net().commands()) n += request->command == command ? 1 : 0;
    return n;
  }
  // The lock of the last tap ends, so the next tap reaches its handler.
  void EndLock() { Frames(8); }
  // Every frame lasts a quarter of a second, so the 8 frames of EndLock let 2 seconds pass.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame(0.25f);
  }
  // Borrowed from the window system: the fixture never deletes it, and SetUp assigns it anew for
  // each test.
  MainHudWindow* hud_ = nullptr;
};

TEST_F(MainHudInfoTest, AWalletCounterOpensItsResourcePanelWithTheTruncatedFillAndATapClosesIt) {
  // The expected title follows from the resource number: text 4216 + resource, so resource 2 reads
  // text 4218, "Fuel". The percentage is amount * 100 / limit without its fraction, and a limit of
  // 0 has to give 0%.
  struct Case {
    int32_t resource;
    int32_t amount;
    int32_t limit;
    const char* title;
    const char* percent;
  };
  const Case cases[] = {
      {2, 750, 1000, "Fuel", "(75%)"},
      {2, 999, 1000, "Fuel", "(99%)"},  // 99.9 is truncated
      {1, 1000, 1000, "Supplies", "(100%)"},
      {3, 40, 0, "Alloy", "(0%)"},  // no storage: nothing to divide by
  };
  // Ordered by resource number, since the loop picks a counter with resource - 1. Resource 3 taps
  // resourceInfoButton3.
  const engine::Ref<Button2D>* counters[] = {&hud_->resourceInfoButton1, &hud_->resourceInfoButton2,
                                             &hud_->resourceInfoButton3};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    // The resources not under test get a capacity of 5000 and an amount of 1. A panel that read
    // the wrong resource would show those numbers and fail the label checks.
    PlayerData::SetCapacity1(c.resource == 1 ? c.limit : 5000);
    PlayerData::SetCapacity2(c.resource == 2 ? c.limit : 5000);
    PlayerData::SetCapacity3(c.resource == 3 ? c.limit : 5000);
    SetWallet(c.resource == 1 ? c.amount : 1, c.resource == 2 ? c.amount : 1, c.resource == 3 ? c.amount : 1, 0);
    Tap(*counters[c.resource - 1]);
    ASSERT_TRUE(Visible(hud_->resourceInfoPanel));
    EXPECT_FALSE(MainHudWindow::hudInputReady) << "the tap locks the HUD";
    EXPECT_EQ(hud_->resourceInfo.titleLabel->GetText(), c.title);
    EXPECT_EQ(hud_->resourceInfo.amountLabel->GetText(), std::to_string(c.amount));
    EXPECT_EQ(hud_->resourceInfo.limitLabel->GetText(), std::to_string(c.limit));
    EXPECT_EQ(hud_->resourceInfo.percentLabel->GetText(), c.percent);
    // The panel is held as a plain element, so it has to be cast to its interactive type before it
    // can take a touch.
    Tap(dynamic_cast<InteractiveElement2D*>(hud_->resourceInfoPanel.Get()));
    EXPECT_FALSE(Visible(hud_->resourceInfoPanel));
    EndLock();
  }
}

// Linked is decided on the text of the id, not on its numeric value: "0" counts as unlinked while
// "00" counts as linked. A missing id, an empty one and the session's placeholder are unlinked
// too.
TEST_F(MainHudInfoTest, TheLinkOfferFollowsTheLinkedIdAndItsButtonsClaimOrOpenTheLinkPage) {
  // The offer stays hidden until the tutorial is far enough along, so without this line the first
  // visibility assertion would fail.
  TutorialManager::Instance().SetDone(true);
  struct Case {
    std::optional<std::string> linkedId;
    bool linked;
  };
  // The session's placeholder is what an unlinked account's login leaves.
  const Case cases[] = {{std::nullopt, false}, {"", false},       {"0", false}, {AccountSession::kPlaceholder, false},
                        {"00", true},          {"42", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.linkedId.value_or("(none)"));
    net().Clear();
    AccountSession::Instance().SetLinkedPlatformId(c.linkedId);
    hud_->RefreshLinkOfferButton();
    ASSERT_TRUE(Visible(hud_->linkOfferButton));
    EXPECT_EQ(Visible(hud_->linkedAccountElement), c.linked);

    Tap(hud_->openLinkRewardButton);
    EXPECT_FALSE(Visible(hud_->linkOfferButton));
    ASSERT_TRUE(Visible(hud_->linkRewardPanel));
    // The expected amount comes from a default-constructed GameConstants, so the test follows the
    // default instead of repeating its number.
    EXPECT_EQ(hud_->linkRewardAmountLabel->GetText(), std::to_string(GameConstants{}.HudAmountA));
    EXPECT_EQ(hud_->linkRewardClaimButton->IsVisible(), c.linked);
    EXPECT_EQ(hud_->linkAccountButton->IsVisible(), !c.linked);
    EXPECT_EQ(hud_->linkRewardStatusLabel->GetText(), c.linked ? "Linked: claim" : "Link to earn");

    // Exactly one of the two buttons is shown. Claiming queues command 290003 and leaves
    // linkOfferAnswered false; going to the link page queues no claim and sets the flag.
    Tap(c.linked ? hud_->linkRewardClaimButton : hud_->linkAccountButton);
    EXPECT_FALSE(Visible(hud_->linkRewardPanel));
    EXPECT_EQ(Queued(290003), c.linked ? 1 : 0);
    EXPECT_EQ(MainSceneController::linkOfferAnswered, !c.linked);
    // The flag is static and an unlinked case sets it. Without this reset the first linked case,
    // "00", would still find it true.
    MainSceneController::linkOfferAnswered = false;
  }
  // The grant itself needs a reply: the claim is sent, the scripted answer is delivered by
  // Exchange, and only then is OneTimeRewardClaimed checked and the offer refreshed.
  ServerApi::ClaimOneTimeReward(1);
  ScriptReply(290003, JsonObject{{"premium", "70"}});
  Exchange();
  ASSERT_TRUE(PlayerData::OneTimeRewardClaimed);
  hud_->RefreshLinkOfferButton();
  EXPECT_FALSE(Visible(hud_->linkOfferButton)) << "the reward was granted";
}

// The home base's frames stay off the file system: the offer's icon, which
// the slow step shows every few frames, is looked up in the bundles once
// (here the icon bundle is missing, so every lookup looked for its files)
// and again only after a bundle changed.
TEST_F(MainHudInfoTest, HomeFramesMakeNoFileCallsAndTheOfferIconIsLookedUpAgainAfterABundleChange) {
  TutorialManager::Instance().SetDone(true);
  // CallCount is a running total, so the difference between two readings gives the calls made
  // during these frames alone. File work done by the test outside the lambda is not counted.
  const auto fileCallsOver = [&](int frames) {
    const uint64_t before = engine::FileIO::CallCount();
    Frames(frames);
    return engine::FileIO::CallCount() - before;
  };
  // Two periods are enough frames to include a slow step wherever the counter stands in its
  // period.
  EXPECT_GT(fileCallsOver(2 * MainHudWindow::kSlowTickPeriod), 0u) << "the first slow step looks the icon up";
  ASSERT_TRUE(Visible(hud_->linkOfferButton));
  // The failed lookup is remembered as well: the texture is null, yet the next 100 frames make no
  // file call.
  EXPECT_EQ(hud_->linkOfferIconKept.texture, nullptr);
  EXPECT_EQ(fileCallsOver(100), 0u);

  // The icon bundle arrives (written, then unloaded as a download does).
  engine::Texture2D texture(1, 1);
  engine::AssetBundleWriter icons;
  icons.AddTexture(std::string(MainHudWindow::kLinkOfferIconKey), texture.EncodeToPNG());
  icons.AddTextAsset("1|icons", "");
  icons.SetMainAsset("1|icons");
  // Index 2 here and the 2 passed to UnloadBundle below have to name the same bundle, or the
  // change would not reach the icon's lookup.
  const std::string path = AssetBundleManager::GetBuiltInBundlePath(ResourceNames::kBundleFileNames[2]);
  ASSERT_TRUE(engine::FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string()));
  ASSERT_TRUE(engine::FileIO::WriteAllBytes(path, icons.ToBytes()));
  // Writing the file is not enough, because the earlier miss is remembered. Unloading the bundle
  // is the change that makes the HUD look again; false leaves loaded objects alone, in contrast to
  // UnloadAll(true) further down.
  AssetBundleManager::Instance().UnloadBundle(2, false);
  EXPECT_GT(fileCallsOver(2 * MainHudWindow::kSlowTickPeriod), 0u);
  ASSERT_NE(hud_->linkOfferIconKept.texture, nullptr) << "found in the new bundle";
  // After a file changed, every bundle still missing is looked for once
  // more, when next asked for (the base's walkers ask now and then).
  Frames(100);
  EXPECT_EQ(fileCallsOver(100), 0u) << "the icon is kept";

  // Unloaded with its objects: the kept icon is gone and looked up again.
  AssetBundleManager::Instance().UnloadAll(true);
  Frames(2 * MainHudWindow::kSlowTickPeriod);
  ASSERT_NE(hud_->linkOfferIconKept.texture, nullptr);
  // A kept reference may be non-null although its object was unloaded, so the texture is also
  // asked whether it is alive.
  EXPECT_TRUE(hud_->linkOfferIconKept.texture->alive());
}

// The linked mark on the offer checks the offer again: once the reward is
// granted, a tap on it takes the offer away.
TEST_F(MainHudInfoTest, ATapOnTheLinkedMarkRefreshesTheOffer) {
  TutorialManager::Instance().SetDone(true);
  AccountSession::Instance().SetLinkedPlatformId("42");
  hud_->RefreshLinkOfferButton();
  ASSERT_TRUE(Visible(hud_->linkOfferButton));
  ASSERT_TRUE(Visible(hud_->linkedAccountElement));
  // Set directly instead of through a reply, so nothing but the tap refreshes the offer. The flag
  // is static and is put back at the end of the test.
  PlayerData::OneTimeRewardClaimed = true;
  Tap(dynamic_cast<InteractiveElement2D*>(hud_->linkedAccountElement.Get()));
  EXPECT_FALSE(Visible(hud_->linkOfferButton));
  PlayerData::OneTimeRewardClaimed = false;
}

TEST_F(MainHudInfoTest, TheLinkOfferButtonWaitsForTheTutorial) {
  struct Case {
    int32_t step;
    bool shown;
  };
  // These two steps are the edge of the rule: at 2500 the button is still hidden, at 2501 it
  // appears.
  for (const Case& c : {Case{2500, false}, Case{2501, true}}) {
    SCOPED_TRACE(c.step);
    TutorialManager::Instance().SetStep(c.step);
    hud_->RefreshLinkOfferButton();
    EXPECT_EQ(Visible(hud_->linkOfferButton), c.shown);
  }
}

TEST_F(MainHudInfoTest, ANoticeShowsOnceUntilItsTextChangesOrAReplyComesWithoutIt) {
  // The cases form one sequence and cannot be reordered. Each expectation depends on the notice
  // remembered from the replies before it: the second is silent because the first showed the same
  // text, and the fourth shows it again because the third reply carried none.
  struct Case {
    const char* name;
    JsonObject reply;
    bool shown;
  };
  const Case cases[] = {
      {"new", {{"status", JsonData(-1)}, {"hud_notice", "Maintenance at noon"}}, true},
      {"the same again", {{"status", JsonData(-1)}, {"hud_notice", "Maintenance at noon"}}, false},
      {"a reply without a notice", {{"status", JsonData(0)}}, false},
      {"the same after it", {{"status", JsonData(-1)}, {"hud_notice", "Maintenance at noon"}}, true},
      {"a changed text", {{"status", JsonData(-1)}, {"hud_notice", "Back at one"}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each case, so the size check below sees only the boxes raised by this reply.
    boxes().clear();
    ScriptReply(120016, JsonData(c.reply));
    ServerApi::RequestAnnouncement();
    Exchange();
    ASSERT_EQ(boxes().size(), c.shown ? 1u : 0u);
    if (!PlayerData::announcementOn) {
      // No announcement up: the frame step takes the ticker down.
      Frame(0.0f);
      EXPECT_FALSE(Visible(hud_->tickerPanel));
    }
    if (!c.shown) continue;
    EXPECT_EQ(boxes()[0].title, "Notice");
    EXPECT_EQ(boxes()[0].text, PlayerData::announcementText);
    // Its button puts the ticker up.
    hud_->tickerPanel->SetVisible(false);
    MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
    ASSERT_NE(box, nullptr);
    Tap(box->singleButton);
    Frame(0.0f);
    // The reply's announcement scrolls along the ticker from its button on.
    ASSERT_TRUE(Visible(hud_->tickerPanel));
    ASSERT_TRUE(hud_->tickerLabel);
    EXPECT_EQ(hud_->tickerLabel->GetText(), PlayerData::announcementText);
    // The position is read after the ticker has appeared and again half a second later; a smaller
    // x means that the text moves to the left.
    const float x = hud_->tickerLabel->GetLocalPosition().x;
    Frame(0.5f);
    EXPECT_LT(hud_->tickerLabel->GetLocalPosition().x, x);
  }
}

TEST_F(MainHudInfoTest, ANoticeWaitsWhileAWindowCoversTheHud) {
  // The text is placed in PlayerData by hand and ShowServerNotice is called directly, so no reply
  // takes part in this test.
  PlayerData::announcementText = "Maintenance at noon";
  ASSERT_NE(OpenWindow<UnlinkedPurchasePopup>(), nullptr);
  // Cleared after the covering window has opened, so a box from that step cannot be mistaken for
  // the notice.
  boxes().clear();
  hud_->ShowServerNotice();
  EXPECT_TRUE(boxes().empty());
  EXPECT_FALSE(PlayerData::announcementShown) << "a later reply tries again";
  WindowManager::Instance().Get<UnlinkedPurchasePopup>()->Close(false);
  Frame(0.0f);
  hud_->ShowServerNotice();
  EXPECT_EQ(boxes().size(), 1u);
}

TEST_F(MainHudInfoTest, TheStoreBonusBuysAtOnceOnALinkedAccountThroughThePromptOtherwise) {
  // The opened HUD read the tables already: the package table below is read again.
  ClientSession::ReloadContent();
  // The row has 18 columns, filled with "0" unless set. Column 0 holds the package id and column 7
  // the product id, which the prompt is later expected to carry.
  std::vector<std::string> row(18, "0");
  row[0] = std::to_string(kBonusPackage);
  row[1] = "1";
  row[7] = kBonusProduct;
  WriteDataTables({TablePacker::Pack(std::string(ResourceNames::kPackageTable), {row})});
  // Payments are allowed throughout, so a case that does not buy is stopped by its own listener
  // state, linked id or package id.
  engine::Purchasing::SetCanMakePayments(true);
  PurchaseListener& listener = PurchaseListener::Create();
  struct Case {
    const char* name;
    int32_t packageId;
    int32_t listenerState;
    std::optional<std::string> linkedId;
    bool buys;
    bool prompts;
  };
  const Case cases[] = {
      {"linked", kBonusPackage, PurchaseListener::kStateReady, "42", true, false},
      {"not linked", kBonusPackage, PurchaseListener::kStateReady, "0", false, true},
      {"the login's placeholder", kBonusPackage, PurchaseListener::kStateReady, AccountSession::kPlaceholder, false, true},
      {"a purchase runs", kBonusPackage, PurchaseListener::kStateBusy, "42", false, false},
      {"no package row", 99, PurchaseListener::kStateReady, "42", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The linked case leaves this true, while the cases after it expect false. Each case therefore
    // starts from a cleared flag and a closed prompt.
    hud_->purchaseWaitActive = false;
    if (auto* prompt = WindowManager::Instance().Get<UnlinkedPurchasePopup>()) prompt->Close(false);
    Frame(0.0f);
    listener.SetState(c.listenerState);
    AccountSession::Instance().SetLinkedPlatformId(c.linkedId);
    StoreBonusModel::Instance().packageId = c.packageId;
    // Shown by hand before each tap, because the tap has to hide the panel in every case,
    // including those that neither buy nor prompt.
    hud_->storeBonusPanel->SetVisible(true);
    Tap(hud_->storeBonusHintButton);
    EXPECT_FALSE(Visible(hud_->storeBonusPanel));
    EXPECT_EQ(hud_->purchaseWaitActive, c.buys);
    auto* prompt = WindowManager::Instance().Get<UnlinkedPurchasePopup>();
    EXPECT_EQ(prompt != nullptr && prompt->IsOpen(), c.prompts);
    if (c.prompts) {
      EXPECT_EQ(prompt->storeRow()->productId, kBonusProduct);
      EXPECT_FALSE(prompt->direct());
    }
  }
  // The popup manager is shared through its singleton, so a wait indicator from the started
  // purchase must not stay up after the test.
  PopupManager::Instance().HideWaitIndicator();
}

TEST_F(MainHudInfoTest, TheOfferPanelsOpenCloseAndClaim) {
  // Pointers to members let the same steps run on both offers. The opener is a label, so its click
  // is raised directly instead of through a touch.
  struct Case {
    const char* name;
    engine::Ref<Label2D> MainHudWindow::*opener;
    engine::Ref<Element2D> MainHudWindow::*button;
    engine::Ref<Element2D> MainHudWindow::*panel;
    engine::Ref<Button2D> MainHudWindow::*close;
    engine::Ref<Button2D> MainHudWindow::*claim;
    int32_t command;
  };
  const Case cases[] = {
      {"timed reward", &MainHudWindow::timedRewardButtonLabel, &MainHudWindow::timedRewardButton,
       &MainHudWindow::timedRewardPanel, &MainHudWindow::closeTimedRewardButton, &MainHudWindow::timedRewardClaimButton,
       290002},
      {"store bonus", &MainHudWindow::storeBonusButtonLabel, &MainHudWindow::storeBonusButton,
       &MainHudWindow::storeBonusPanel, &MainHudWindow::closeStoreBonusButton, &MainHudWindow::storeBonusClaimButton,
       290008},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    net().Clear();
    (hud_->*c.button)->SetVisible(true);
    (hud_->*c.opener)->Raise(UiEventKind::Click);
    EXPECT_TRUE(Visible(hud_->*c.panel));
    EXPECT_FALSE(Visible(hud_->*c.button));
    // Closing leaves the offer unclaimed. The panel is then opened a second time for the claim,
    // which takes away both the panel and its button and queues one command.
    Tap(hud_->*c.close);
    EXPECT_FALSE(Visible(hud_->*c.panel));

    (hud_->*c.opener)->Raise(UiEventKind::Click);
    Tap(hud_->*c.claim);
    EXPECT_FALSE(Visible(hud_->*c.panel));
    EXPECT_FALSE(Visible(hud_->*c.button));
    EXPECT_EQ(Queued(c.command), 1);
  }
  // No reply is exchanged in this test, so both models change state when the claim is sent, not
  // when the server answers.
  EXPECT_EQ(TimedRewardModel::Instance().state, TimedRewardState::Claimed);
  EXPECT_EQ(StoreBonusModel::Instance().state, StoreBonusState::Closed);
}

// A tap on the premium counter opens the wallet bar; its close puts the
// HUD back in front.
TEST_F(MainHudInfoTest, ThePremiumCounterOpensTheWalletBar) {
  // SetUp registers only the HUD and the purchase prompt; the wallet bar has to be registered
  // before the tap can open it.
  WalletBarWindow::RegisterWindow();
  Tap(hud_->walletBarButton);
  auto* wallet = WindowManager::Instance().Get<WalletBarWindow>();
  ASSERT_NE(wallet, nullptr);
  EXPECT_TRUE(wallet->IsOpen());
  Tap(wallet->closeButton);
  EXPECT_FALSE(wallet->IsOpen());
}

TEST_F(MainHudInfoTest, TheScorePanelShowsTheOwnScoreAndNothingOnAVisitedBase) {
  PlayerData::SetScore(1250);
  PlayerData::SetScoreChange(-30);
  // The visited base comes first because its tap opens nothing and leaves the input free. In the
  // other order the lock of the opened panel would still be on at the second tap.
  for (bool visiting : {true, false}) {
    SCOPED_TRACE(visiting);
    MainSceneController::visitView = visiting;
    Tap(hud_->scoreInfoButton);
    EXPECT_EQ(Visible(hud_->scoreInfoPanel), !visiting);
    EXPECT_EQ(MainHudWindow::hudInputReady, visiting) << "only an opened panel locks";
  }
  // The labels are read after the loop, so they show what the last pass, on the own base, filled
  // in.
  EXPECT_EQ(hud_->cardScoreLabel->GetText(), "1250");
  EXPECT_EQ(hud_->cardScoreChangeLabel->GetText(), "-30");
  Tap(dynamic_cast<InteractiveElement2D*>(hud_->scoreInfoPanel.Get()));
  EXPECT_FALSE(Visible(hud_->scoreInfoPanel));
}

TEST_F(MainHudInfoTest, TheExchangeButtonOnlyEverAppearsWithItsBadge) {
  struct Case {
    bool buttonBefore;
    bool visible;
    bool buttonAfter;
  };
  // The button ends up visible if it was visible before or if the badge is turned on. {true,
  // false, true} is the telling case: turning the badge off hides the badge but leaves the button.
  const Case cases[] = {{false, true, true}, {true, false, true}, {false, false, false}};
  for (const Case& c : cases) {
    hud_->exchangeButton->SetVisible(c.buttonBefore);
    hud_->SetExchangeBadge(c.visible);
    EXPECT_EQ(Visible(hud_->exchangeButton), c.buttonAfter);
    EXPECT_EQ(Visible(hud_->exchangeReadyBadge), c.visible);
  }
}

}  // namespace
}  // namespace game
