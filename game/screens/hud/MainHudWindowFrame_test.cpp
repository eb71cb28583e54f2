// The HUD's frame step, input lock, feature handlers and production offer,
// driven through the frame loop: the periodic requests, the purchase wait,
// the lock against a second tap (and its end when the HUD was hidden), the
// production buttons and payments, and the buttons that open the catalogue
// and the battle hub.
#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/models/PlayerData.h"
#include "game/models/TimedList.h"
#include "game/models/TimedRewardModel.h"
#include "game/api/ApiTestFixture_test.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/io/FileIO.h"
#include "engine/io/SourceTree.h"
#include "engine/media/Material.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/SoftwareRaster.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Purchasing.h"
#include "game/models/CampaignProgressModel.h"
#include "game/models/BattleState.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/BuildConfig.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/StringTableFixture_test.h"
#include "game/flow/TutorialManager.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/models/UnitProductionModel.h"
#include "game/platform/AnalyticsListener.h"
#include "game/platform/PurchaseListener.h"
#include "game/api/ServerApiCalls.h"
#include "game/base/PlayerProfile.h"
#include "game/models/BuildingLevels.h"
#include "game/screens/battlehub/BattleHubWindow.h"
#include "game/screens/store/HubScreen.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/items/ObjectPlacementWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/BlankImage.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/TextField2D.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/NoticePopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowBackdrop.h"
#include "game/ui/windows/WindowManager.h"
#include "game/api/ServerApi.h"
#include "game/net/ProtocolKeys.h"

namespace game {
namespace {

class MainHudFrameTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    WriteTexts();
    CampaignProgressModel::Instance().Reset();
    MainHudWindow::hudInputReady = true;
    MainHudWindow::RegisterWindow();
    hud_ = OpenWindow<MainHudWindow>();
    ASSERT_NE(hud_, nullptr);
  }
  void TearDown() override {
    MainHudWindow::hudInputReady = true;
    CampaignProgressModel::Instance().Reset();
    ApiTest::TearDown();
  }
  static void WriteTexts() {
    std::vector<std::string> texts(4200);
    texts[1304] = "Purchase";
    texts[MainHudWindow::kBattleLockedTextId] = "From level {0}";
    texts[3908] = "The purchase failed.";
    texts[4021] = "The store did not answer.";
    ASSERT_TRUE(testing::LoadTextsForTesting(texts));
  }
  // The kit's click: a touch that begins and ends on the button.
  static void Tap(const engine::Ref<Button2D>& button) {
    button->OnTouchBegan(0.0f, 0.0f);
    button->OnTouchEnded(0.0f, 0.0f);
  }
  // Commands of that number waiting in the queue (runtime frames only, so
  // nothing leaves it).
  static int Queued(int32_t command) {
    int n = 0;
    for (const auto& request : net().commands()) n += request->command == command ? 1 : 0;
    return n;
  }
  void Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }
  MainHudWindow* hud_ = nullptr;
};

TEST_F(MainHudFrameTest, ThePeriodicRequestsGoOutOnEvery302ndFrame) {
  hud_->requestTickCounter = 0;
  std::vector<int> framesSent;
  for (int frame = 1; frame <= 700; ++frame) {
    const int before = Queued(350000);
    Step(0.0f);
    if (Queued(350000) > before) {
      framesSent.push_back(frame);
      EXPECT_EQ(Queued(420006), Queued(350000)) << "both go together";
    }
  }
  EXPECT_EQ(framesSent, (std::vector<int>{302, 604}));
}

