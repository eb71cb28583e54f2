// The rotating shop as its openers open it: where Back returns by the
// opener, the mark a catalogue opening leaves until a Back clears it, the
// list countdown with its margin below ten minutes, and the paid refresh.

#include "game/screens/shop_items/RotatingShopWindow.h"

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/runtime/Time.h"
#include "game/core/DurationFormatter.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/core/StringTableFixture_test.h"
#include "game/json/JsonCodec.h"
#include "game/models/ConfirmationRequestModel.h"
#include "game/screens/catalogue/HubScreen.h"
#include "game/screens/launcher/BattleModeLauncherWindow.h"
#include "game/screens/menus/TimedListWindow.h"
#include "game/screens/upgrade/unit_detail/UnitDetailWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

using testing::ApiTest;

// A window that was never created counts as not shown, so a test can ask about an opener that took
// no part in it.
template <class W>
bool IsShown() {
  W* window = WindowManager::Instance().Get<W>();
  return window != nullptr && window->IsOpen();
}

// The shop and the three windows it can lead back to are registered for each test, and the model
// is reset on both sides of it, because the tests write the model's fields directly.
class RotatingShopWindowTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    // The table has to reach past the highest text id used here, 2558, or the two assignments
    // below would write outside it.
    std::vector<std::string> texts(3000);
    texts[RotatingShopWindow::kRefreshCountdownText] = "Next offers in {0}";
    texts[RotatingShopWindow::kPaidRefreshText] = "New offers for {0}?";
    ASSERT_TRUE(::game::testing::LoadTextsForTesting(texts));
    ConfirmationRequestModel::Instance().Reset();
    RotatingShopWindow::RegisterWindow();
    Register<HubScreen>(981);
    Register<BattleModeLauncherWindow>(983);
    Register<UnitDetailWindow>(984);
    // A shop whose countdown has run out asks for its state, so every test has a reply ready. A
    // test that needs real content scripts its own over this one.
    ScriptReply(431001, JsonData(JsonObject{}));
  }
  void TearDown() override {
    ConfirmationRequestModel::Instance().Reset();
    ApiTest::TearDown();
  }
  static RotatingShopWindow* Shop() { return WindowManager::Instance().Get<RotatingShopWindow>(); }
  // Closes the windows a Back or a navigation button may have opened, but not the shop. A window
  // found open after the next step was then opened by that step.
  static void CloseAllShown() {
    for (Screen2DHandler* window : {static_cast<Screen2DHandler*>(WindowManager::Instance().Get<HubScreen>()),
                                    static_cast<Screen2DHandler*>(WindowManager::Instance().Get<BattleModeLauncherWindow>()),
                                    static_cast<Screen2DHandler*>(WindowManager::Instance().Get<UnitDetailWindow>())}) {
      if (window != nullptr && window->IsOpen()) window->Close();
    }
  }
  // For handlers called directly instead of through a button: one click without a sender serves
  // every call.
  static const UiEvent& Click() {
    static const UiEvent event(UiEventKind::Click, nullptr);
    return event;
  }
};

