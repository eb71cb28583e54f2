// The clan war room and its information pages, opened from the launcher's
// war room tile against the fake game server through the real transport:
// the pages and their wrap-around, the reward labels of the war tier, the
// close rule, the leader's and the member's view, the pop-in and the depth,
// and the enter flow (refused without a tier, else the wait window and the
// search flag two seconds later).
#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/screens/clanwar/ClanWarScreenTest_test.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Transform.h"
#include "game/models/ClanModel.h"
#include "game/models/ClanWarState.h"
#include "game/core/StringTableFixture_test.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/TablePacker.h"
#include "game/json/JsonCodec.h"
#include "game/net/messages/clan_war/ClanWarSearchRequest.h"
#include "game/screens/clanwar/MatchRoomWindow.h"
#include "game/screens/clanwar/MatchTabWindow.h"
#include "game/screens/launcher/BattleModeLauncherWindow.h"
#include "game/screens/loading/ServerWaitWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneController.h"

namespace game {
namespace {


using testing::Json;
using testing::T;

class MatchRoomTest : public testing::ClanWarScreenTest {
 protected:
  void SetUp() override {
    ClanWarScreenTest::SetUp();
    LoadIdTexts(4700);
    // Tier 2 pays 40 for a win, 10 for a loss, 20 for a draw; tier 3 only a win.
    WriteDataTables({TablePacker::Pack("match_pairs", {{"2", "1", "100", "40"},
                                                       {"2", "2", "50", "10"},
                                                       {"2", "3", "75", "20"},
                                                       {"3", "1", "100", "90"}})});
    server_->SetDefaultReply([](const FakeGameServer::Command&) { return FakeGameServer::Element(0); });
    ClanModel::Instance().ownClan.id = 5;
    SceneRefs::sceneController->warPollStamp = kFarStamp;
    SceneRefs::sceneController->clanDetailsStamp = kFarStamp;
    ClanWarState::Instance().tiers = {2, 3};
    BattleModeLauncherWindow::RegisterWindow();
    MatchRoomWindow::RegisterWindow();
    ServerWaitWindow::RegisterWindow();
    net().Clear();
  }
  void TearDown() override {
    ClanWarState::Instance().tiers.clear();
    ClanWarScreenTest::TearDown();
  }
  static void SetTier(int32_t tier) {
    auto timing = std::make_shared<ClanWarTiming>();
    timing->tier = tier;
    ClanWarState::Instance().ApplyTiming(timing);
  }
  // The room as the launcher's search tile opens it, its room reply in.
  MatchRoomWindow* OpenRoom(int32_t rank, int32_t roomValue = 0) {
    // The launcher's tile lock of an earlier opening has run out.
    Advance(1.0f);
    ClanModel::Instance().ownMember.rank = rank;
    ScriptReply(320004, Json(R"({"registered_count":")" + std::to_string(roomValue) + R"(","registration":"1"})"));
    BattleModeLauncherWindow* launcher = OpenWindow<BattleModeLauncherWindow>();
    if (launcher == nullptr) return nullptr;
    Tap(launcher->searchPanelButton);
    Exchange();
    return WindowManager::Instance().Get<MatchRoomWindow>();
  }
  static std::string Page(const MatchRoomWindow& room) { return room.warTabWindow->pageLabel->GetText(); }
  // Enter with room value 1: the room closes, the refusal shows, nothing is sent.
  void EnterRefusedAtRoomValueOne();
};

TEST_F(MatchRoomTest, TheLauncherShowsThePagesOnPageOneWithTheTiersRewards) {
  struct Case {
    int32_t tier;  // -1: no timing record
    bool shown;
    const char* win;
    const char* loss;
    const char* draw;
  };
  const Case cases[] = {{2, true, "40", "10", "20"}, {-1, false, "", "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tier);
    if (c.tier >= 0) SetTier(c.tier);
    const size_t asked = server_->CommandsOf(320004).size();
    MatchRoomWindow* room = OpenRoom(1);
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(room->IsOpen());
    EXPECT_EQ(server_->CommandsOf(320004).size(), asked + 1);
    ASSERT_TRUE(room->warTabObject && room->warTabWindow);
    EXPECT_TRUE(room->warTabObject->activeSelf());
    EXPECT_FALSE(room->launcherHiddenElement->IsVisible());
    const MatchTabWindow& tabs = *room->warTabWindow;
    EXPECT_EQ(Page(*room), T(4539));
    EXPECT_TRUE(tabs.tabs[0]->IsOn());
    EXPECT_FALSE(tabs.tabs[1]->IsOn());
    EXPECT_EQ(tabs.warTier, c.tier);
    EXPECT_EQ(tabs.winRewardLabel->IsVisible(), c.shown);
    EXPECT_EQ(tabs.lossRewardLabel->IsVisible(), c.shown);
    EXPECT_EQ(tabs.drawRewardLabel->IsVisible(), c.shown);
    if (c.shown) {
      EXPECT_EQ(tabs.winRewardLabel->GetText(), c.win);
      EXPECT_EQ(tabs.lossRewardLabel->GetText(), c.loss);
      EXPECT_EQ(tabs.drawRewardLabel->GetText(), c.draw);
    }
    room->Close();
    Frame(0.25f);
    ClanWarState::Instance().Reset();
  }
}

TEST_F(MatchRoomTest, ATierWithOnlyAWinRowLeavesTheOtherLabelsAsTheyWere) {
  SetTier(2);
  MatchRoomWindow* room = OpenRoom(1);
  ASSERT_NE(room, nullptr);
  MatchTabWindow& tabs = *room->warTabWindow;
  tabs.lossRewardLabel->SetVisible(false);
  SetTier(3);
  Tap(room->warTabsButton);
  EXPECT_EQ(tabs.warTier, 3);
  EXPECT_EQ(tabs.winRewardLabel->GetText(), "90");
  EXPECT_EQ(tabs.drawRewardLabel->GetText(), "20");
  EXPECT_TRUE(tabs.drawRewardLabel->IsVisible());
  EXPECT_FALSE(tabs.lossRewardLabel->IsVisible());
}

TEST_F(MatchRoomTest, PreviousNextAndTheTabsStepThroughThePagesWithWrapAround) {
  MatchRoomWindow* room = OpenRoom(1);
  ASSERT_NE(room, nullptr);
  MatchTabWindow& tabs = *room->warTabWindow;
  struct Step {
    const char* what;
    int32_t page;
    int32_t text;
  };
  const Step steps[] = {{"previous", 4, 4540}, {"previous", 3, 4538}, {"next", 4, 4540}, {"next", 1, 4539},
                        {"tab2", 2, 4537},     {"tab2", 2, 4537},     {"next", 3, 4538}, {"tab4", 4, 4540},
                        {"next", 1, 4539}};
  for (const Step& s : steps) {
    const std::string what = s.what;
    if (what == "previous") Tap(tabs.previousButton);
    if (what == "next") Tap(tabs.nextButton);
    if (what == "tab2") Tap(tabs.tabs[1]);
    if (what == "tab4") Tap(tabs.tabs[3]);
    SCOPED_TRACE(what + " to " + std::to_string(s.page));
    EXPECT_EQ(tabs.currentTab, s.page);
    EXPECT_EQ(Page(*room), T(s.text));
    for (int32_t i = 0; i < MatchTabWindow::kPageCount; ++i) EXPECT_EQ(tabs.tabs[static_cast<size_t>(i)]->IsOn(), i + 1 == s.page);
  }
}

TEST_F(MatchRoomTest, ThePagesCloseButtonClosesTheRoomUnlessTheFlagWasClearedOnce) {
  MatchRoomWindow* room = OpenRoom(1);
  ASSERT_NE(room, nullptr);
  MatchTabWindow& tabs = *room->warTabWindow;
  tabs.closesRoomWindow = false;
  Tap(tabs.closeButton);
  EXPECT_TRUE(room->IsOpen());
  EXPECT_FALSE(room->warTabObject->activeSelf());
  EXPECT_TRUE(tabs.closesRoomWindow);
  Tap(room->warTabsButton);
  EXPECT_TRUE(room->warTabObject->activeSelf());
  Tap(tabs.closeButton);
  EXPECT_FALSE(room->IsOpen());
  // The room's disable takes its pages with it.
  Frame(0.25f);
  EXPECT_EQ(WindowManager::Instance().Get<MatchRoomWindow>(), nullptr);
}

TEST_F(MatchRoomTest, LeadersAndOfficersSeeTheDisabledEnterButtonMembersTheirHints) {
  for (int32_t rank : {1, 2, 3}) {
    SCOPED_TRACE(rank);
    MatchRoomWindow* room = OpenRoom(rank);
    ASSERT_NE(room, nullptr);
    const bool manager = rank != 3;
    EXPECT_EQ(room->canManage, manager);
    EXPECT_EQ(room->enterButton->IsVisible(), manager);
    EXPECT_FALSE(room->enterButton->IsEnabled());
    EXPECT_EQ(room->memberElement->IsVisible(), !manager);
    EXPECT_EQ(room->memberHintElement->IsVisible(), !manager);
    EXPECT_FALSE(room->clanButtons[0]->IsVisible());
    EXPECT_FALSE(room->clanButtons[1]->IsVisible());
    room->Close();
    Frame(0.25f);
  }
}

TEST_F(MatchRoomTest, ThePopInShowsOnTheThirdFrameOnceAndTheDepthIsSetOnEveryRefresh) {
  MatchRoomWindow* room = OpenRoom(1);
  ASSERT_NE(room, nullptr);
  // The exchange ran the window's first frames: a fresh refresh starts the count.
  room->frameCounter = 0;
  room->popInDone = false;
  room->transform()->SetLocalPosition({3, 4, 12});
  room->Open();
  EXPECT_EQ(room->transform()->localPosition().z, MatchRoomWindow::kDepth);
  EXPECT_EQ(room->transform()->localPosition().x, 3.0f);
  const float expected[] = {0.0f, 0.0f, 0.0f, 0.7f, 0.7f};
  for (size_t frame = 0; frame < 5; ++frame) {
    SCOPED_TRACE(frame);
    if (frame > 0) Frame(0.25f);
    EXPECT_FLOAT_EQ(room->popInElement->GetLocalScale().x, expected[frame]);
  }
  EXPECT_FLOAT_EQ(room->popInElement->GetLocalScale().z, 1.0f);
  // Once in the window object's life: a later refresh leaves it at zero.
  room->Open();
  Frame(0.25f);
  Frame(0.25f);
  Frame(0.25f);
  EXPECT_FLOAT_EQ(room->popInElement->GetLocalScale().x, 0.0f);
}

// The room as the launcher opened it, its enter button enabled (nothing in
// the client enables it) and tapped.
TEST_F(MatchRoomTest, EnterWithoutATierClosesTheRoomAndRefuses) {
  EnterRefusedAtRoomValueOne();
}

// A threshold of 0 that the room value reaches gives tier 0, which is no
// tier to enter either.
TEST_F(MatchRoomTest, EnterAtTierZeroIsRefusedToo) {
  ClanWarState::Instance().tiers = {0, 2, 3};
  EnterRefusedAtRoomValueOne();
}

void MatchRoomTest::EnterRefusedAtRoomValueOne() {
  MatchRoomWindow* room = OpenRoom(1, 1);
  ASSERT_NE(room, nullptr);
  room->enterButton->Enable();
  Tap(room->enterButton);
  EXPECT_FALSE(room->IsOpen());
  MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->IsOpen());
  EXPECT_EQ(box->titleLabel->GetText(), T(4517));
  EXPECT_EQ(box->messageLabel->GetText(), T(4532));
  ServerWaitWindow* wait = WindowManager::Instance().Get<ServerWaitWindow>();
  EXPECT_TRUE(wait == nullptr || !wait->IsOpen());
  Advance(3.0f);
  EXPECT_FALSE(ClanWarState::Instance().IsSearching());
  EXPECT_TRUE(server_->CommandsOf(320002).empty());
}

TEST_F(MatchRoomTest, EnterWithATierOpensTheWaitSendsTheEntryAndFlagsTheSearchTwoSecondsLater) {
  MatchRoomWindow* room = OpenRoom(1, 2);
  ASSERT_NE(room, nullptr);
  room->enterButton->Enable();
  Tap(room->enterButton);
  EXPECT_FALSE(room->IsOpen());
  ServerWaitWindow* wait = WindowManager::Instance().Get<ServerWaitWindow>();
  ASSERT_NE(wait, nullptr);
  EXPECT_TRUE(wait->IsOpen());
  EXPECT_EQ(wait->state, ServerWaitState::WarSearch);
  // The entry at tier 2 is queued; its reply (and the status it asks for)
  // would set the flag from the server's state, so it stays unsent here.
  ASSERT_FALSE(net().commands().empty());
  const auto entry = Last();
  EXPECT_EQ(entry->command, 320002);
  const auto* search = dynamic_cast<const ClanWarSearchRequest*>(entry.get());
  ASSERT_NE(search, nullptr);
  EXPECT_EQ(search->warSize, 2);
  EXPECT_EQ(search->searchOption, 1);
  EXPECT_EQ(std::count_if(net().commands().begin(), net().commands().end(),
                          [](const auto& c) { return c->command == 320002; }),
            1);
  net().Clear();
  Advance(1.75f);
  EXPECT_FALSE(ClanWarState::Instance().IsSearching());
  Advance(0.5f);
  EXPECT_TRUE(ClanWarState::Instance().IsSearching());
}

}  // namespace
}  // namespace game
