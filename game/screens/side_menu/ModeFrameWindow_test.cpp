// The side menu on its own prefab, its pages on bare prefabs of their own:
// which page each mode shows and how the menu reopens on it, the mode that
// shows nothing, the badge refresh's period, the chat badges and the gift
// timer, and what closing leaves behind.

#include "game/models/PlayerData.h"
#include "game/screens/side_menu/ModeFrameWindow.h"
#include "game/ui/windows/WindowBackdrop.h"

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "game/api/ServerApiCalls.h"
#include "game/api/ServerApiStore.h"
#include "game/net/messages/clan_war/ClanWarEntryStatusRequest.h"
#include "game/core/DurationFormatter.h"
#include "game/core/GameClock.h"
#include "game/models/NoticeModel.h"
#include "game/platform/ClientSettings.h"
#include "game/models/ChatMessage.h"
#include "game/models/ChatModel.h"
#include "game/screens/chat/ChatWindow.h"
#include "game/screens/clan/ClanWindow.h"
#include "game/screens/clanwar/MatchResultWindow.h"
#include "game/screens/settings/GraphicsSettingsWindow.h"
#include "game/screens/battle_list/PlayerRowsWindow.h"
#include "game/screens/inbox/InboxWindow.h"
#include "game/screens/inbox/RewardInboxWindow.h"
#include "game/screens/side_menu/BannerLinkWindow.h"
#include "game/screens/settings/OptionsWindow.h"
#include "game/screens/ranking/RankWindow.h"
#include "game/screens/social/SocialListWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/TabView2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/models/ClanModel.h"
#include "game/api/ServerApi.h"
#include "game/scene/MainSceneController.h"

namespace game {
namespace {

using testing::ApiTest;
using Mode = ModeFrameWindow::Mode;

// The fixture drives the real menu through its own widgets: tabs and the close button are clicked
// by raised events, and the outcome is read back from the frame's page fields, the models and the
// recorded network commands and sounds. The menu's mode and sub-mode are static and the chat and
// notice models are shared singletons, so SetUp puts them to a known state before a frame is
// opened and TearDown does it again. A test opens the frame, taps, then asks which page is active;
// a closed frame needs one more frame before its objects are gone.
class ModeFrameTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    // The kit root the buttons' shared materials come from.
    testing::MakeHighResolutionRoot();
    ModeFrameWindow::currentMode = ModeFrameWindow::Mode::Clan;
    ModeFrameWindow::subMode = ModeFrameWindow::SettingsPage::Options;
    ChatModel::Instance().Reset();
    NoticeModel::Instance().Reset();
    // No notice counts as unseen until a test says so.
    ClientSettings::Instance().SetLastSeenNoticeId(NoticeModel::Instance().GetNoticeId());
    ModeFrameWindow::RegisterWindow();
    // Every window gets its own row number, here 9100 for the clan page up to 9108 for the match
    // window. A test that registers more windows has to stay clear of these, as the menu button
    // test does with 9150 and 9151.
    int32_t row = 9100;
    Register<ClanWindow>(row++);
    Register<ChatWindow>(row++);
    Register<InboxWindow>(row++);
    Register<BannerLinkWindow>(row++);
    Register<GraphicsSettingsWindow>(row++);
    Register<OptionsWindow>(row++);
    Register<SocialListWindow>(row++);
    Register<RankWindow>(row++);
    Register<MatchResultWindow>(row++);
  }
  // The timed gift is player data that the gift test overwrites, so it is emptied here along with
  // the statics and the models. The base class is torn down last, after the state of this fixture.
  void TearDown() override {
    ModeFrameWindow::currentMode = ModeFrameWindow::Mode::Clan;
    ModeFrameWindow::subMode = ModeFrameWindow::SettingsPage::Options;
    ChatModel::Instance().Reset();
    NoticeModel::Instance().Reset();
    PlayerData::GetTimedGift() = {};
    ApiTest::TearDown();
  }