TEST_F(MainHudFrameTest, ThePurchaseWaitEndsOnTheListenersAnswerOrAfter300Seconds) {
  PurchaseListener& listener = PurchaseListener::Create();
  // The periodic requests' replies are not the subject here; what the
  // HUD's refresh asks on the way is answered as an empty account's.
  hud_->requestTickCounter = -100000;
  server_->SetDefaultReply([](const FakeGameServer::Command& c) {
    return FakeGameServer::HudReply(c.command).value_or(FakeGameServer::Element(0));
  });
  server_->ServeHudRefresh();
  // The session report every five minutes of play.
  server_->ServeSigned("/session/report", kSessionSuffix);
  struct Case {
    int32_t state;
    int frames;  // of a quarter second, in that state
    std::string boxTitle;  // the one-button box of a failure
    std::string boxText;
    std::string notice;  // the notice of a wait that timed out
  };
  const Case cases[] = {
      {PurchaseListener::kStateAnswered, 1, "", "", ""},
      {PurchaseListener::kStateFailed, 1, "Purchase", "The purchase failed.", ""},
      {PurchaseListener::kStateBusy, 299 * 4, "", "", ""},  // still waiting at 299 s
      {PurchaseListener::kStateBusy, 300 * 4 + 1, "", "", "The store did not answer."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames);
    boxes().clear();
    hud_->purchaseWaitActive = true;
    hud_->purchaseWaitSeconds = 0.0f;
    PopupManager::Instance().ShowWaitIndicator();
    listener.SetState(c.state);
    // Whatever the HUD's steps send is answered before the clock moves on:
    // five minutes of frames would otherwise run out a request's time
    // before a loaded machine's server answers it.
    for (int i = 0; i < c.frames; ++i) {
      Frame(0.25f);
      ASSERT_TRUE(Flush()) << "frame " << i;
    }
    const bool waiting = c.state == PurchaseListener::kStateBusy && c.notice.empty();
    EXPECT_EQ(hud_->purchaseWaitActive, waiting);
    // A wait this long is the indicator's own business (its retry notice).
    if (!waiting) {
      EXPECT_FALSE(WaitShown());
      ASSERT_EQ(boxes().size(), c.boxText.empty() ? 0u : 1u)
          << (boxes().empty() ? std::string() : boxes()[0].title + ": " + boxes()[0].text);
    }
    if (!c.boxText.empty()) {
      EXPECT_EQ(boxes()[0].title, c.boxTitle);
      EXPECT_EQ(boxes()[0].text, c.boxText);
      boxes()[0].onButton();
    }
    EXPECT_EQ(TakeNotice(), c.notice);
    if (waiting) continue;
    Frames(8, 0.25f);
    EXPECT_EQ(TakeNotice(), "") << "once";
    PopupManager::Instance().HideWaitIndicator();
  }
}

// A purchase a billboard delivers is bought through the open HUD, which waits
// for the store's answer.
TEST_F(MainHudFrameTest, ABillboardPurchaseIsBoughtThroughTheOpenHudWhichWaitsForTheStore) {
  constexpr const char* kProduct = "premium.pack2";
  engine::Purchasing::ScriptStoreProduct(kProduct, {"$2.99", "2.99", "USD", "Pack", "A pack"});
  PurchaseListener& listener = PurchaseListener::Create();
  PurchaseListener::InitializeStore(&listener);
  Step(0.0f);
  ASSERT_TRUE(listener.IsInitialized());
  AnalyticsListener* bridge = engine::GameObject::Create("Analytics")->AddComponent<AnalyticsListener>();

  listener.SetState(PurchaseListener::kStateReady);
  engine::Purchasing::ScriptNextPurchaseFailure(engine::PurchaseFailureReason::UserCancelled);
  bridge->OnBillboardPurchase({"offer_bonus", kProduct, 1});
  EXPECT_EQ(engine::Purchasing::calls().purchases, std::vector<std::string>{kProduct});
  EXPECT_TRUE(hud_->purchaseWaitActive);
  EXPECT_TRUE(WaitShown());
  Step(0.0f);  // the store answers: a failure
  Step(0.0f);
  EXPECT_EQ(listener.state(), PurchaseListener::kStateFailed);
  EXPECT_FALSE(hud_->purchaseWaitActive);
  EXPECT_FALSE(WaitShown());
  AnalyticsBridge::PurchaseBusy = false;
  engine::Object::DestroyImmediate(listener.gameObject());
}