// The cases run in order on the same shop window, so what one leaves behind would reach the next.
// The catalogue case expects neither window, because its opening marks the shop to stay closed on
// Back.
TEST_F(RotatingShopWindowTest, BackReturnsToTheOpenerOrNowhereForTheCatalogue) {
  struct Case {
    const char* name;
    void (*open)();
    bool launcher, detail;
  } cases[] = {
      {"the launcher", [] { WindowManager::Instance().GetOrCreate<BattleModeLauncherWindow>()->OpenRotatingShopWindow(Click()); },
       true, false},
      {"the commander window",
       [] {
         // Set before Open, as the window expects of its openers; it is what makes Back lead to
         // the unit detail window here.
         ConfirmationRequestModel::Instance().OpenedFromCommanderWindow = true;
         WindowManager::Instance().GetOrCreate<RotatingShopWindow>()->Open();
       },
       false, true},
      {"the catalogue", [] { WindowManager::Instance().GetOrCreate<HubScreen>()->OnConfirmationsClicked(Click()); },
       false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.open();
    RotatingShopWindow* shop = Shop();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(shop->IsOpen());
    // The opener may still stand open beside the shop. Closing it first means that the checks
    // after the click see a reopening and not a window that was left over.
    CloseAllShown();
    shop->backButton->Raise(UiEventKind::Click);
    EXPECT_FALSE(shop->IsOpen());
    EXPECT_EQ(IsShown<BattleModeLauncherWindow>(), c.launcher);
    EXPECT_EQ(IsShown<UnitDetailWindow>(), c.detail);
    EXPECT_FALSE(IsShown<HubScreen>());
    // In the catalogue case the opening set this mark and the Back took it off. The other two
    // cases must not have set it at all.
    EXPECT_FALSE(shop->keepClosedOnBack);
    CloseAllShown();
  }
}

// Follows keepClosedOnBack over two openings: set by the catalogue, untouched by a navigation
// button and by the launcher's own opening, and cleared by the first Back.
TEST_F(RotatingShopWindowTest, ACatalogueOpeningLeftByANavigationButtonKeepsItsMarkUntilABack) {
  WindowManager::Instance().GetOrCreate<HubScreen>()->OnConfirmationsClicked(Click());
  RotatingShopWindow* shop = Shop();
  ASSERT_NE(shop, nullptr);
  shop->catalogueButton->Raise(UiEventKind::Click);
  EXPECT_FALSE(shop->IsOpen());
  EXPECT_TRUE(IsShown<HubScreen>()) << "a navigation button never reopens the opener, it opens its target";
  CloseAllShown();

  // The launcher opens the shop without taking the old mark off, so the Back below still belongs
  // to the catalogue's opening.
  WindowManager::Instance().GetOrCreate<BattleModeLauncherWindow>()->OpenRotatingShopWindow(Click());
  CloseAllShown();
  ASSERT_TRUE(shop->IsOpen());
  EXPECT_TRUE(shop->keepClosedOnBack);
  // The second back button is used here and the first one below, so both are seen to take the same
  // path.
  shop->backButton2->Raise(UiEventKind::Click);
  EXPECT_FALSE(IsShown<BattleModeLauncherWindow>()) << "the first Back only clears the mark";
  // Opened directly, with the mark gone and no other opener set: Back now leads to the launcher.
  shop->Open();
  shop->backButton->Raise(UiEventKind::Click);
  EXPECT_TRUE(IsShown<BattleModeLauncherWindow>());
}

TEST_F(RotatingShopWindowTest, TheListCountdownAddsFiveSecondsBelowTenMinutes) {
  ConfirmationRequestModel& model = ConfirmationRequestModel::Instance();
  RotatingShopWindow* shop = WindowManager::Instance().GetOrCreate<RotatingShopWindow>();
  ASSERT_NE(shop, nullptr);
  shop->Open();
  // The margin applies strictly below 600 seconds: 600 stays 600, while 599 is shown as 599 + 5 =
  // 604.
  struct Case {
    int32_t left, shown;
  } cases[] = {{600, 600}, {599, 604}, {3600, 3600}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    model.drawCountdownSeconds = 900;
    // Moves the start of the 900 second period into the past instead of waiting. For 599 left, the
    // stamp lies 301 seconds back, and 900 - 301 = 599.
    model.drawCountdownStamp = engine::Time::realtimeSinceStartup() - static_cast<float>(900 - c.left);
    Frame(0.0f);
    EXPECT_EQ(shop->refreshCountdownLabel->GetText(), "Next offers in " + DurationFormatter::Format(c.shown));
  }
  // Run out: one state request, the label at zero; its reply starts the
  // next period.
  ScriptReply(431001, JsonCodec::Deserialize(R"({"confirm_summary":{"countdown":900,"confirm_list":[]}})"));
  // Requests sent before this point are counted first, so that the difference below holds just the
  // one the countdown causes.
  const size_t before = server_->CommandsOf(431001).size();
  // The period ended 100 seconds ago. The label must stop at zero, neither counting on to -100 nor
  // adding the margin of 5.
  model.drawCountdownStamp = engine::Time::realtimeSinceStartup() - 1000.0f;
  Frame(0.0f);
  EXPECT_EQ(shop->refreshCountdownLabel->GetText(), "Next offers in " + DurationFormatter::Format(0));
  ASSERT_TRUE(Flush());
  EXPECT_EQ(server_->CommandsOf(431001).size() - before, 1u);
  // The reply has set a new period of 900 seconds, which is above the margin's limit and so is
  // shown unchanged.
  Frame(0.0f);
  EXPECT_EQ(shop->refreshCountdownLabel->GetText(), "Next offers in " + DurationFormatter::Format(900));
}

TEST_F(RotatingShopWindowTest, APaidRefreshAsksFirstAndSendsItsRequestOnTheFirstButton) {
  // The price has to be in the model before Open, which draws it on the button.
  ConfirmationRequestModel::Instance().resetPrice = 30;
  // The fourth amount is the one the refresh is paid from, read back below as Wallet()[3].
  SetWallet(0, 0, 0, 50);
  RotatingShopWindow* shop = WindowManager::Instance().GetOrCreate<RotatingShopWindow>();
  ASSERT_NE(shop, nullptr);
  shop->Open();
  EXPECT_EQ(shop->paidRefreshPriceLabel->GetText(), "30");
  ScriptReply(431002, JsonData(JsonObject{}));
  shop->paidRefreshButton->Raise(UiEventKind::Click);
  MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->IsOpen());
  EXPECT_EQ(box->message().value_or(""), "New offers for 30?");
  // The click on the refresh button has only opened the question; the request must wait for the
  // answer.
  EXPECT_TRUE(server_->CommandsOf(431002).empty());
  box->firstButton->Raise(UiEventKind::Click);
  Exchange();
  EXPECT_EQ(server_->CommandsOf(431002).size(), 1u);
  // 50 less the price of 30. The scripted reply is an empty object, so the 20 can't have been read
  // from it.
  EXPECT_EQ(Wallet()[3], 20);
}

}  // namespace
}  // namespace game
