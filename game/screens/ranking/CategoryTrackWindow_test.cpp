// The category track window through the HUD's button, the frame loop and
// the fake server: the page it opens on by clan membership and refresh
// interval, the rows it draws, and the reward claim that credits premium
// once per granted claim.

#include <gtest/gtest.h>

#include <array>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include <functional>
#include <string>

#include "game/models/ClanModel.h"
#include "game/core/EnumCode.h"
#include "game/core/GameClock.h"
#include "game/models/CategoryTrackModel.h"
#include "game/models/PlayerData.h"
#include "game/screens/ranking/CategoryTrackWindow.h"
#include "game/screens/profile/ClanProfileWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ItemCell2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEventKind.h"

namespace game {
namespace {

// Every test starts with the HUD open, no category loaded and one scripted ranking reply, so what
// a window shows can be traced to that reply and to the model fields the test sets. The model, the
// clan and the HUD's input flag are reached through static state, which is why both SetUp and
// TearDown put the model back.
class CategoryTrackWindowTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    Model().Reset();
    // With no category marked loaded, each one counts as due, so the first opening in a test sends
    // a request unless the test sets the flags itself.
    Model().loaded = {};
    MainHudWindow::hudInputReady = true;
    MainHudWindow::RegisterWindow();
    CategoryTrackWindow::RegisterWindow();
    ClanProfileWindow::RegisterWindow();
    hud_ = OpenWindow<MainHudWindow>();
    ASSERT_NE(hud_, nullptr);
    // Clan 7 "Seven" at -3 and unplaced; the own player in the second list.
    ScriptReply(310001, JsonCodec::Deserialize(R"({"season_end":"2000000000",
        "clans2":[{"clan_id":"7","name":"Seven","figure3":"-3","score":"90"},{"clan_id":"8","name":"Eight"}],
        "players2":[{"user_id":"other","name":"Other","figure":"12"},{"user_id":")" +
                                               userId_ + R"(","name":"Me"}]})"));
    net().Clear();
  }
  void TearDown() override {
    Model().Reset();
    Model().loaded = {};
    // The claim test writes these fields directly, and its replies fill the claim result, so they
    // are zeroed here to keep a claimable reward out of the next test.
    Model().rewardCId = Model().rewardCState = 0;
    Model().claimResult = Model().claimAmount = 0;
    MainHudWindow::hudInputReady = true;
    ApiTest::TearDown();
  }
  static CategoryTrackModel& Model() { return CategoryTrackModel::Instance(); }
  // The count runs over the whole test, so callers take it before an action and compare the
  // difference.
  size_t Sent(int32_t command) { return server_->CommandsOf(command).size(); }
  // The HUD's button, then the replies and a frame for the window's poll.
  CategoryTrackWindow* OpenFromHud() {
    MainHudWindow::hudInputReady = true;
    hud_->categoryTrackButton->Raise(UiEventKind::Click);
    Exchange();

    // The reply has to be applied before this frame: the window's Update polls the model's request
    // state and shows the page only once the request has finished.
    Frame(0.25f);
    auto* window = WindowManager::Instance().Get<CategoryTrackWindow>();
    // Null stands for both a window never created and one that is not open, so callers assert on
    // the result before using it.
    return window != nullptr && window->IsOpen() ? window : nullptr;
  }
  // The element numbers are the window's size_t row constants, while the cell is indexed by
  // int32_t, hence the cast. A row that is not an ItemCell2D gives null.
  static Label2D* CellLabel(ListView2D* list, int32_t row, size_t element) {
    auto* cell = dynamic_cast<ItemCell2D*>(list->GetItem(row));
    return cell != nullptr ? cell->GetElementAs<Label2D>(static_cast<int32_t>(element)) : nullptr;
  }
  MainHudWindow* hud_ = nullptr;
};