// A box put up while the HUD is away (the prompt after a lost attack, on
// the way home) stays in front of the HUD that opens again, so its buttons
// take the player's touches; a HUD already open raises nothing.
TEST_F(MainHudFrameTest, AHudOpenedAgainStaysUnderTheBoxPutUpBeforeIt) {
  hud_->Close();
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::OneButton, "Lost this one?", "Try again.", UiEventHandler());
  MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
  ASSERT_NE(box, nullptr);
  Step();
  ASSERT_TRUE(box->screen && WindowBackdrop::PopsIn(*box->screen));
  const auto group = [](Screen2DHandler& w) { return engine::SoftwareRaster::DrawGroupOf(*w.transform()); };
  hud_->Open();
  EXPECT_GT(group(*box), group(*hud_));
  const int before = group(*box);
  hud_->Open();
  EXPECT_EQ(group(*box), before);
  box->Close(false);
}

TEST_F(MainHudFrameTest, ASecondTapWithinTheLockReachesNoHandler) {
  Register<HubScreen>(981);
  Tap(hud_->catalogueTab5Button);
  HubScreen* hub = WindowManager::Instance().Get<HubScreen>();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->contentBuilds, 1);
  EXPECT_EQ(hub->GetTab(), 5);
  EXPECT_FALSE(MainHudWindow::hudInputReady);
  Frames(14, 0.1f);  // 1.4 s
  Tap(hud_->catalogueTab5Button);
  EXPECT_EQ(hub->contentBuilds, 1) << "the buttons are off";
  EXPECT_FALSE(hud_->catalogueButton->IsEnabled()) << "every registered button";
  Frames(2, 0.1f);
  EXPECT_TRUE(MainHudWindow::hudInputReady);
  EXPECT_TRUE(hud_->catalogueButton->IsEnabled());
  Tap(hud_->catalogueTab5Button);
  EXPECT_EQ(hub->contentBuilds, 2);
}

TEST_F(MainHudFrameTest, ALockLastsItsDelayAndOneAndAHalfSecondsAndTheFirstEndEndsAll) {
  struct Case {
    float delay;
    float stillLockedAt;
    float freeAt;
  };
  // Frames of a quarter second add up exactly.
  for (const Case& c : {Case{0.0f, 1.25f, 1.5f}, Case{1.0f, 2.25f, 2.5f}, Case{0.5f, 1.75f, 2.0f}}) {
    SCOPED_TRACE(c.delay);
    hud_->LockButtons(c.delay);
    Frames(static_cast<int>(c.stillLockedAt * 4.0f), 0.25f);
    EXPECT_FALSE(MainHudWindow::hudInputReady);
    EXPECT_FALSE(hud_->battleButton->IsEnabled());
    Frames(1, 0.25f);
    EXPECT_TRUE(MainHudWindow::hudInputReady);
    EXPECT_TRUE(hud_->battleButton->IsEnabled());
  }
  // A second lock within the first: the first to end frees everything.
  hud_->LockButtons(0.0f);
  Frames(4, 0.25f);
  hud_->LockButtons(1.0f);
  Frames(2, 0.25f);
  EXPECT_TRUE(MainHudWindow::hudInputReady) << "the first lock's end";
  EXPECT_TRUE(hud_->battleButton->IsEnabled());
}

TEST_F(MainHudFrameTest, AHudHiddenDuringALockComesBackWithItsButtonsOn) {
  hud_->LockButtons(0.0f);
  hud_->SetActive(false);
  Frames(30, 0.1f);  // no frame reaches a hidden HUD
  EXPECT_TRUE(MainHudWindow::hudInputReady) << "the action bar is not held by a hidden HUD";
  hud_->SetActive(true);
  hud_->Open();
  EXPECT_TRUE(hud_->battleButton->IsEnabled());
  EXPECT_TRUE(hud_->catalogueButton->IsEnabled());
  EXPECT_TRUE(hud_->lockTimers.empty());
}

