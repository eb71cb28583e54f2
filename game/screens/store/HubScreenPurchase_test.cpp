// The store's purchases for premium: what a confirmation pays, gives and
// sends, what it refuses before paying, and the panels of the video
// reward, the timed list and the special offer.

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Purchasing.h"
#include "game/core/ClientSession.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/StringTableFixture_test.h"
#include "engine/runtime/Time.h"
#include "game/models/TimedList.h"
#include "game/models/DailyUsageModel.h"
#include "game/core/SafeFormat.h"
#include "game/core/BuildConfig.h"
#include "game/platform/ClientSettings.h"
#include "game/platform/AnalyticsListener.h"
#include "engine/platform/AnalyticsSdk.h"
#include "game/models/PlayerData.h"
#include "game/screens/store/HubScreen.h"
#include "game/screens/store/UnlinkedPurchasePopup.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/ChoiceDialogPopup.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/api/ServerApi.h"

namespace game {
namespace {

using testing::ApiTest;

// Runs the store window's purchase handlers and panels against a scripted server. A test puts
// amounts into the wallet and the shared player, usage or offer singletons, calls a handler or
// taps a button, and then reads back the wallet, the commands recorded, the sounds and which
// elements are visible. Replies are scripted before the confirmation, and Exchange() stands
// between a handler and the checks on what the server received. The figures set on singletons
// outlive a test, so each test sets the ones it depends on and compares counts before and after an
// action.
constexpr int32_t kHubRow = 981;
constexpr const char* kHubPath = "Test/HubPurchases";

// Passed where a handler is called directly instead of through a tap. Its second argument is null,
// so a handler that starts to read it needs a real one here.
const UiEvent kClick(UiEventKind::Click, nullptr);

// The kit's click: a touch that begins and ends on the element.
void Tap(InteractiveElement2D* element) {
  element->OnTouchBegan(0.0f, 0.0f);
  element->OnTouchEnded(0.0f, 0.0f);
}

// Opens a HubScreen made of the store's elements alone and keeps it in hub_ for the tests. The
// base fixture's SetUp runs first and its TearDown last, so the server and wallet helpers are
// there for the whole life of the window.
class HubPurchaseTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    // The table has its full number of texts, all of them empty but one. The hours text gets a
    // real pattern because the cool-down test reads the finished label, \"1.5 h\".
    std::vector<std::string> texts(kTextCount);
    texts[HubScreen::kSpecialHoursTextA] = "{0} h";
    const std::string folder(LocalizedStringTable::kResourceFolder);
    WriteResource(folder + "lang_en.bytes", testing::EncodeStringTable(texts));
    // The language file has just been written, so loaded assets are dropped and the content
    // reloaded before language 0 is chosen and loaded. The window opens after that, with the texts
    // in place.
    engine::Resources::UnloadUnusedAssets();
    ClientSession::ReloadContent();
    LocalizedStringTable::Instance().SetLanguageIndex(0);
    ASSERT_TRUE(LocalizedStringTable::Instance().LoadLanguage());
    // The window's prefab is built in code, and its path has to be registered before the row that
    // names it is added and the window opened.
    engine::Prefabs::Register(kHubPath, [](engine::Transform* parent) {
      PrefabBuilder b("Hub", parent);
      HubScreen::BuildStoreElements(b, b.Window<HubScreen>());
      return b.root();
    });
    WindowManager::Instance().AddRow<HubScreen>(kHubRow, kHubPath);
    hub_ = OpenWindow<HubScreen>();
    ASSERT_NE(hub_, nullptr);
    // Room for what the tests give: the largest pack adds 90 to a wallet of 100, and 190 is far
    // below 1000.
    PlayerData::SetCapacity1(1000);
    PlayerData::SetCapacity2(1000);
    PlayerData::SetCapacity3(1000);
  }
  void TearDown() override {
    // Both are statics that the tests change; left as they are, a price of 40 or a running list
    // would carry over into the next test.
    PlayerData::boostValue = 0;
    PlayerData::specialPurchasePrice = 0;
    ApiTest::TearDown();
  }
  // The server's wallet after the purchase: what the client holds then.
  void ReplyWallet(int32_t command, const WalletAmounts& w) {
    // The four amounts go out as decimal strings, with index 3 as premium: {190, 100, 100, 91}
    // answers res1 \"190\" and premium \"91\".
    JsonObject reply;
    reply.insert_or_assign("res1", JsonData(std::to_string(w[0])));
    reply.insert_or_assign("res2", JsonData(std::to_string(w[1])));
    reply.insert_or_assign("res3", JsonData(std::to_string(w[2])));
    reply.insert_or_assign("premium", JsonData(std::to_string(w[3])));
    ScriptReply(command, JsonData(std::move(reply)));
  }
  HubScreen* hub_ = nullptr;
};

