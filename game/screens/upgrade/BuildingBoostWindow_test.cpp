// The building boost window opened from the action bar's boost button on a
// selected building, against the fake game server through the real
// transport: the options of the building's key, the confirmation's days,
// the purchase sent once with the paid lines' target, and the wallet.

#include "game/screens/upgrade/BuildingBoostWindow.h"

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "game/base/BaseView.h"
#include "game/base/BaseViewFixture_test.h"
#include "game/base/PlayerProfile.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/core/DurationFormatter.h"
#include "game/core/GameClock.h"
#include "game/core/StringTableFixture_test.h"
#include "game/flow/TutorialManager.h"
#include "game/json/JsonCodec.h"
#include "game/models/SceneRefs.h"
#include "game/models/TimedBoostList.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/action_bar/MainMenuPanel.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/TabView2D.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kLineType = 21;      // kind 11: a paid line
constexpr int32_t kGarrisonType = 19;  // kind 18
constexpr int32_t kMainLevel = 3;

class BuildingBoostWindowTest : public testing::BaseViewTest {
 protected:
  void SetUp() override {
    BaseViewTest::SetUp();
    ResetTables();
    GameDataRegistry::DropLevelTables();
    // The paid lines' options at main level 3 and the garrison's at its
    // level 2: two days, a day less a second, and two more.
    TableGrid boosts;
    // Each cell is text. Type, level and option are the three parts of the key under which the
    // window looks for a row; paid line rows use type 0.
    const auto add = [&](int32_t id, int32_t type, int32_t level, int32_t option, int32_t seconds, int32_t price) {
      boosts.push_back({std::to_string(id), "1", "0", std::to_string(type), std::to_string(level),
                        std::to_string(option), std::to_string(seconds), std::to_string(price)});
    };
    // The four lengths are 2 days, one second less than a day, 7 days and 14 days. The uneven
    // second one shows how the confirmation rounds.
    add(11, 0, kMainLevel, 1, 172800, 30);
    add(12, 0, kMainLevel, 2, 86399, 15);
    add(13, 0, kMainLevel, 3, 604800, 90);
    add(14, 0, kMainLevel, 4, 1209600, 160);
    add(15, 0, 1, 1, 3600, 999);  // the line's own level: never offered
    add(21, kGarrisonType, 2, 1, 259200, 40);
    add(22, kGarrisonType, 2, 2, 86400, 12);
    add(23, kGarrisonType, 2, 3, 43200, 8);
    add(24, kGarrisonType, 2, 4, 3600, 2);
    WriteTables({TablePacker::Pack("building_boosts", boosts)},
                {{kLineType, 11, 1, 1, {5}, 2}, {kGarrisonType, 18, 1, 2, {1}, 3}});
    // The position in the list is the text id. Only the texts that the tests compare are filled
    // in, so the descriptions stay empty.
    std::vector<std::string> texts(5000);
    texts[1201] = "Boost";
    texts[2184] = "Line boost";
    texts[2186] = "Garrison boost";
    texts[2190] = "Boost all";
    texts[2191] = "Boost it";
    // The title comes first in the sentence although it is argument 1, which shows that the
    // arguments are placed by number and not by order.
    texts[2192] = "{1}: {0} premium for {2} days";
    ASSERT_TRUE(testing::LoadTextsForTesting(texts));
    TutorialManager::Instance().SetDone(true);
    // Value kind 1 is the one the window reads as the main building's level, so paid lines are
    // looked up at level 3.
    PlayerProfile::Instance().SetValue(1, kMainLevel);
    server_->SetDefaultReply([](const FakeGameServer::Command&) { return FakeGameServer::Element(0); });
    // The server keeps its own balance and subtracts the premium named in the command. The wallet
    // after the reply therefore depends on what the client really sent.
    server_->SetReply(360014, [this](const FakeGameServer::Command& c) {
      const JsonObject* params = c.params.If<JsonObject>();
      const JsonData* paid = params != nullptr ? params->find("premium") : nullptr;
      // A missing or non-integer premium subtracts nothing, so a malformed command shows up as an
      // unchanged balance instead of a crash.
      serverPremium_ -= paid != nullptr && paid->If<int64_t>() != nullptr ? static_cast<int32_t>(*paid->If<int64_t>()) : 0;
      return FakeGameServer::Element(0, JsonObject{{"premium", int64_t{serverPremium_}}});
    });
    // The boosts after the purchase: the paid lines' runs for a week.
    ScriptReply(360015, JsonObject{{"count", int64_t{1}},
                                   {"boost_table1", JsonObject{{"1", std::to_string(GameClock::NowSeconds() + 604800)}}},
                                   {"boost_table2", JsonObject()}});
    // The selection controller's home sequence asks for the daily rewards.
    ScriptReply(360006, JsonObject{{"slot_first", "0"}, {"slot_second", "0"}, {"slot_third", "0"},
                                   {"slot_fourth", "0"}, {"slot_fifth", "0"}, {"slot_values", JsonList()}});
    MainMenuPanel::InitStatics();
    MainMenuPanel::RegisterWindow();
    BuildingBoostWindow::RegisterWindow();
    // The window finds its building through this reference; without a controller here the fill
    // would stop before any option is read.
    SceneRefs::selection = SceneRefs::sceneController->gameObject()->AddComponent<MapSelectionController>();
    // The premium of 1000 equals the starting balance in serverPremium_, so client and server
    // agree before a purchase.
    SetWallet(5000, 5000, 5000, 1000);
  }
  void TearDown() override {
    MainMenuPanel::InitStatics();
    // The buildings are destroyed before the base fixture is taken down.
    BaseView::Instance().DestroyAll();
    BaseViewTest::TearDown();
  }
  // The building selected as a tap selects it, then the bar's boost button.
  BuildingBoostWindow* OpenFor(Building* building) {
    // The selection has to come before the window opens, because the fill on opening reads the
    // selected building.
    SceneRefs::selection->Select(building->gameObject());
    MainMenuPanel* bar = WindowManager::Instance().GetOrCreate<MainMenuPanel>();
    if (bar == nullptr) return nullptr;
    if (!bar->IsOpen()) bar->Open();
    // The discount percents are known: the bar asks for none.
    bar->boostPercentKnown = true;
    bar->flowPercentKnown = true;
    bar->ShowContextButtons(building->gameObject(), building);
    if (bar->buttonCount == 0) return nullptr;
    for (int32_t i = 0; i < bar->buttonCount; ++i) {
      // The button is found by its action code, so the test does not depend on its place in the
      // bar.
      if (bar->actionCodes[static_cast<size_t>(i)] != MainMenuPanel::kActionTimedBoost) continue;
      Tap(bar->slots[static_cast<size_t>(i)]->button.Get());
      BuildingBoostWindow* window = WindowManager::Instance().Get<BuildingBoostWindow>();
      // A window that exists but did not open counts as a failure too, so the caller gets null and
      // stops at its assertion.
      return window != nullptr && window->IsOpen() ? window : nullptr;
    }
    ADD_FAILURE() << "the bar offers no boost button";
    return nullptr;
  }
  static void Tap(InteractiveElement2D* element) {
    // A fatal assertion leaves only this helper; the calling test goes on and has to check its own
    // results.
    ASSERT_NE(element, nullptr);
    element->OnTouchBegan(0.0f, 0.0f);
    element->OnTouchEnded(0.0f, 0.0f);
  }
  // The confirmation's first button.
  static void Confirm() {
    const MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
    ASSERT_NE(box, nullptr);
    // The first button carries the handler that sends the purchase.
    Tap(box->firstButton.Get());
  }
  static std::string BoxText() {
    const MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
    // The placeholder text turns a missing box into a readable mismatch instead of a null access.
    return box != nullptr && box->messageLabel ? box->messageLabel->GetText() : std::string("(no box)");
  }
  static std::string TabText(const BuildingBoostWindow& w, size_t i) {
    const auto* tab = dynamic_cast<const Button2D*>(w.optionTabs->tabs[i].Get());
    return tab != nullptr ? tab->GetText() : "?";
  }