TEST_F(MainHudFrameTest, AtTutorialStep41TheCampaignButtonDoesNothing) {
  TutorialManager::Instance().SetDone(false);
  TutorialManager::Instance().SetStep(41);
  Tap(hud_->campaignButton);
  EXPECT_TRUE(MainHudWindow::hudInputReady) << "no lock";
  EXPECT_EQ(Queued(170001), 0);
  EXPECT_FALSE(WaitShown());
}

TEST_F(MainHudFrameTest, TheProductionButtonsFollowTheOutstandingCost) {
  struct Case {
    ResourceBundle cost;
    bool idle;
    bool timer;
  };
  const Case cases[] = {
      {{0, 0, 0, 5}, false, false},  // only premium owed, nothing to finish: price 0
      {{10, 0, 0, 5}, true, false},  // a resource owed: the idle button, whatever the premium
      {{0, 0, 3, 0}, true, false},
      {{0, 0, 0, 0}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cost.GetResource1() * 1000 + c.cost.GetResource3() * 10 + c.cost.GetPremium());
    hud_->productionIdleButton->SetVisible(!c.idle);
    hud_->productionTimerButton->SetVisible(true);
    UnitProductionModel::Instance().retrainCost.SetAll(c.cost.GetResource1(), c.cost.GetResource2(),
                                                       c.cost.GetResource3(), c.cost.GetPremium());
    hud_->RefreshProductionButtons();
    EXPECT_EQ(hud_->productionIdleButton->IsVisible(), c.idle);
    EXPECT_EQ(hud_->productionTimerButton->IsVisible(), c.timer);
  }
}

TEST_F(MainHudFrameTest, TheStorageAmountsReplyAndQueueingRedrawTheProductionButtons) {
  server_->SetReply(150008, [](const FakeGameServer::Command&) {
    return FakeGameServer::Element(0, JsonObject{{"res1", "10"}, {"premium", "5"}, {"list", JsonList{}}});
  });
  // The frame step's own production gate (which would hide both buttons
  // here) is not the subject: the HUD takes no frames meanwhile.
  hud_->SetActive(false);
  ServerApi::RequestStorageAmounts();
  ASSERT_TRUE(Flush());
  EXPECT_TRUE(hud_->productionIdleButton->IsVisible()) << "resource 1 is owed";
  EXPECT_FALSE(hud_->productionTimerButton->IsVisible());
  UnitProductionModel::RefreshAfterQueueing();
  EXPECT_FALSE(hud_->productionIdleButton->IsVisible());
  EXPECT_TRUE(hud_->productionTimerButton->IsVisible());
  EXPECT_FALSE(hud_->productionTimerLabel->IsVisible()) << "nothing is in production";
}

TEST_F(MainHudFrameTest, FinishingAllProductionSendsItsCommandOnceAndClearsTheOffer) {
  SetWallet(0, 0, 0, 100);
  hud_->productionTimerButton->SetVisible(true);
  Tap(hud_->productionTimerButton);
  ASSERT_TRUE(hud_->skipOfferPopup) << "the offer is open";
  hud_->PaySkipAllProduction();
  EXPECT_EQ(Queued(150010), 1);
  EXPECT_FALSE(hud_->skipOfferPopup);
  EXPECT_FALSE(hud_->productionIdleButton->IsVisible());
  EXPECT_FALSE(hud_->productionTimerButton->IsVisible());
  Exchange();
  Exchange();
  EXPECT_EQ(server_->CommandsOf(150010).size(), 1u) << "once";
}