// The first case pays 9 of 100 premium and gains 90 of the first resource, so the wallet ends at
// 190 and 91. The refused cases, an amount of 0 and a price of 300 against 100, must leave the
// wallet whole, send nothing and make no sound.
TEST_F(HubPurchaseTest, AResourcePackPaysGivesAndTellsTheServerOrIsRefusedBeforePaying) {
  const struct Case {
    const char* name;
    HubScreen::PurchaseScratch purchase;
    WalletAmounts walletAfter;
    size_t sent;
    std::vector<int32_t> sounds;
  } cases[] = {
      {"a first-resource pack",
       {.premiumPrice = 9, .amount1 = 90, .packSizeCode = 1, .resourceKind = 1, .amount = 90, .productId = "r1"},
       {190, 100, 100, 91},
       1,
       {86}},
      {"a capped-point pack",
       {.premiumPrice = 4, .cappedPoints = 20, .packSizeCode = 3, .resourceKind = 4, .amount = 20, .productId = "cp"},
       {100, 100, 100, 96},
       1,
       {91}},
      {"a pack that gives nothing costs nothing",
       {.premiumPrice = 5, .packSizeCode = 3, .resourceKind = 1, .amount = 0},
       {100, 100, 100, 100},
       0,
       {}},
      {"a price above the wallet", {.premiumPrice = 300, .amount1 = 90, .resourceKind = 1, .amount = 90},
       {100, 100, 100, 100}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetWallet(100, 100, 100, 100);
    PlayerData::SetCappedPoints(5);
    // The server's command log and the sound list keep growing from case to case, so each case
    // counts from where they stood at its start.
    const size_t sentBefore = server_->CommandsOf(130008).size();
    const size_t soundsBefore = Sounds().size();
    // Scripted before the confirmation, so that the answer is ready when Exchange() carries the
    // command over.
    ReplyWallet(130008, c.walletAfter);
    hub_->purchase = c.purchase;
    hub_->OnResourcePackConfirmed(kClick);
    Exchange();
    EXPECT_EQ(Wallet(), c.walletAfter);
    EXPECT_EQ(server_->CommandsOf(130008).size() - sentBefore, c.sent);
    // Compares the sounds added by this case alone, in order, by cutting the list at soundsBefore.
    EXPECT_EQ(std::vector<int32_t>(Sounds().begin() + static_cast<std::ptrdiff_t>(soundsBefore), Sounds().end()),
              c.sounds);
    if (c.sent == 1) {
      const std::string params = Params(130008);
      // The parameters are searched as raw text. The comma at the end of the pattern keeps an
      // amount of 90 from matching 900.
      EXPECT_NE(params.find("\"pack_value2\":" + std::to_string(c.purchase.amount) + ","), std::string::npos)
          << params;
      EXPECT_NE(params.find("\"pack_name\":\"" + c.purchase.productId + "\""), std::string::npos) << params;
    }
    // A message box left by one case must not still be open when the next one confirms.
    PopupManager::Instance().CloseMessageBox();
  }
}

// With 50 premium, a price of 20 leaves 30 and gives 3 points. A price of 0 and a price of 60 are
// both refused: nothing is paid, added, sent or sounded.
TEST_F(HubPurchaseTest, CounterPointsArePaidAddedSentAndSoundedButNeverFree) {
  for (const auto& [price, premiumAfter, points, sent] :
       {std::tuple{20, 30, 3, size_t{1}}, {0, 50, 0, size_t{0}}, {60, 50, 0, size_t{0}}}) {
    SCOPED_TRACE(price);
    SetWallet(0, 0, 0, 50);
    PlayerData::SetCounterPoints(0);
    const size_t before = server_->CommandsOf(130007).size();
    const size_t sounds = Sounds().size();
    ReplyWallet(130007, {0, 0, 0, premiumAfter});
    // The amount is 3 in every case, so points that stay at 0 show a refusal and not an empty
    // pack.
    hub_->purchase = {.counterPointPrice = price, .counterPointAmount = 3, .counterPointProductId = "cp.pack"};
    hub_->OnCounterPointsConfirmed(kClick);
    EXPECT_EQ(Wallet()[3], premiumAfter);
    // Read before Exchange(): the client takes the price and adds the points itself, without
    // waiting for the server's reply.
    EXPECT_EQ(PlayerData::GetCounterPoints(), points) << "at once";
    Exchange();
    EXPECT_EQ(server_->CommandsOf(130007).size() - before, sent);
    // One sound goes with one command, so the expected number of commands serves for the sounds as
    // well.
    EXPECT_EQ(Sounds().size() - sounds, sent);
    if (sent == 1) {
      EXPECT_EQ(Sounds().back(), HubScreen::kCounterPointsSound);
    }
    PopupManager::Instance().CloseMessageBox();
  }
}

// With boostValue at 0 the purchase takes 40 of 100 premium and sends 360011. With boostValue at 1
// the wallet keeps its 100 and no command leaves.
TEST_F(HubPurchaseTest, ARunningTimedListIsNotBoughtAgain) {
  for (const auto& [running, premiumAfter, sent] : {std::tuple{0, 60, size_t{1}}, {1, 100, size_t{0}}}) {
    SCOPED_TRACE(running);
    SetWallet(0, 0, 0, 100);
    PlayerData::boostValue = running;
    PlayerData::specialPurchasePrice = 40;
    // Empties the record of commands, so that the size checked below counts this confirmation
    // alone.
    net().Clear();
    hub_->specialPurchasePanel->SetVisible(true);
    hub_->OnTimedListBuyConfirmed(kClick);
    // The panel closes in both cases, whether the purchase went through or was refused.
    EXPECT_FALSE(hub_->specialPurchasePanel->IsVisible());
    EXPECT_EQ(Wallet()[3], premiumAfter);
    EXPECT_EQ(net().commands().size(), sent);
    if (sent == 1) {
      EXPECT_EQ(Last()->command, 360011);
    }
  }
}

// The panel opens on its offer part whatever the uses left; they decide only whether the watch
// button is enabled, off at 0 and on at 2.
TEST_F(HubPurchaseTest, TheVideoPanelOffersTheWatchOnlyWithUsesLeft) {
  for (const auto& [uses, enabled] : {std::pair{0, false}, {2, true}}) {
    SCOPED_TRACE(uses);
    DailyUsageModel::Instance().dailyRemaining = uses;
    hub_->OpenVideoPanel();
    EXPECT_TRUE(hub_->videoPanel->IsVisible());
    EXPECT_TRUE(hub_->videoOfferPart->IsVisible());
    EXPECT_FALSE(hub_->videoRewardPart->IsVisible());
    EXPECT_EQ(hub_->videoWatchButton->IsEnabled(), enabled);
  }
  // The panel is still open from the loop's last pass, so its closing here is the work of the
  // claim.
  hub_->OnClaimVideoRewardClicked(kClick);
  EXPECT_FALSE(hub_->videoPanel->IsVisible());
  EXPECT_EQ(Sounds().back(), HubScreen::kVideoClaimSound);
  Exchange();
  EXPECT_EQ(server_->CommandsOf(330002).size(), 1u);
}

// The watch button mutes the game and asks the marketing service for the
// store's video; the service's reward for that scope opens the panel's
// reward part with the reward amount and gives the sound back.
TEST_F(HubPurchaseTest, AWatchedVideosRewardOpensTheRewardPartAndGivesTheSoundBack) {
  // Kept so that the end of the test can put it back: the switch is a static and outlives the
  // test.
  const bool marketing = BuildConfig::MarketingSdkSwitch;
  BuildConfig::MarketingSdkSwitch = true;
  // A running service (one that does not run has no video at once).
  BuildConfig::AnalyticsAppKey = "test-analytics-key";
  engine::GameObject::Create("Analytics")->AddComponent<AnalyticsListener>();
  // Gives the new listener a frame before the watch button needs it.
  Frame(0.0f);
  // Sound has to be on at the start, or neither the muting nor its return could be seen.
  ClientSettings::Instance().SetSoundOn(true);
  DailyUsageModel::Instance().dailyRemaining = 2;
  DailyUsageModel::Instance().dailyExtra = 5;
  hub_->OpenVideoPanel();
  Tap(hub_->videoWatchButton.Get());
  EXPECT_FALSE(ClientSettings::Instance().IsSoundOn()) << "muted for the video";
  // The reward's scope must be the store's own. Its amount here is 1, yet the panel is expected to
  // show 5, because that figure comes from dailyExtra.
  engine::AnalyticsSdk::InjectReward({std::string(HubScreen::kVideoScope), "video", 1});
  Frame(0.0f);
  EXPECT_TRUE(hub_->videoPanel->IsVisible());
  EXPECT_FALSE(hub_->videoOfferPart->IsVisible());
  EXPECT_TRUE(hub_->videoRewardPart->IsVisible());
  EXPECT_EQ(hub_->videoRewardTitle->GetText(),
            SafeFormat::Format(LocalizedStringTable::Instance().GetText(HubScreen::kVideoRewardTitleText), 5));
  EXPECT_EQ(hub_->videoRewardAmount->GetText(), "5");
  EXPECT_TRUE(ClientSettings::Instance().IsSoundOn());
  BuildConfig::MarketingSdkSwitch = marketing;
  BuildConfig::AnalyticsAppKey.clear();
  DailyUsageModel::Instance().Reset();
}

// A message box is asked for only with seconds left and the offer unclaimed. The confirmation then
// charges offerValue2, so 100 premium less 30 leaves 70, and sends 250011.
TEST_F(HubPurchaseTest, TheSpecialOfferAsksOnlyWhileItRunsAndIsNotBought) {
  SetWallet(0, 0, 0, 100);
  TimedList& timed = TimedList::Instance();
  timed.offerValue2 = 30;
  // Boxes from earlier cases may still exist, so the checks look at how the number changes, not at
  // the number itself.
  const auto boxes = [] { return engine::GameObject::FindObjectsOfType<MessageBoxPopup>().size(); };
  const struct Case {
    const char* name;
    int32_t seconds;
    bool bought;
    size_t asked;
  } cases[] = {
      {"ran out", 0, false, 0},
      {"bought", 60, true, 0},
      {"running", 60, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    timed.offerSecondsLeft = c.seconds;
    // The seconds left are counted from this stamp; setting it to the present makes 60 mean a full
    // minute and 0 mean run out.
    timed.offerSecondsLeftReceivedAt = engine::Time::realtimeSinceStartup();
    timed.offerClaimed = c.bought;
    const size_t before = boxes();
    hub_->OnPremiumOfferClicked(kClick);
    EXPECT_EQ(boxes() - before, c.asked);
  }
  // Shown by hand, so that the confirmation has an open panel to close.
  hub_->timedOfferPanel->SetVisible(true);
  net().Clear();
  hub_->OnPremiumOfferConfirmed(kClick);
  EXPECT_FALSE(hub_->timedOfferPanel->IsVisible());
  EXPECT_EQ(Wallet()[3], 70);
  ASSERT_FALSE(net().commands().empty());
  EXPECT_EQ(Last()->command, 250011);
}

// No id, the placeholder and \"0\" all count as unlinked and lead to the popup. \"platform-7\"
// counts as linked and goes straight to the purchase.
TEST_F(HubPurchaseTest, AnUnlinkedAccountGoesThroughThePopupWhichBuysOnContinue) {
  UnlinkedPurchasePopup::RegisterWindow();
  engine::Purchasing::SetCanMakePayments(true);
  PackageRow pack;
  pack.productId = "premium.pack1";
  for (const auto& [linked, popup] : {std::pair<std::optional<std::string>, bool>{std::nullopt, true},
                                      {std::string(AccountSession::kPlaceholder), true},
                                      {std::string("0"), true},
                                      {std::string("platform-7"), false}}) {
    SCOPED_TRACE(linked.value_or("none at all"));
    AccountSession::Instance().SetLinkedPlatformId(linked);
    // Cleared for each case, since a purchase left pending by the last one would look like a new
    // one.
    hub_->purchasePending = false;
    hub_->OnStoreProductChosen(pack);
    UnlinkedPurchasePopup* shown = WindowManager::Instance().Get<UnlinkedPurchasePopup>();
    // The popup's window can still exist, closed, from an earlier case, so both its presence and
    // its open state are tested.
    EXPECT_EQ(shown != nullptr && shown->IsOpen(), popup);
    EXPECT_EQ(hub_->purchasePending, !popup) << "a linked account buys at once";
    if (shown != nullptr && shown->IsOpen()) {
      shown->ContinuePurchase();
      EXPECT_TRUE(hub_->purchasePending) << "the popup's continue buys in the catalogue";
      Frame(0.25f);
    }
    PopupManager::Instance().HideWaitIndicator();
  }
}

// The time left is cut toward zero, so 0.5 and -0.5 both read as 0 and keep the button off. At -1
// the button works and the time label is empty.
TEST_F(HubPurchaseTest, TheSpecialPurchaseActsOnlyOneFullSecondAfterItsCoolDown) {
  PlayerData::specialPurchaseSecondsA = 5400;
  Label2D* time = hub_->specialPurchasePanel->GetChildComponent<Label2D>(HubScreen::kSpecialTimeLabelChild);
  ASSERT_NE(time, nullptr);
  // The pass's seconds as received and how long ago: 0.5, -0.5, -1 and 90 left.
  for (const auto& [seconds, ago, enabled, shown] : {std::tuple{1, 0.5f, false, "0"}, {0, 0.5f, false, "0"},
                                                     {0, 1.0f, true, ""}, {90, 0.0f, false, "?"}}) {
    SCOPED_TRACE(seconds - ago);
    PlayerData::boostSeconds = seconds;
    PlayerData::boostStamp = engine::Time::realtimeSinceStartup() - ago;
    // Shown twice on purpose: a refresh that added its click listener without first removing the
    // old one would leave two and fail the count below.
    hub_->ShowSpecialPurchasePanel();
    hub_->ShowSpecialPurchasePanel();
    EXPECT_TRUE(hub_->specialPurchasePanel->IsVisible());
    EXPECT_EQ(hub_->specialBuyButton->IsEnabled(), enabled);
    EXPECT_EQ(hub_->specialBuyButton->GetListenerCount(UiEventKind::Click), enabled ? 1 : 0) << "one listener at most";
    // Here \"0\" merely stands for a label that is not empty, as the check compares emptiness and
    // not the text. A \"?\" skips the check.
    if (std::string(shown) != "?") {
      EXPECT_EQ(time->GetText() == "", std::string(shown).empty());
    }
  }
  // 5400 seconds divided by 3600 gives 1.5, put into the \"{0} h\" text of the fixture.
  EXPECT_EQ(hub_->specialHoursLabelA->GetText(), "1.5 h");
}

// At 80 against 80 the offer price, the note and the change mark stay hidden; at 80 against 60 all
// three show. The regular price is written in both cases.
TEST_F(HubPurchaseTest, TheTimedOfferPanelHidesTheOfferPriceWhenItIsTheRegularOne) {
  TimedList& timed = TimedList::Instance();
  for (const auto& [regular, offer, changed] : {std::tuple{80, 80, false}, {80, 60, true}}) {
    SCOPED_TRACE(offer);
    timed.offerValue1 = regular;
    timed.offerValue2 = offer;
    timed.offerPairs = {{7, 2}, {8, 1}, {9, 3}, {10, 1}};  // four items: the layouts stay
    hub_->ShowTimedListPanel();
    EXPECT_TRUE(hub_->timedOfferPanel->IsVisible());
    for (const auto& layout : hub_->timedOfferLayouts) EXPECT_FALSE(layout->IsVisible());
    EXPECT_EQ(hub_->timedOfferRegularPriceLabel->GetText(), std::to_string(regular));
    EXPECT_EQ(hub_->timedOfferPriceLabel->IsVisible(), changed);
    EXPECT_EQ(hub_->timedOfferNoteLabel->IsVisible(), changed);
    EXPECT_EQ(hub_->timedOfferChangeMark->IsVisible(), changed);
  }
  EXPECT_TRUE(HubScreen::IsCountedItemKind(ItemType::Reward22));
  EXPECT_FALSE(HubScreen::IsCountedItemKind(ItemType::RewardBundle));
}

// Follows the whole path by taps: the panel's buy button opens a choice dialog, and the dialog's
// cost button pays 40 of 100, closes the panel and sends 360011.
TEST_F(HubPurchaseTest, TheSpecialPurchasePanelsBuyButtonTellsTheServer) {
  SetWallet(0, 0, 0, 100);
  PlayerData::specialPurchasePrice = 40;
  // Five seconds past the end is below zero even after cutting, so the buy button is enabled from
  // the start.
  PlayerData::boostSeconds = -5;
  PlayerData::boostStamp = engine::Time::realtimeSinceStartup();
  hub_->ShowSpecialPurchasePanel();
  // Finds the dialog among the open screens by its type, and gives null when none is open.
  const auto dialog = []() -> ChoiceDialogPopup* {
    for (Screen2DHandler* handler : Screen2DHandler::GetOpenList()) {
      if (auto* d = dynamic_cast<ChoiceDialogPopup*>(handler); d != nullptr && d->IsOpen()) return d;
    }
    return nullptr;
  };
  Tap(hub_->specialBuyButton.Get());
  ChoiceDialogPopup* asked = dialog();
  ASSERT_NE(asked, nullptr);
  // Cleared after the dialog opens, so that the command found below comes from the cost button.
  net().Clear();
  Tap(asked->costButton.Get());
  EXPECT_FALSE(hub_->specialPurchasePanel->IsVisible());
  EXPECT_EQ(Wallet()[3], 60);
  ASSERT_FALSE(net().commands().empty());
  EXPECT_EQ(Last()->command, 360011);

  // The panels' close buttons.
  hub_->ShowSpecialPurchasePanel();
  Tap(hub_->specialPanelButtonB.Get());
  EXPECT_FALSE(hub_->specialPurchasePanel->IsVisible());
  hub_->ShowTimedListPanel();
  Tap(hub_->timedOfferButtonB.Get());
  EXPECT_FALSE(hub_->timedOfferPanel->IsVisible());
}

// The values 1 to 5 mark which copy survived: ids 4, 2, 4, 7, 2 come down to 4, 2, 7 with the
// values 1, 2 and 4.
TEST_F(HubPurchaseTest, DistinctEntriesKeepTheFirstOfEachIdInOrder) {
  std::vector<HubScreen::StoreEntry> entries;
  for (const auto& [id, value] : {std::pair{4, 1}, {2, 2}, {4, 3}, {7, 4}, {2, 5}}) {
    HubScreen::StoreEntry entry;
    entry.id = id;
    entry.value = value;
    entries.push_back(entry);
  }
  std::vector<std::pair<int32_t, int32_t>> kept;
  for (const HubScreen::StoreEntry& e : HubScreen::DistinctById(entries)) kept.emplace_back(e.id, e.value);
  EXPECT_EQ(kept, (std::vector<std::pair<int32_t, int32_t>>{{4, 1}, {2, 2}, {7, 4}}));
  EXPECT_TRUE(HubScreen::DistinctById({}).empty());
}

}  // namespace
}  // namespace game