  int32_t serverPremium_ = 1000;
};

TEST_F(BuildingBoostWindowTest, APaidLineIsBoostedWithTheOthersByTheMainBuildingsLevel) {
  // The line itself has level 1, for which the table holds a row priced 999. Seeing 30 on the
  // first option proves that the main building's level was used.
  BuildingBoostWindow* w = OpenFor(Make(30, kLineType, 1));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->targetId, BuildingBoostWindow::kAllPaidLinesTarget);
  EXPECT_EQ(w->titleLabel->GetText(), "Line boost");
  EXPECT_EQ(w->buyButton->GetText(), "Boost all");
  const std::vector<std::string> prices = {w->priceLabels[0]->GetText(), w->priceLabels[1]->GetText(),
                                           w->priceLabels[2]->GetText(), w->priceLabels[3]->GetText()};
  EXPECT_EQ(prices, (std::vector<std::string>{"30", "15", "90", "160"})) << "main level 3, not the line's level 1";
  EXPECT_EQ(TabText(*w, 0), DurationFormatter::Format(172800));

  // Whole days, truncated: two days, then a day less a second is 0.
  const struct {
    int32_t tab;
    const char* text;
  } cases[] = {{0, "Line boost: 30 premium for 2 days"}, {1, "Line boost: 15 premium for 0 days"}};
  for (const auto& c : cases) {
    w->optionTabs->SelectTab(c.tab);
    Tap(w->buyButton.Get());
    EXPECT_EQ(BoxText(), c.text) << "tab " << c.tab;
    // The box is closed without confirming, so no purchase is made and the next tab can ask again.
    PopupManager::Instance().CloseMessageBox();
  }
}