TEST_F(CategoryTrackWindowTest, OpeningAsksOnceWithinTheIntervalAndShowsThePageOfTheClanMembership) {
  struct Case {
    const char* name;
    int32_t clanId;
    int64_t askedAgoSeconds;  // when category 1 was last asked; -1 never
    int32_t earlierPage;      // the page shown before this opening
    size_t requests;
    int32_t page;
  };
  // A page shown earlier is restored only when the opening also sends a request. In the third case
  // category 1 was asked 10 seconds ago, so page 5 is dropped for the page of the membership; in
  // the fourth, 7200 seconds have passed, so a request goes out and page 3 stays.
  const Case cases[] = {
      {"first opening outside a clan", 0, -1, 0, 1, CategoryTrackWindow::kPlayerRankingPage},
      {"first opening inside a clan", 7, -1, 0, 1, CategoryTrackWindow::kClanPage},
      {"within the interval, by membership", 0, 10, CategoryTrackWindow::kCategory4Page, 0,
       CategoryTrackWindow::kPlayerRankingPage},
      {"after the interval, the page shown last", 7, 7200, CategoryTrackWindow::kPlayerListPage, 1,
       CategoryTrackWindow::kPlayerListPage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClanModel::Instance().ownClan.id = c.clanId;
    Model().loaded[0] = c.askedAgoSeconds >= 0;
    // The model keeps milliseconds: 7200 seconds become a stamp 7,200,000 ms in the past. For -1
    // the stamp lies one second ahead, which does not matter because the cleared loaded flag alone
    // makes the category due.
    Model().timeStamps[0] = GameClock::NowMilliseconds() - c.askedAgoSeconds * 1000;
    // Before the first opening there may be no window to write to. Afterwards the kept instance is
    // reused, so setting its page stands in for the player having left it there.
    if (auto* earlier = WindowManager::Instance().Get<CategoryTrackWindow>()) earlier->page = c.earlierPage;
    const size_t before = Sent(310001);
    CategoryTrackWindow* window = OpenFromHud();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Sent(310001) - before, c.requests);
    EXPECT_FALSE(WaitShown());
    EXPECT_EQ(window->page, c.page);
    EXPECT_EQ(window->subTab, 2);
    EXPECT_EQ(window->category, CategoryTrackWindow::Category::First);
    // The next case has to open the window through the HUD again, so this one must not stay open.
    window->Close();
  }
}

// Each of the six notice flags lights its marker when the window opens:
// flags 2, 3 and 4 share the second.
TEST_F(CategoryTrackWindowTest, EachNoticeFlagLightsItsMarker) {
  CategoryTrackWindow* window = OpenFromHud();
  ASSERT_NE(window, nullptr);
  // Indexed by flag - 1: flag 5 reads entry 4 and expects marker 2, the third one.
  const std::array<size_t, 6> markerOf = {0, 1, 1, 1, 2, 3};
  for (int32_t flag = 1; flag <= 6; ++flag) {
    SCOPED_TRACE(flag);
    // All six flags are written on every turn, which also switches off the one lit by the turn
    // before.
    for (int32_t n = 1; n <= 6; ++n) PlayerData::SetFeatureSwitch(n, n == flag);
    window->Refresh();
    for (size_t m = 0; m < window->noticeMarkers.size(); ++m) {
      ASSERT_TRUE(window->noticeMarkers[m]);
      EXPECT_EQ(window->noticeMarkers[m]->IsVisible(), m == markerOf[static_cast<size_t>(flag - 1)]) << "marker " << m;
    }
  }
  // The switches are set through static PlayerData calls, so they are turned off again for
  // whatever runs next.
  for (int32_t n = 1; n <= 6; ++n) PlayerData::SetFeatureSwitch(n, false);
}