TEST_F(MainHudFrameTest, ALocallyPaidProductionCostReachesTheServerTwoSecondsLater) {
  SetWallet(100, 100, 100, 0);
  UnitProductionModel::Instance().retrainCost.SetAll(10, 0, 0, 0);
  hud_->productionIdleButton->SetVisible(true);
  hud_->PayProductionCost();
  EXPECT_FALSE(hud_->productionIdleButton->IsVisible());
  EXPECT_EQ(Queued(150009), 0) << "not at once";
  Frames(7, 0.25f);
  EXPECT_EQ(Queued(150009), 0);
  EXPECT_TRUE(server_->CommandsOf(150009).empty()) << "nothing on its way either";
  Frames(1, 0.25f);
  Exchange();
  Exchange();
  EXPECT_EQ(server_->CommandsOf(150009).size(), 1u) << "once";
}

TEST_F(MainHudFrameTest, TheCatalogueButtonOpensTheCatalogueOnceTheStoreEntriesArrive) {
  Register<HubScreen>(981);
  // The catalogue's part of the entries' reply, which its registration gives.
  HubScreen::GiveTimedCallSteps();
  TutorialManager::Instance().SetDone(true);
  Tap(hud_->catalogueButton);
  EXPECT_EQ(WindowManager::Instance().Get<HubScreen>(), nullptr) << "not before the replies";
  Exchange();
  ASSERT_EQ(server_->CommandsOf(431001).size(), 1u);
  ASSERT_EQ(server_->CommandsOf(250010).size(), 1u);
  HubScreen* hub = WindowManager::Instance().Get<HubScreen>();
  ASSERT_NE(hub, nullptr);
  EXPECT_TRUE(hub->IsOpen());
  EXPECT_FALSE(TimedList::Instance().catalogueOpenPending);
}

// The HUD's two countdowns open the store tab on what they count down to:
// the player's timer the special purchase, the timed list its offer.
TEST_F(MainHudFrameTest, TheCountdownsOpenTheSpecialPurchaseAndTheTimedOffer) {
  HubScreen::RegisterWindow();
  struct Case {
    engine::Ref<Element2D> MainHudWindow::*countdown;
    engine::Ref<Element2D> HubScreen::*panel;
  };
  for (const Case& c : {Case{&MainHudWindow::playerTimerPanel, &HubScreen::specialPurchasePanel},
                        Case{&MainHudWindow::timedListTimerPanel, &HubScreen::timedOfferPanel}}) {
    auto* countdown = dynamic_cast<Button2D*>((hud_->*c.countdown).Get());
    ASSERT_NE(countdown, nullptr);
    countdown->SetVisible(true);
    Tap(engine::Ref<Button2D>(countdown));
    HubScreen* hub = WindowManager::Instance().Get<HubScreen>();
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(hub->IsOpen());
    EXPECT_EQ(hub->GetCurrentTab(), HubScreen::kStoreTab);
    ASSERT_TRUE(hub->*c.panel);
    EXPECT_TRUE((hub->*c.panel)->IsVisible());
    (hub->*c.panel)->SetVisible(false);
    hub->Close();
    Frames(8, 0.25f);
  }
}

// Each countdown leads with a clock; the player's, shown with no pass
// running, names the pass a tap sells rather than showing an empty face.
TEST_F(MainHudFrameTest, TheCountdownsReadAsAClockAndThePlayersNamesThePassWithNoTimeLeft) {
  ASSERT_TRUE(testing::LoadTextsForTesting({"Pass"}, {std::string(MainHudWindow::kPassCaptionKey)}));
  TimedRewardModel::Instance().state = TimedRewardState::Claimed;
  TimedList::Instance().entries.clear();
  for (const int32_t seconds : {0, 3600}) {
    SCOPED_TRACE(seconds);
    PlayerData::SetBoost(1, seconds);
    hud_->RefreshTimerPanels();
    ASSERT_TRUE(hud_->playerTimerPanel);
    EXPECT_TRUE(hud_->playerTimerPanel->IsVisible());
    auto* label = hud_->playerTimerPanel->GetChildComponent<Label2D>(MainHudWindow::kCountdownLabelName);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText() == "Pass", seconds == 0) << label->GetText();
    EXPECT_FALSE(label->GetText().empty());
  }
  PlayerData::SetBoost(0, 0);
  TimedRewardModel::Instance().Reset();
  for (const engine::Ref<Element2D>& countdown : {hud_->playerTimerPanel, hud_->timedListTimerPanel}) {
    auto* label = countdown->GetChildComponent<Label2D>(MainHudWindow::kCountdownLabelName);
    ASSERT_NE(label, nullptr);
    auto* clock = label->GetChildComponent<Label2D>(Label2D::kLeadingIconName);
    ASSERT_NE(clock, nullptr) << countdown->gameObject()->name();
    EXPECT_EQ(clock->imageQuad->GetComponent<engine::MeshRenderer>()->sharedMaterial(), IconSheet::Material(Icon::Clock));
  }
}