TEST_F(BuildingBoostWindowTest, TheConfirmationSendsThePurchaseOnceAndThePremiumFalls) {
  BuildingBoostWindow* w = OpenFor(Make(30, kLineType, 1));
  ASSERT_NE(w, nullptr);
  // Tab 2 is the third option: row 13 with a price of 90.
  w->optionTabs->SelectTab(2);
  Tap(w->buyButton.Get());
  Confirm();
  EXPECT_FALSE(w->IsOpen());
  // The purchase is marked as pending as soon as it is sent, before any reply. The mark is gone
  // again after the exchange, when the boosts have been fetched.
  EXPECT_TRUE(TimedBoostList::PurchasePending);
  Exchange();
  const auto sent = server_->CommandsOf(360014);
  ASSERT_EQ(sent.size(), 1u);
  // The row id names the option, the target 1 stands for every paid line, and the price goes out
  // as a number although the window passes on the label's text.
  EXPECT_EQ(JsonCodec::Serialize(sent[0].params), R"({"id":13,"boost_value":1,"premium":90})");
  // The server takes 90 from 1000 and its reply sets the wallet to 910.
  EXPECT_EQ(MainSceneController::GetWallet().GetPremium(), 910);
  EXPECT_FALSE(TimedBoostList::PurchasePending) << "the boosts came back";
  EXPECT_GT(TimedBoostList::Instance().GetRemainingSeconds(1), 0);
}

// A garrison's own boost button opens the window on the selected garrison.
TEST_F(BuildingBoostWindowTest, ATabOutsideTheStripBuysTheFirstOptionOfTheBuildingsOwnKey) {
  SceneRefs::selection->Select(Make(31, kGarrisonType, 2)->gameObject());
  BuildingBoostWindow* w = WindowManager::Instance().GetOrCreate<BuildingBoostWindow>();
  ASSERT_NE(w, nullptr);
  w->Open();
  EXPECT_EQ(w->targetId, 31) << "the building's own id";
  EXPECT_EQ(w->titleLabel->GetText(), "Garrison boost");
  EXPECT_EQ(w->buyButton->GetText(), "Boost it");
  // Index 7 lies beyond the four options, so the purchase must fall back to the first one, row 21
  // for type 19 at level 2.
  w->optionTabs->SelectTab(7);
  Tap(w->buyButton.Get());
  // The row is chosen when the buy button is tapped, so it can be checked without confirming and
  // nothing is sent.
  ASSERT_NE(w->selectedRow, nullptr);
  EXPECT_EQ(w->selectedRow->id, 21);
}

TEST_F(BuildingBoostWindowTest, APremiumShortfallSendsNothing) {
  // The first option costs 30 and the wallet holds 10. The server's balance is still 1000, so only
  // the check on the client can stop this purchase.
  SetWallet(5000, 5000, 5000, 10);
  BuildingBoostWindow* w = OpenFor(Make(30, kLineType, 1));
  ASSERT_NE(w, nullptr);
  Tap(w->buyButton.Get());
  Confirm();
  EXPECT_FALSE(w->IsOpen());
  // The exchange gives a wrongly queued command the chance to reach the server before the list is
  // checked for being empty.
  Exchange();
  EXPECT_TRUE(server_->CommandsOf(360014).empty());
  EXPECT_FALSE(TimedBoostList::PurchasePending);
}

}  // namespace
}  // namespace game