TEST_F(CategoryTrackWindowTest, TabsSubTabsAndCategoriesShowTheirPageAndAskOnlyWhenDue) {
  using W = CategoryTrackWindow;
  ClanModel::Instance().ownClan.id = 7;
  W* window = OpenFromHud();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->page, W::kClanPage);
  // Categories 3 and 4 were asked a moment ago; 1, 2 and 5 are due, but
  // category 1 is never tested.
  for (size_t i : {size_t{2}, size_t{3}}) {
    Model().loaded[i] = true;
    Model().timeStamps[i] = GameClock::NowMilliseconds();
  }
  // Cleared after the opening, whose reply concerned category 1. Leaving category 1 due is
  // deliberate: the later click on it must send nothing even so.
  Model().loaded[0] = Model().loaded[1] = Model().loaded[4] = false;
  struct Click {
    const char* name;
    // Looked up only when its step runs, since the window's current sub-tab and category toggles
    // can change with the page.
    std::function<Toggle2D*(W&)> sender;
    int32_t page;  // at once
    int32_t category;
    int32_t subTab;
    size_t requests;
    int32_t categoryAfterReply;  // 0: no request
  };
  // The steps share one window and each starts from the state the previous one left, so their
  // order cannot be changed freely. A due category button waits for its reply: category 2 still
  // reads 1 after the click and 2 after the reply. A due tab does not wait: tab 5 switches page
  // and category at once and sends its request as well.
  const Click clicks[] = {
      {"tab 4, fresh: its page at once", [](W& w) { return w.tabButtons[3].Get(); }, W::kCategory4Page, 4, 2, 0, 0},
      {"tab 3 takes category 4 back to 1", [](W& w) { return w.tabButtons[2].Get(); }, W::kPlayerRankingPage, 1, 2,
       0, 0},
      {"category 2, due: shown after the reply", [](W& w) { return w.currentCategory2.Get(); }, W::kPlayerRankingPage,
       1, 2, 1, 2},
      {"category 3, fresh: shown at once", [](W& w) { return w.currentCategory3.Get(); }, W::kPlayerRankingPage, 3, 2,
       0, 0},
      {"first sub-tab", [](W& w) { return w.currentSubTab1.Get(); }, W::kPlayerRankingPage, 3, 1, 0, 0},
      {"second sub-tab", [](W& w) { return w.currentSubTab2.Get(); }, W::kPlayerRankingPage, 3, 2, 0, 0},
      {"category 1 never asks", [](W& w) { return w.currentCategory1.Get(); }, W::kPlayerRankingPage, 1, 2, 0, 0},
      {"tab 2 keeps the category", [](W& w) { return w.tabButtons[1].Get(); }, W::kPlayerListPage, 1, 2, 0, 0},
      {"tab 5, due: its page at once and a request", [](W& w) { return w.tabButtons[4].Get(); }, W::kCategory5Page, 5,
       2, 1, 5},
  };
  for (const Click& c : clicks) {
    SCOPED_TRACE(c.name);
    Toggle2D* sender = c.sender(*window);
    ASSERT_NE(sender, nullptr);
    const size_t before = Sent(310001);
    sender->Raise(UiEventKind::Click);
    // Checked before the exchange, while a request is still unanswered, to tell an immediate
    // switch from one that waits for the reply.
    EXPECT_EQ(window->page, c.page);
    EXPECT_EQ(Code(window->category), c.category);
    EXPECT_EQ(window->subTab, c.subTab);
    Exchange();
    Frame(0.25f);
    EXPECT_EQ(Sent(310001) - before, c.requests);
    if (c.categoryAfterReply != 0) {
      EXPECT_EQ(window->page, c.page);
      EXPECT_EQ(Code(window->category), c.categoryAfterReply);
    }
    if (c.page == W::kPlayerRankingPage) {
      EXPECT_EQ(window->page4SeasonLabel->IsVisible(), c.subTab == 2) << "the season time follows the sub-tab";
    }
  }
}

TEST_F(CategoryTrackWindowTest, RowsShowTheirChangeAndTheOwnPlayerRowNeverOpensTheProfile) {
  ClanModel::Instance().ownClan.id = 7;
  CategoryTrackWindow* window = OpenFromHud();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->page, CategoryTrackWindow::kClanPage);
  ListView2D* clans = window->page1List2.Get();
  ASSERT_EQ(clans->GetItemCount(), 2);
  auto* first = dynamic_cast<ItemCell2D*>(clans->GetItem(0));
  // A figure3 of -3 lights the fall marker, and the amount keeps its sign. The second clan has no
  // figure and gets the no-change marker instead.
  EXPECT_TRUE(first->GetElement(CategoryTrackWindow::kFallMarker)->IsVisible());
  EXPECT_EQ(CellLabel(clans, 0, CategoryTrackWindow::kFallAmount)->GetText(), "-3");
  EXPECT_FALSE(first->GetElement(CategoryTrackWindow::kNoChangeMarker)->IsVisible());
  auto* second = dynamic_cast<ItemCell2D*>(clans->GetItem(1));
  EXPECT_TRUE(second->GetElement(CategoryTrackWindow::kNoChangeMarker)->IsVisible());
  EXPECT_FALSE(second->GetElement(CategoryTrackWindow::kFallMarker)->IsVisible());

  // Tab 3 shows the player ranking; the own player's row never opens the profile panel, another player's opens and closes it.
  window->tabButtons[2]->Raise(UiEventKind::Click);
  ASSERT_EQ(window->page, CategoryTrackWindow::kPlayerRankingPage);
  ListView2D* players = window->page4List2.Get();
  ASSERT_EQ(players->GetItemCount(), 2);
  const struct {
    int32_t row;
    bool panel;
  } taps[] = {{0, true}, {0, false}, {0, true}, {1, false}};
  // Tapping row 0 repeatedly opens, closes and reopens the panel. The last tap, on the own row,
  // therefore comes while the panel is open and must leave it hidden, which is stricter than
  // merely not opening it.
  for (const auto& t : taps) {
    // The raised event names no row, so the selection has to be in place first.
    players->SelectItem(t.row);
    players->Raise(UiEventKind::ItemClicked);
    EXPECT_EQ(window->profilePanel->IsVisible(), t.panel) << t.row;
  }
}