  ModeFrameWindow* OpenFrame() {
    ModeFrameWindow* frame = OpenWindow<ModeFrameWindow>();
    EXPECT_NE(frame, nullptr);
    return frame;
  }
  // The strip's index is the mode's number, so the mode picks the tab directly. Raising the click
  // runs the tab's own handling, which a direct call of ShowMode would skip.
  static void TapTab(ModeFrameWindow* frame, ModeFrameWindow::Mode mode) {
    frame->tabView->tabs.at(static_cast<size_t>(Code(mode)))->Raise(UiEventKind::Click);
  }
  // The page window shown in the frame (active under its content area).
  static Screen2DHandler* ShownPage(ModeFrameWindow* frame) {
    // Null when no page is active. A second active page is recorded as a failure but does not stop
    // the loop, so the last one found is returned then.
    Screen2DHandler* shown = nullptr;
    for (Screen2DHandler* window : Pages(frame)) {
      if (window == nullptr || !window->gameObject()->activeSelf()) continue;
      EXPECT_EQ(shown, nullptr) << "two pages shown";
      EXPECT_EQ(window->transform()->parent(), frame->contentRoot->transform());
      shown = window;
    }
    return shown;
  }
  // A page never created, or already destroyed, comes back as null. The pointers are raw and read
  // afresh on each call, so they are not to be kept over a close.
  static std::array<Screen2DHandler*, 8> Pages(ModeFrameWindow* frame) {
    return {frame->page0Window.Get(), frame->graphicsPageWindow.Get(), frame->optionsPageWindow.Get(),
            frame->page4Window.Get(), frame->page3Window.Get(),        frame->page2Window.Get(),
            frame->page6Window.Get(), frame->page7Window.Get()};
  }
  // Counts hidden pages too: a page that has been left stays created while the frame is open.
  static int32_t CreatedPages(ModeFrameWindow* frame) {
    int32_t n = 0;
    for (Screen2DHandler* window : Pages(frame)) n += window != nullptr;
    return n;
  }
  // The frame's close button; the closed frame is gone a frame later.
  void CloseFrame(ModeFrameWindow* frame) {
    frame->closeButton->Raise(UiEventKind::Click);
    Frame(0.0f);
  }
  // Counts over the whole recorded list, so a test that wants only the commands of one step must
  // clear the list first or compare with an earlier count.
  static int32_t Queued(int32_t command) {
    int32_t n = 0;
    for (const auto& request : net().commands()) n += request->command == command;
    return n;
  }
  // Puts the message straight into the model's list, with no server reply involved. The read mark
  // it is measured against is set by the test.
  static void AddClanMessage(int64_t id, int32_t shownType) {
    auto message = std::make_shared<ChatMessage>();
    message->id = std::to_string(id);
    message->shownType = shownType;
    ChatModel::Instance().GetClanMessages().push_back(message);
  }
};