// Below its level the battle button names the level it needs; the shop
// button waits out the tutorial's step 41 and opens the store tab after it.
TEST_F(MainHudFrameTest, TheBattleButtonNamesItsLevelAndTheShopWaitsOutStep41) {
  Register<HubScreen>(981);
  TutorialManager::Instance().SetDone(true);
  PlayerProfile::Instance().SetValue(1, 1);
  ASSERT_GT(BattleState::GetUnlockLevel(), 1);
  Tap(hud_->battleButton);
  NoticePopup* notice = PopupManager::Instance().GetNotice();
  ASSERT_NE(notice, nullptr);
  ASSERT_TRUE(notice->IsOpen());
  std::string shown;
  for (const engine::Ref<Label2D>& label : {notice->firstLabel, notice->secondLabel}) {
    if (label && label->IsVisible() && !label->GetText().empty()) shown = label->GetText();
  }
  EXPECT_EQ(shown, "From level " + std::to_string(BattleState::GetUnlockLevel()));
  PopupManager::Instance().CloseNotice();
  Frames(7, 0.25f);

  TutorialManager& tutorial = TutorialManager::Instance();
  tutorial.SetDone(false);
  tutorial.SetStep(MainHudWindow::kBlockedTutorialStep);
  Tap(hud_->shopButton);
  HubScreen* hub = WindowManager::Instance().Get<HubScreen>();
  EXPECT_TRUE(hub == nullptr || !hub->IsOpen()) << "step 41 keeps the shop shut";
  tutorial.SetStep(MainHudWindow::kBlockedTutorialStep + 1);
  Tap(hud_->shopButton);
  hub = WindowManager::Instance().Get<HubScreen>();
  ASSERT_NE(hub, nullptr);
  EXPECT_TRUE(hub->IsOpen());
  EXPECT_EQ(hub->GetCurrentTab(), HubScreen::kStoreTab);
}

TEST_F(MainHudFrameTest, TheCampaignButtonOpensTheBattleHubOnceTheProgressIsLoaded) {
  Register<BattleHubWindow>(982);
  // Below the lobby's level, whatever an earlier test left: the hub's
  // opening asks for no lobby state.
  BuildingLevels::Instance().mainBuildingLevel = 1;
  JsonObject progress;
  progress.insert_or_assign(std::string(ProtocolKeys::kLocations), JsonData(JsonList{}));
  ScriptReply(170001, JsonData(std::move(progress)));
  TutorialManager::Instance().SetDone(true);
  Tap(hud_->campaignButton);
  EXPECT_TRUE(hud_->campaignWindowPending);
  EXPECT_TRUE(WaitShown());
  Exchange();
  ASSERT_EQ(server_->CommandsOf(170001).size(), 1u);
  ASSERT_TRUE(CampaignProgressModel::Instance().isLoaded);
  Frame(0.0f);
  BattleHubWindow* hub = WindowManager::Instance().Get<BattleHubWindow>();
  ASSERT_NE(hub, nullptr);
  EXPECT_TRUE(hub->IsOpen());
  EXPECT_FALSE(WaitShown());
  // Loaded: the next tap opens it at once.
  hub->Close();
  Frames(20, 0.1f);
  Tap(hud_->campaignButton);
  EXPECT_TRUE(hub->IsOpen());
  EXPECT_FALSE(hud_->campaignWindowPending);
}