TEST_F(CategoryTrackWindowTest, AGrantedClaimCreditsOnceAndAFailedOneNothing) {
  ClanModel::Instance().ownClan.id = 7;
  CategoryTrackWindow* window = OpenFromHud();
  ASSERT_NE(window, nullptr);
  // Set before the tab click so that category 4's page finds a claimable reward when it is drawn;
  // the scripted list reply carries none.
  Model().rewardCId = 3;
  Model().rewardCState = 40;
  window->tabButtons[3]->Raise(UiEventKind::Click);  // category 4's page, asked for the first time
  Exchange();
  Frame(0.25f);
  ASSERT_EQ(window->page, CategoryTrackWindow::kCategory4Page);
  ASSERT_TRUE(window->rewardPanel->IsVisible());
  // Premium is the fourth wallet entry. Starting from 100, the granted 40 gives 140; a second
  // credit would show as 180.
  SetWallet(0, 0, 0, 100);

  struct Case {
    const char* name;
    bool granted;
    int32_t premium;
  };
  // A reply without a result must not credit the last claim's again.
  const Case cases[] = {{"granted", true, 140}, {"no result", false, 140}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t sounds = Sounds().size();
    if (c.granted) {
      ScriptReply(310002, JsonCodec::Deserialize(R"({"result":"1","amount":"40"})"));
    } else {
      ScriptReply(310002, JsonCodec::Deserialize(R"({"amount":"40"})"));
    }
    window->claimButton->Raise(UiEventKind::Click);
    EXPECT_TRUE(WaitShown());
    Exchange();
    EXPECT_EQ(Params(310002), R"({"ranking":"5"})") << "kind 0 with category 4";
    // The sounds are checked before any frame runs, as they belong to the reply itself and play
    // for the reply without a result too. More sounds may follow, so only the first two new ones
    // are compared.
    ASSERT_GE(Sounds().size(), sounds + 2);
    EXPECT_EQ(Sounds()[sounds], CategoryTrackWindow::kClaimSoundA);
    EXPECT_EQ(Sounds()[sounds + 1], CategoryTrackWindow::kClaimSoundB);
    // The window polls the pending claim in its Update, so the wallet and the wait display are
    // read only after frames have run.
    Frame(0.25f);
    Frame(0.25f);
    EXPECT_FALSE(WaitShown());
    EXPECT_EQ(Wallet()[3], c.premium);
  }
  // The granted claim leaves the state at -1, and the later reply without a result does not bring
  // the reward back.
  EXPECT_EQ(Model().rewardCState, -1);
  EXPECT_FALSE(Model().HasRewardC());
}

TEST_F(CategoryTrackWindowTest, AClanRowOpensTheClanProfileWhichReturnsToTheTrack) {
  ClanModel::Instance().ownClan.id = 7;
  CategoryTrackWindow* window = OpenFromHud();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->page, CategoryTrackWindow::kClanPage);
  const size_t before = Sent(220011);
  ListView2D* clans = window->page1List2.Get();
  // Row 1 is clan 8 in the scripted reply, the id expected as the viewed clan below.
  clans->SelectItem(1);
  clans->Raise(UiEventKind::ItemClicked);
  Exchange();
  auto* profile = WindowManager::Instance().Get<ClanProfileWindow>();
  ASSERT_TRUE(profile != nullptr && profile->IsOpen());
  EXPECT_EQ(Sent(220011) - before, 1u) << "the clan looked up by its id";
  EXPECT_EQ(ClanModel::Instance().viewedClanId, 8);
  // The track is suspended under the profile rather than closed, which is what lets the back
  // button return to it.
  EXPECT_EQ(window->state(), Screen2DHandler::kSuspended);
  profile->backButton->Raise(UiEventKind::Click);
  Frame(0.25f);
  EXPECT_FALSE(profile->IsOpen());
  EXPECT_TRUE(window->IsOpen()) << "back on the track";
}

}  // namespace
}  // namespace game