TEST_F(ModeFrameTest, EachModeShowsItsPageAndTheMenuReopensOnIt) {
  // The blank mode is left out because it has no page. The pages are compared by typeid of the
  // object itself, so the exact class is required and a derived one would not pass.
  const struct {
    Mode mode;
    const std::type_info& page;
  } cases[] = {{Mode::Clan, typeid(ClanWindow)},          {Mode::Chat, typeid(ChatWindow)},
               {Mode::Inbox, typeid(InboxWindow)},        {Mode::Notice, typeid(BannerLinkWindow)},
               {Mode::Settings, typeid(OptionsWindow)}, {Mode::Social, typeid(SocialListWindow)},
               {Mode::Rank, typeid(RankWindow)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(Code(c.mode));
    // The first case opens on the clan page set by SetUp, each later one on the page of the case
    // before, so the tap has a different page to replace in every case but the first.
    ModeFrameWindow* frame = OpenFrame();
    ASSERT_NE(frame, nullptr);
    TapTab(frame, c.mode);
    EXPECT_EQ(ModeFrameWindow::currentMode, c.mode);
    Screen2DHandler* shown = ShownPage(frame);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(typeid(*shown), c.page);
    EXPECT_TRUE(shown->IsOpen());
    EXPECT_EQ(shown->transform()->localPosition(), engine::Vector3(0.0f, 0.0f, 0.0f));
    // The reference turns false once the page is destroyed, which a raw pointer could not tell.
    const engine::Ref<Screen2DHandler> closed(shown);
    CloseFrame(frame);
    EXPECT_FALSE(closed) << "closing closes the page";

    frame = OpenFrame();
    ASSERT_NE(frame, nullptr);
    shown = ShownPage(frame);
    ASSERT_NE(shown, nullptr) << "the remembered page";
    EXPECT_EQ(typeid(*shown), c.page);
    EXPECT_EQ(frame->tabView->GetSelectedIndex(), Code(c.mode));
    EXPECT_EQ(CreatedPages(frame), 1) << "the frame was closed: only the page shown again is made";
    CloseFrame(frame);
  }
}

// The HUD's menu opens the frame on the clan page it remembers, outside a
// clan, and goes on to the chat at once, which hides the clan page while its
// reload of the own clan is out; the clan tab pressed then shows the page
// that reload decides.
TEST_F(ModeFrameTest, AClanPageHiddenWhileItsReloadWasOutShowsItsPageWhenShownAgain) {
  ModeFrameWindow* frame = OpenFrame();
  ASSERT_NE(frame, nullptr);
  // The cast gives null for any other page, so the check below covers both that a page is shown
  // and that it is the clan's.
  const engine::Ref<ClanWindow> clan(dynamic_cast<ClanWindow*>(ShownPage(frame)));
  ASSERT_TRUE(clan);
  ASSERT_TRUE(ClanModel::Instance().waitingForReply) << "the page's reload is out";
  frame->ShowMode2();
  // Inactive but not destroyed: the reference still holds the page, and the tab pressed later must
  // bring back this same object.
  ASSERT_FALSE(clan->gameObject()->activeSelf());
  Advance(0.5f);
  Exchange();
  TapTab(frame, Mode::Clan);
  ASSERT_EQ(ShownPage(frame), clan.Get());
  Advance(0.5f);
  // Ends at once if the reply came in during the hidden time above; otherwise it pumps until the
  // reload is answered. Checking the page earlier could read it before the answer has decided it.
  ASSERT_TRUE(PumpUntil([] { return !ClanModel::Instance().waitingForReply; }));
  Exchange();
  Frame(0.1f);
  ASSERT_TRUE(clan);
  EXPECT_EQ(clan->GetPage(), ClanWindow::kLandingPage);
}

TEST_F(ModeFrameTest, TheBlankModeMakesNothingAndLeavesThePageShownBefore) {
  ModeFrameWindow* frame = OpenFrame();
  ASSERT_NE(frame, nullptr);
  TapTab(frame, Mode::Inbox);
  Screen2DHandler* inbox = ShownPage(frame);
  ASSERT_NE(inbox, nullptr);
  const int32_t made = CreatedPages(frame);  // the clan page the opening showed, and the inbox
  TapTab(frame, Mode::Blank);
  EXPECT_EQ(ModeFrameWindow::currentMode, Mode::Blank);
  EXPECT_EQ(ShownPage(frame), inbox);
  EXPECT_EQ(CreatedPages(frame), made);
  // Back to a page made before: shown again, not made twice.
  TapTab(frame, Mode::Chat);
  TapTab(frame, Mode::Inbox);
  EXPECT_EQ(ShownPage(frame), inbox);
  // Two pages were made before, the clan page and the inbox. The chat adds a third, and the return
  // to the inbox adds none.
  EXPECT_EQ(CreatedPages(frame), made + 1);
}

TEST_F(ModeFrameTest, SubModeOneShowsTheGraphicsPageAndLeavesTheOptionsPageAsTheSettingsTabsChoice) {
  ModeFrameWindow* frame = OpenFrame();
  ASSERT_NE(frame, nullptr);
  frame->OpenSettingsSubPage1();
  Screen2DHandler* shown = ShownPage(frame);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(typeid(*shown), typeid(GraphicsSettingsWindow));
  // The sub-mode is already back to the options page while the graphics page is still on screen,
  // so it tells what the settings tab will show next and not what is shown now.
  EXPECT_EQ(ModeFrameWindow::subMode, ModeFrameWindow::SettingsPage::Options);
  TapTab(frame, Mode::Chat);
  TapTab(frame, Mode::Settings);
  shown = ShownPage(frame);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(typeid(*shown), typeid(OptionsWindow));
}

TEST_F(ModeFrameTest, WhileAMatchWindowIsOpenTheMenuOpensOnTheClanPageWithItsButtonsOff) {
  // The match window has to be open before the menu, since the opening is what looks for it. The
  // mode is then set to the ranking because with the default clan mode the clan page would appear
  // anyway and prove nothing.
  OpenWindow<MatchResultWindow>();
  ModeFrameWindow::currentMode = Mode::Rank;
  ModeFrameWindow* frame = OpenFrame();
  ASSERT_NE(frame, nullptr);
  Screen2DHandler* shown = ShownPage(frame);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(typeid(*shown), typeid(ClanWindow));
  for (const auto* button : {&frame->menuButtonA, &frame->menuButtonB, &frame->menuButtonC, &frame->menuButtonD,
                             &frame->menuButtonE}) {
    EXPECT_FALSE((*button)->IsEnabled());
  }
}

// The menu buttons open what their captions name, over the menu: the
// battle lists, the clan war (its launcher's board state asked for, as the
// HUD's war shortcut asks), the rewards.
TEST_F(ModeFrameTest, TheMenuButtonsOpenTheBattleListsTheClanWarAndTheRewards) {
  Register<PlayerRowsWindow>(9150);
  Register<RewardInboxWindow>(9151);
  ModeFrameWindow* frame = OpenFrame();
  ASSERT_NE(frame, nullptr);
  // Takes any window pointer, null included, since the window manager may have no such window yet.
  const auto opened = [](auto* window) { return window != nullptr && window->IsOpen(); };
  const struct {
    const char* name;
    Button2D* button;
    std::function<bool()> done;
  } cases[] = {
      {"battles", frame->menuButtonA.Get(), [&] { return opened(WindowManager::Instance().Get<PlayerRowsWindow>()); }},
      {"clan war", frame->menuButtonD.Get(),
       [&] {
         // The clan war button is judged by the request it sends, not by a window. Exactly one is
         // expected, so a click that asked twice would fail as well.
         size_t asked = 0;
         for (const auto& request : net().commands()) asked += request->command == ClanWarEntryStatusRequest::kCommand;
         return asked == 1;
       }},
      {"rewards", frame->menuButtonE.Get(), [&] { return opened(WindowManager::Instance().Get<RewardInboxWindow>()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the commands of the opening and of the earlier buttons, so that the count above covers
    // this click alone.
    net().Clear();
    ASSERT_NE(c.button, nullptr);
    c.button->Raise(UiEventKind::Click);
    EXPECT_TRUE(c.done());
    EXPECT_TRUE(frame->IsOpen()) << "the menu stays under what it opened";
  }
}

TEST_F(ModeFrameTest, TheBadgesAreRefreshedOnThe62ndFrame) {
  ModeFrameWindow* frame = OpenFrame();
  ASSERT_NE(frame, nullptr);
  ASSERT_FALSE(frame->noticeBadge->IsVisible());
  // Shown by hand so that the refresh has something to hide; it must stay up for 61 frames and go
  // on the 62nd, together with the notice badge's appearance.
  frame->newMark->SetVisible(true);
  // A notice the player has not seen arrives after the opening.
  NoticeModel::Instance().noticeId = ClientSettings::Instance().GetLastSeenNoticeId() + 1;
  // The counter starts at 0 and the frames read 0, 1, 2 and so on. The 61st reads 60, still below
  // the limit of 61; the 62nd reads 61, refreshes and sets the counter back to 0.
  for (int i = 0; i < 61; ++i) Frame(0.0f);
  EXPECT_FALSE(frame->noticeBadge->IsVisible()) << "61 frames";
  EXPECT_TRUE(frame->newMark->IsVisible());
  Frame(0.0f);
  EXPECT_TRUE(frame->noticeBadge->IsVisible()) << "the 62nd";
  EXPECT_FALSE(frame->newMark->IsVisible());
  EXPECT_EQ(frame->badgeFrameCounter, 0);
}

TEST_F(ModeFrameTest, TheChatBadgesShowTheUnreadCountsAndNoSpecialOneHidesOnlyItsBadge) {
  const struct {
    const char* name;
    std::vector<int32_t> shownTypes;  // the unread clan messages
    bool chatShown;
    std::string chatText;
    bool specialShown;
    std::string specialText;
  } cases[] = {
      {"none: the ordinary badge stays as it was", {}, true, "old", false, "old"},
      {"two ordinary", {0, 0}, true, "2", false, "old"},
      {"one of each special kind", {7, 8, 13, 14, 0}, true, "1", true, "4"},
  };
  ModeFrameWindow* frame = OpenFrame();
  ASSERT_NE(frame, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ChatModel& chat = ChatModel::Instance();
    chat.Reset();
    chat.clanLatestKnown = true;
    chat.clanReadId = 10;
    AddClanMessage(9, 0);  // read already
    // The read mark is 10, so ids from 11 on are unread and the message with id 9 must not be
    // counted.
    int64_t id = 11;
    for (int32_t type : c.shownTypes) AddClanMessage(id++, type);
    // Both badges start visible with a text no count could give, so a badge left alone can be told
    // from one that was rewritten.
    for (Label2D* badge : {frame->chatBadge.Get(), frame->specialChatBadge.Get()}) {
      badge->SetVisible(true);
      badge->SetText("old");
    }
    frame->RefreshChatBadges();
    EXPECT_EQ(frame->chatBadge->IsVisible(), c.chatShown);
    EXPECT_EQ(frame->chatBadge->GetText(), c.chatText);
    EXPECT_EQ(frame->specialChatBadge->IsVisible(), c.specialShown);
    EXPECT_EQ(frame->specialChatBadge->GetText(), c.specialText);
  }
  // While the tutorial holds them, nothing changes.
  MainSceneController::chatBadgesHeld = true;
  // With the model emptied, a refresh that was not held would hide this badge, as the first case
  // above shows.
  frame->specialChatBadge->SetVisible(true);
  ChatModel::Instance().Reset();
  frame->RefreshChatBadges();
  EXPECT_TRUE(frame->specialChatBadge->IsVisible());
  // The flag is static and outlives the frame, so it is put back before the next test.
  MainSceneController::chatBadgesHeld = false;
}

TEST_F(ModeFrameTest, TheGiftTimerCountsToTheChainsRestartAfterTheFifthGift) {
  // Read once, so that all cases are laid out from the same moment. The half seconds in the table
  // leave room for the clock to move on: 3600500 ms gives 3600 whole seconds, and still does when
  // up to 500 ms have passed by the refresh.
  const int64_t now = GameClock::NowMilliseconds();
  const struct {
    const char* name;
    int32_t claimed;
    int64_t restartMs;
    bool ready;
    std::string clock;
  } cases[] = {
      {"none claimed: ready", 0, 0, true, ""},
      {"five claimed, the restart an hour away", 5, now + 3600500, false, "01:00:00"},
      // Truncated toward zero, and handed to the clock text as it is.
      {"five claimed, the restart past: below zero", 5, now - 90500, false, DurationFormatter::FormatClock(-90)},
  };
  ModeFrameWindow* frame = OpenFrame();
  ASSERT_NE(frame, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerData::GetTimedGift().claimedCount = c.claimed;
    PlayerData::GetTimedGift().endTime = c.restartMs;
    frame->RefreshGiftTimer();
    EXPECT_EQ(frame->giftReadyMark->IsVisible(), c.ready);
    EXPECT_EQ(frame->giftTimerLabel->IsVisible(), !c.ready);
    // The text matters only while the label is shown, so it is not compared in the ready case.
    if (!c.ready) {
      EXPECT_EQ(frame->giftTimerLabel->GetText(), c.clock);
    }
  }
}

TEST_F(ModeFrameTest, AClaimsReplyPlaysTheClaimSoundsOnlyWhileTheMenuIsOpen) {
  const struct {
    const char* name;
    int32_t command;
    JsonObject reply;
    void (*claim)();
  } cases[] = {
      {"timed reward", 290002, JsonObject{{"premium", "70"}, {"capped_points", "8"}}, &ServerApi::ClaimTimedReward},
      {"store bonus", 290008, JsonObject{{"premium", "60"}}, &ServerApi::ClaimStoreBonus},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptReply(c.command, JsonData(c.reply));
    // The closed pass must come first, because the frame opened in the second pass stays open
    // until the end of the case.
    for (bool open : {false, true}) {
      if (open) {
        ASSERT_NE(OpenFrame(), nullptr);
        // The clan page's reload of the own clan, and what its answer asks for next.
        Advance(0.5f);
        // The opening's own traffic is finished before the claim, so that the exchange below is
        // about the claim's reply.
        ASSERT_TRUE(PumpUntil([] { return !ClanModel::Instance().waitingForReply; }));
        Exchange();
      }
      // The sound list keeps growing over the test. Only what is added after this point is
      // compared, which leaves out the sounds of the opening and of earlier cases.
      const size_t before = Sounds().size();
      c.claim();
      Exchange();
      const std::vector<int32_t> played(Sounds().begin() + static_cast<std::ptrdiff_t>(before), Sounds().end());
      // The comparison is of whole lists, so the order counts too: first 107, then 88, and nothing
      // else.
      const std::vector<int32_t> expected =
          open ? std::vector<int32_t>{ModeFrameWindow::kClaimSoundA, ModeFrameWindow::kClaimSoundB}
               : std::vector<int32_t>{};
      EXPECT_EQ(played, expected);
    }
    // Closes the frame of the open pass, so the next case again starts with the menu closed.
    WindowManager::Instance().Get<ModeFrameWindow>()->Close();
    Frame(0.0f);
  }
}

TEST_F(ModeFrameTest, ClosingInAClanSendsTheMembersDataAndTheMatchWindowClosesOnlyTheMenuItOpened) {
  // Set before the opening, so the menu opens and closes as that of a player in a clan.
  ClanModel::Instance().ownClan.id = 12;
  ModeFrameWindow* frame = OpenFrame();
  ASSERT_NE(frame, nullptr);
  // A reference of the test's own, because the frame's field is emptied by the close and could not
  // show whether the page itself was destroyed.
  engine::Ref<Screen2DHandler> page = frame->page0Window;
  ASSERT_TRUE(page);
  EXPECT_EQ(Queued(220029), 0);
  MatchResultWindow* match = OpenWindow<MatchResultWindow>();
  ASSERT_NE(match, nullptr);
  match->CloseLinkedWindow();
  EXPECT_TRUE(frame->IsOpen()) << "the match window did not open it";
  // Set by hand to stand for a menu opened from the match window. The same call that did nothing
  // above now closes the frame and clears the flag.
  match->linkedWindowOpen = true;
  match->CloseLinkedWindow();
  EXPECT_FALSE(match->linkedWindowOpen);
  // The command is already queued when the close returns, before another frame has run. The count
  // was 0 after the opening, so the one found here comes from the closing.
  EXPECT_EQ(Queued(220029), 1);
  Frame(0.0f);
  EXPECT_FALSE(page) << "the page closed with the frame";
  EXPECT_EQ(WindowManager::Instance().Get<ModeFrameWindow>(), nullptr);
}

// The open menu takes the whole screen: nothing of what lies under it shows
// beside its frame.
TEST_F(ModeFrameTest, TheOpenMenuCoversTheScreenBesideItsFrame) {
  ModeFrameWindow* frame = OpenFrame();
  ASSERT_NE(frame, nullptr);
  // Looked up by name under the frame's own transform: the cover belongs to the menu and is no
  // separate window.
  const engine::Transform* cover = frame->transform()->Find(WindowBackdrop::kCoverName);
  ASSERT_NE(cover, nullptr);
  EXPECT_TRUE(cover->gameObject()->activeSelf());
  frame->Close();
  // Checked before another frame runs, while the closed frame's objects still exist and the
  // pointer can be used. It is the cover's own active flag that must be off, not just its
  // parent's.
  EXPECT_FALSE(cover->gameObject()->activeSelf()) << "the cover goes with the menu";
}

}  // namespace
}  // namespace game