TEST_F(MainHudFrameTest, TheItemListOpensOnTheKeyedListsReply) {
  ObjectPlacementWindow::RegisterWindow();
  ScriptReply(340001, JsonData(JsonList{}));
  Tap(hud_->itemListButton);
  EXPECT_TRUE(hud_->keyedListOpenPending) << "the action bar holds its presses meanwhile";
  EXPECT_EQ(WindowManager::Instance().Get<ObjectPlacementWindow>(), nullptr);
  Exchange();
  ObjectPlacementWindow* window = WindowManager::Instance().Get<ObjectPlacementWindow>();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->IsOpen());
  EXPECT_FALSE(hud_->keyedListOpenPending);
  // A reply nobody waits for opens nothing.
  window->Close();
  hud_->OpenItemListWhenReady();
  EXPECT_FALSE(window->IsOpen());
  hud_->CloseObjectPlacementWindow();
}

TEST_F(MainHudFrameTest, TheTypedIdentityIsADevelopmentAidAndAnEmptyTextClosesTheInput) {
  ASSERT_FALSE(BuildConfig::DevelopmentAids);
  AccountSession::Instance().SetStoredIdentity("device-1");
  hud_->debugField->SetVisible(true);
  hud_->debugFieldAButton->SetVisible(true);
  hud_->debugField->SetText("  someone-else ");
  Tap(hud_->debugFieldAButton);
  EXPECT_EQ(AccountSession::Instance().GetStoredIdentity(), "device-1") << "a release build takes no typed identity";
  EXPECT_TRUE(hud_->debugField->IsVisible());

  BuildConfig::DevelopmentAids = true;
  hud_->debugField->SetText("   ");
  Tap(hud_->debugFieldAButton);
  BuildConfig::DevelopmentAids = false;
  EXPECT_FALSE(hud_->debugField->IsVisible());
  EXPECT_FALSE(hud_->debugFieldAButton->IsVisible());
  EXPECT_EQ(AccountSession::Instance().GetStoredIdentity(), "device-1");
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The display opened on the demo content's own texts.
class MainHudFacesTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    const auto lines = [](const char* file) {
      const std::optional<std::string> all = engine::FileIO::ReadAllText(engine::SourceTreePath(file));
      std::vector<std::string> out;
      if (!all) return out;
      for (size_t at = 0; at < all->size();) {
        const size_t end = std::min(all->find('\n', at), all->size());
        out.push_back(all->substr(at, end - at));
        at = end + 1;
      }
      return out;
    };
    ASSERT_TRUE(testing::LoadTextsForTesting(lines("content/strings/lang_en.txt"), lines("content/strings/lang_keys.txt")));
    CampaignProgressModel::Instance().Reset();
    MainHudWindow::RegisterWindow();
    hud_ = OpenWindow<MainHudWindow>();
    ASSERT_NE(hud_, nullptr);
  }
  void TearDown() override {
    CampaignProgressModel::Instance().Reset();
    ApiTest::TearDown();
  }
  MainHudWindow* hud_ = nullptr;
};

// Each function's button shows a pictogram and a one-word caption of the
// content's texts inside its box; each wallet count its resource's picture.
TEST_F(MainHudFacesTest, EveryFunctionButtonShowsItsPictogramAndAOneWordCaption) {
  Element2D* buttons[] = {hud_->catalogueButton.Get(),   hud_->campaignButton.Get(),    hud_->shopButton.Get(),
                          hud_->productionButton.Get(),  hud_->commanderButton.Get(),   hud_->playerRowsButton.Get(),
                          hud_->resetNoticeButton.Get(), hud_->metaEventButton.Get(),   hud_->catalogueTab5Button.Get(),
                          hud_->rankButton.Get(),        hud_->menuButton.Get(),        hud_->inboxButton.Get(),
                          hud_->battleButton.Get(),      hud_->itemListButton.Get(),    hud_->rewardInboxButton.Get(),
                          hud_->categoryTrackButton.Get(), hud_->levelRewardButton.Get(), hud_->achievementButton.Get(),
                          hud_->baseMenuButton.Get(),    hud_->clanWarEntryButton.Get(), hud_->catalogueTab6Button.Get(),
                          hud_->plainPanelButton.Get(),  hud_->standardBuffButton.Get(), hud_->modeSlotButton.Get(),
                          hud_->clanWarButton.Get(),     hud_->buffShopButton.Get(),    hud_->exchangeButton.Get(),
                          hud_->startButton.Get(),       hud_->ownBaseButtonB.Get(),    hud_->kind13Button.Get()};
  std::set<std::string> captions;
  for (Element2D* button : buttons) {
    ASSERT_NE(button, nullptr);
    SCOPED_TRACE(button->gameObject()->name());
    // The buff shop's pictogram has a name of its own (its group's rule
    // shows and hides the child named as the others' pictograms).
    const std::string_view face = button == hud_->buffShopButton.Get() ? MainHudWindow::kBuffShopFaceName : "Icon";
    auto* icon = button->GetChildComponent<Label2D>(face);
    auto* caption = button->GetChildComponent<Label2D>("Caption");
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(caption, nullptr);
    const auto* renderer = icon->imageQuad->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(renderer != nullptr && renderer->sharedMaterial());
    EXPECT_EQ(renderer->sharedMaterial()->name().rfind(IconSheet::kMaterialPrefix, 0), 0u) << "a pictogram";
    const std::string text = caption->GetText();
    EXPECT_FALSE(text.empty()) << "the caption's key is in the content";
    EXPECT_EQ(text.find(' '), std::string::npos) << text;
    EXPECT_LE(caption->size.x, button->size.x);
    captions.insert(text);
  }
  EXPECT_EQ(captions.size(), std::size(buttons)) << "no two buttons share a caption";
  // Those a tap does nothing on (the rank flash, the level notice, the side
  // toggle) show no empty face.
  for (Element2D* element : {hud_->optionalButtonA.Get(), hud_->optionalButtonB.Get(),
                             static_cast<Element2D*>(hud_->sideToggle.Get())}) {
    auto* shell = dynamic_cast<Label2D*>(element);
    ASSERT_NE(shell, nullptr);
    EXPECT_NE(shell->imageQuad->GetComponent<BlankImage>(), nullptr) << shell->gameObject()->name();
  }
  for (size_t i = 0; i < 3; ++i) {
    engine::Transform* at = hud_->transform()->Find("Resource" + std::to_string(i + 1) + "Icon");
    auto* icon = at != nullptr ? at->GetComponent<Label2D>() : nullptr;
    ASSERT_NE(icon, nullptr) << i;
    EXPECT_EQ(icon->imageQuad->GetComponent<engine::MeshRenderer>()->sharedMaterial(),
              IconSheet::Material(IconSheet::ForResource(static_cast<int32_t>(i) + 1)));
  }
  // The two small buttons show their mark in place of a caption: the info
  // sheet's, and the work slot's buy.
  const std::pair<Element2D*, Icon> marks[] = {{hud_->ownBaseButtonA.Get(), Icon::Info},
                                               {hud_->workSlotButton.Get(), Icon::Add}};
  for (const auto& [button, mark] : marks) {
    ASSERT_NE(button, nullptr);
    auto* icon = button->GetChildComponent<Label2D>("Icon");
    ASSERT_NE(icon, nullptr) << button->gameObject()->name();
    EXPECT_EQ(icon->imageQuad->GetComponent<engine::MeshRenderer>()->sharedMaterial(), IconSheet::Material(mark));
    EXPECT_EQ(dynamic_cast<Label2D*>(button)->GetText(), "") << "the mark alone, no \"?\" beside it";
  }
}

}  // namespace
}  // namespace game
