// The clan window opened the way the player opens it (a tap on the clan
// building, then the action bar's clan button), against the fake game
// server through the real transport: what the first opening asks for, the
// landing page and its join cooldown, the tab sets in and out of a clan, the
// shared failure boxes of the clan requests, the steppers' hold-to-repeat
// and the close.

#include "game/screens/clan/ClanWindowFixture_test.h"

#include "game/screens/battlehub/BattleHubWindow.h"
#include "game/screens/wave_defence/LadderWindow.h"

#include "game/flow/TutorialManager.h"
#include "engine/media/Material.h"
#include "engine/media/MeshRenderer.h"
#include "game/ui/kit/TextContrast.h"
#include "game/ui/windows/WindowBackdrop.h"
#include "game/ui/kit/ListItem2D.h"

namespace game {
namespace {

using namespace game::testing;

// Drives the clan window as a player would and checks both what it shows and how many requests of
// each kind reached the scripted server. A test opens the window, lets the replies come in with
// Settle or Exchange, then reads widgets and the Sent counts. Several tests skip the server and
// write straight into the shared ClanModel; such changes show once a page is entered again, a fill
// or refresh is called, or a frame runs. Expected strings such as t50 stand for text id 50, so the
// wording itself is not under test.
TEST_F(ClanWindowTest, AFirstOpeningOutsideAClanAsksForTheCooldownAndTheClanThenShowsTheLanding) {
  ClanWindow* w = OpenThroughBar();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->GetPage(), 0) << "the page waits for the own clan's reply";
  // While the cooldown is asked for, the join and create controls are greyed.
  EXPECT_FALSE(Enabled(w->tabSlots[1]));
  EXPECT_FALSE(Enabled(w->tabSlots[2]));
  EXPECT_FALSE(Enabled(w->landingButton));

  Settle();
  EXPECT_EQ(Sent(kCooldownCommand), 1u);
  EXPECT_EQ(Sent(kOwnClanCommand), 1u);
  EXPECT_EQ(Sent(kSquadsCommand), 0u) << "the clan page is only asked for in a clan";
  EXPECT_EQ(Sent(kWarRoomCommand), 0u);
  EXPECT_EQ(Sent(kApplicationsCommand), 0u);
  EXPECT_EQ(Sent(kInvitationsCommand), 1u) << "the reload's success outside a clan";
  EXPECT_EQ(w->GetPage(), ClanWindow::kLandingPage);
  EXPECT_TRUE(Visible(w->pages[0]));
  std::vector<std::string> lines;
  for (auto& line : w->landingLines) lines.push_back(TextOf(line));
  EXPECT_EQ(lines, (std::vector<std::string>{"t50", "t51", "t52", "t53", "t54"}));
  EXPECT_EQ(w->landingButton->GetText(), "t55");
  EXPECT_EQ(w->tabSlots[1]->GetText(), "t56");
  EXPECT_EQ(TextOf(w->joinCooldownLabel), "t51");
  EXPECT_TRUE(Enabled(w->tabSlots[1]) && Enabled(w->tabSlots[2]) && Enabled(w->landingButton));
  EXPECT_TRUE(w->IsTabSelected(1));
  // Outside a clan set B stands behind the slots.
  EXPECT_EQ(w->tabSlots[0].Get(), w->tabSetB[0].Get());
  EXPECT_FALSE(Visible(w->tabSetA[0]));
}

TEST_F(ClanWindowTest, ARunningJoinCooldownKeepsJoiningGreyedAndShowsText51WhenItEnds) {
  // One second over two hours: 7201 / 3600 is just above 2, so rounding up gives 3 where rounding
  // to the nearest hour would give 2.
  ClanWindow::joinCooldownSeconds = 7201;
  ScriptReply(kCooldownCommand, JsonCodec::Deserialize(R"({"clan_value":"2"})"));
  ClanWindow* w = OpenThroughBar();
  ASSERT_NE(w, nullptr);
  Settle();
  ASSERT_GT(ClanModel::Instance().joinCooldownSeconds, 0.0f) << "the reply's cooldown";
  EXPECT_EQ(TextOf(w->joinCooldownLabel), "Wait 3 h") << "7201 s rounds up to 3 hours";
  EXPECT_TRUE(Visible(w->joinCooldownTime));
  EXPECT_FALSE(Enabled(w->tabSlots[1]));
  EXPECT_FALSE(Enabled(w->landingButton));
  // Two seconds end the wait, although the label spoke of hours. It is the reply's value of 2 that
  // runs down; 7201 less two seconds would still leave a wait to show.
  Advance(2.0f);
  EXPECT_EQ(TextOf(w->joinCooldownLabel), "t51");
  EXPECT_FALSE(Visible(w->joinCooldownTime));
  EXPECT_TRUE(Enabled(w->tabSlots[1]) && Enabled(w->tabSlots[2]) && Enabled(w->landingButton));
}

struct TabSetCase {
  int32_t rank;
  bool giftSwitch;
  // Expected visibility of slot 1 once the player is in a clan; the cases give true for ranks 1
  // and 2 and false for rank 3.
  bool requestsTab;
  bool giftTabsShownBefore;  // the window was up with the gift tabs before the switch went off
};
using ClanTabSetTest = ClanCaseTest<ClanWindowTest, TabSetCase>;

TEST_P(ClanTabSetTest, InAClanTheTabSetFollowsTheGiftSwitchAndTheRankShowsTheRequestsTab) {
  const TabSetCase& c = GetParam();
  SCOPED_TRACE(::testing::Message() << "rank " << c.rank << " gifts " << c.giftSwitch);
  // Runs a whole opening with the switch on first, so that slot 3 already holds its set A button
  // when the switch goes off.
  if (c.giftTabsShownBefore) {
    ClientSettings::Instance().SetClanThankYou(true);
    ScriptOwnClan(c.rank);
    ClanWindow* before = Reopen();
    ASSERT_NE(before, nullptr);
    Settle();
    before->Close();
  }
  // Set before Reopen, because the opening below must already see the new value when it lays out
  // the tabs.
  ClientSettings::Instance().SetClanThankYou(c.giftSwitch);
  ScriptOwnClan(c.rank);
  ClanWindow* w = Reopen();
  ASSERT_NE(w, nullptr);
  Settle();
  EXPECT_EQ(w->GetPage(), ClanWindow::kClanPage);
  // Counted after the opening has settled, so the one extra war room request expected below can
  // come from Refresh alone.
  const size_t warRooms = Sent(kWarRoomCommand);
  w->Refresh();  // a redraw within ten seconds: no reload
  Settle();
  EXPECT_EQ(w->GetPage(), ClanWindow::kClanPage);
  EXPECT_TRUE(Visible(w->pages[ClanWindow::kClanPage - 1]));
  EXPECT_EQ(Sent(kWarRoomCommand), warRooms + 1);
  EXPECT_EQ(Visible(w->tabSlots[1]), c.requestsTab);
  EXPECT_FALSE(Visible(w->tabSlots[2])) << "invitations are for players without a clan";
  if (c.giftSwitch) {
    EXPECT_EQ(w->tabSlots[3].Get(), w->tabSetA[3].Get());
    EXPECT_TRUE(Visible(w->tabSlots[3]));
    EXPECT_EQ(w->tabSlots[3]->GetText(), "t2423");
  } else {
    // With the switch off, slot 0 moves to set B while slot 3 does not, so the two slots point
    // into different sets.
    EXPECT_EQ(w->tabSlots[0].Get(), w->tabSetB[0].Get());
    EXPECT_EQ(w->tabSlots[3].Get(), w->tabSetA[3].Get()) << "slot 4 keeps its set-A button";
  }
  w->Close();
}

// The last case is the one with the switch off, and it has had the gift tabs up before; it alone
// reaches the else branch above.
INSTANTIATE_TEST_SUITE_P(RanksAndGifts, ClanTabSetTest,
                         ::testing::Values(TabSetCase{1, true, true, false}, TabSetCase{2, true, true, false},
                                           TabSetCase{3, true, false, false}, TabSetCase{3, false, false, true}));

// The rank and the join requests it asks for.
struct RankAsksCase {
  int32_t rank;
  // How many join request queries the opening adds: 1 for a rank that handles them, 0 otherwise.
  // ClanReloadTest uses the same pair.
  size_t applications;
};
using ClanSecondOpeningTest = ClanCaseTest<ClanWindowTest, RankAsksCase>;

TEST_P(ClanSecondOpeningTest, ASecondOpeningWithinTenSecondsAsksOnlyWhatTheRankNeeds) {
  const RankAsksCase& c = GetParam();
  SCOPED_TRACE(c.rank);
  ScriptOwnClan(c.rank);
  ClanWindow* w = Reopen();
  ASSERT_NE(w, nullptr);
  Settle();
  w->Close();
  // Counts are taken after the first opening has closed, so what follows measures the second
  // opening by itself.
  const size_t own = Sent(kOwnClanCommand), applications = Sent(kApplicationsCommand),
               details = Sent(kDetailsCommand);
  // Cleared so that the details request expected below does not depend on an earlier one still
  // being marked as out.
  ClanModel::Instance().detailsRequested = false;
  // The closed window is opened again and not built anew: w is still the window whose page is read
  // below.
  Tap(SlotButton(MainMenuPanel::kActionClanWindow));
  Settle();
  EXPECT_EQ(Sent(kOwnClanCommand), own);
  EXPECT_EQ(Sent(kApplicationsCommand), applications + c.applications);
  EXPECT_EQ(Sent(kDetailsCommand), details + 1);
  EXPECT_EQ(w->GetPage(), ClanWindow::kClanPage);
  w->Close();
}

// Ranks 2 and 3 stand on either side of the border: an officer's opening asks for the join
// requests, a plain member's does not.
INSTANTIATE_TEST_SUITE_P(Ranks, ClanSecondOpeningTest, ::testing::Values(RankAsksCase{2, 1}, RankAsksCase{3, 0}));

TEST_F(ClanWindowTest, TabsMoveBetweenPagesAndTwoLeadsToTheListOrTheRequests) {
  ClanWindow* w = OpenThroughBar();
  ASSERT_NE(w, nullptr);
  Settle();
  // Slot 1 has two targets. From the landing page it leads to the search page; from the own clan
  // page, further down, to the join requests.
  Tap(w->tabSlots[1].Get());
  EXPECT_EQ(w->GetPage(), ClanWindow::kSearchPage) << "from the landing page";
  // IsTabSelected counts from 1 while tabSlots counts from 0, so slot 1 is tab 2.
  EXPECT_TRUE(w->IsTabSelected(2));
  Tap(w->tabSlots[2].Get());
  EXPECT_EQ(w->GetPage(), ClanWindow::kInvitationsPage);
  Tap(w->tabSlots[0].Get());
  EXPECT_EQ(w->GetPage(), ClanWindow::kLandingPage);
  // Zero matches no tab, so this clears the selection; the loop checks tabs 1 to 5.
  w->SelectTabButton(0);
  for (int32_t k = 1; k <= 5; ++k) EXPECT_FALSE(w->IsTabSelected(k)) << k;

  ScriptOwnClan(2);
  // Loads the own clan while the window stays open, so that slot 1 can be tried again as a member
  // of rank 2.
  ClanWindow::RequestOwnClanData();
  Settle();
  w->SetPage(ClanWindow::kClanPage);
  Tap(w->tabSlots[1].Get());
  EXPECT_EQ(w->GetPage(), ClanWindow::kJoinRequestsPage) << "from the own clan page";
}

// A page entered again starts without the panel left open on it, and the
// join requests page leaves out the header's third war element.
TEST_F(ClanWindowTest, APageEntryClosesItsPanelAndTheRequestsPageDropsTheWarElement) {
  ClanWindow* w = OpenThroughBar();
  ASSERT_NE(w, nullptr);
  Settle();
  Tap(w->tabSlots[1].Get());
  ASSERT_EQ(w->GetPage(), ClanWindow::kSearchPage);
  // Opened by hand, without choosing a clan, since only its closing matters here.
  w->SetJoinPanel(true);
  ASSERT_TRUE(Visible(w->joinPanel));
  // Away to the landing page and back: the search page has to be entered again, because it is the
  // entry that closes the panel.
  Tap(w->tabSlots[0].Get());
  Tap(w->tabSlots[1].Get());
  ASSERT_EQ(w->GetPage(), ClanWindow::kSearchPage);
  EXPECT_FALSE(Visible(w->joinPanel));
  // The flag has to fall together with the panel, otherwise the window would still count a detail
  // as open.
  EXPECT_FALSE(w->detailOpen);

  ScriptOwnClan(2);
  ClanWindow::RequestOwnClanData();
  Settle();
  w->SetPage(ClanWindow::kClanPage);
  // Checked before the tab change, so the later false shows that the requests page hid the element
  // and not that it was never there.
  EXPECT_TRUE(Visible(w->warThirdElement)) << "the clan page's header shows it";
  Tap(w->tabSlots[1].Get());
  ASSERT_EQ(w->GetPage(), ClanWindow::kJoinRequestsPage);
  EXPECT_FALSE(Visible(w->warThirdElement));
}

TEST_F(ClanWindowTest, TheOwnClanDataGoesOutWithTheWarRoomOnlyInAClan) {
  // Called on the class with no window open. With no clan id set, the own clan and the join
  // requests are still asked for, and the war room is left out.
  ClanWindow::RequestOwnClanData();
  Exchange();
  EXPECT_EQ(Sent(kOwnClanCommand), 1u);
  EXPECT_EQ(Sent(kApplicationsCommand), 1u);
  EXPECT_EQ(Sent(kWarRoomCommand), 0u);
  ClanModel::Instance().SetClanId(7);
  // The same call with a clan id set; the war room count goes from 0 to 1.
  ClanWindow::RequestOwnClanData();
  Exchange();
  EXPECT_EQ(Sent(kWarRoomCommand), 1u);
}

// The reply's code reaches the window through the clan request in flight,
// which the window's per-frame step settles.
TEST_F(ClanWindowTest, AFailedClanRequestShowsTheBoxItsCodeCallsFor) {
  ClanWindow* w = OpenThroughBar();
  ASSERT_NE(w, nullptr);
  Settle();
  // For each code, whether a box opens, and whether its button then sends a further request. Two
  // codes stay silent, two open a plain box and two open a box with a follow-up.
  const struct {
    int64_t code;
    bool box;
    bool followUp;
  } cases[] = {{1008006, false, false}, {1008020, false, false}, {1008005, true, true}, {1008007, true, false},
               {1008140, true, true}, {1008142, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // Closes the previous case's box and lets a frame pass, so a box found below belongs to the
    // present code.
    PopupManager::Instance().CloseMessageBox();
    Frame(0.25f);
    ClanModel& clan = ClanModel::Instance();
    bool succeeded = false;
    clan.BeginRequest([&] { succeeded = true; }, [w](int64_t code) { w->OnClanRequestFailed(code); });
    // The code is handed to the request here, but the callbacks run in the frame that follows;
    // checking for the box before that frame would be too early.
    clan.CompleteRequest(c.code);
    Frame(0.25f);
    EXPECT_FALSE(succeeded);
    MessageBoxPopup* box = Box();
    ASSERT_EQ(box != nullptr, c.box);
    // For the silent codes the case ends here, as there is no button to tap.
    if (box == nullptr) continue;
    EXPECT_EQ(box->message().value_or(""), "t2055");
    // Counted just before the tap, so requests from the opening or from earlier cases do not enter
    // the comparison.
    const size_t before = Sent(kInvitationsCommand);
    Tap(box->singleButton.Get());
    Exchange();
    EXPECT_EQ(Sent(kInvitationsCommand), before + (c.followUp ? 1u : 0u)) << "the follow-up reloads the landing page's data";
  }
}

TEST_F(ClanWindowTest, WarRefusalsShowTheirKindsTextAndNothingForOtherKinds) {
  // Kinds 1 to 4 use text 4656 + kind, so kind 3 gives t4659. Kinds 0 and 5 lie just outside the
  // range on either side and must give no notice.
  const std::vector<std::pair<int32_t, std::string>> cases = {
      {1, "t4657"}, {2, "t4658"}, {3, "t4659"}, {4, "t4660"}, {0, ""}, {5, ""}};
  for (const auto& [kind, text] : cases) {
    SCOPED_TRACE(kind);
    ClanWindow::ShowWarRefusal(kind);
    EXPECT_EQ(TakeNotice(), text);
  }
}

TEST_F(ClanWindowTest, HeldSteppersStepEveryTwelfthFrameWithinTheirLimits) {
  ClanWindow* w = OpenThroughBar();
  ASSERT_NE(w, nullptr);
  Settle();
  w->SetPage(ClanWindow::kCreatePage);
  // Of the stepper buttons used here, 0 raises the level, 2 raises the score and 3 lowers it.
  Button2D* levelUp = w->stepperButtons[0].Get();
  Button2D* scoreDown = w->stepperButtons[3].Get();
  ASSERT_NE(levelUp, nullptr);

  // A click steps once.
  Tap(levelUp);
  // One tap leads to 2, so the draft starts at 1.
  EXPECT_EQ(w->minLevelDraft, 2);
  EXPECT_EQ(TextOf(w->minLevelLabel), "2");

  // Held past 0.5 s: one step per 12 frames, none beyond 150.
  w->minLevelDraft = 148;
  // From 148 the limit is two steps away, near enough for the hold below to run into it.
  levelUp->OnTouchBegan(0.0f, 0.0f);
  // The kit root reports a finger that stays each frame.
  auto hold = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      levelUp->OnTouchStationary();
      Frame(0.25f);
    }
  };
  // Holds frame by frame until the press turns into a repeat. At a quarter second a frame, half a
  // second passes within a few frames; 12 is the cap that keeps a press which never repeats from
  // looping on.
  for (int i = 0; i < 12 && !w->stepperRepeat[0]; ++i) hold(1);
  ASSERT_TRUE(w->stepperRepeat[0]) << "a long press";
  // Read after the repeat has begun, so a step made while it was starting up is not counted.
  const int32_t before = w->minLevelDraft;
  hold(12);
  EXPECT_EQ(w->minLevelDraft, before + 1);
  // 36 frames are worth three steps, which from 149 would reach 152; the draft has to stop at 150.
  hold(36);
  EXPECT_EQ(w->minLevelDraft, 150);
  levelUp->OnTouchCancel();
  EXPECT_FALSE(w->stepperRepeat[0]);

  // The score steps by 100 and stays at 0 going down.
  Tap(w->stepperButtons[2].Get());
  EXPECT_EQ(w->minScoreDraft, 100);
  Tap(scoreDown);
  // The first tap goes from 100 to 0, and this second one would go to -100 without the lower
  // limit.
  Tap(scoreDown);
  EXPECT_EQ(w->minScoreDraft, 0);
  // A step that overshoots is cut to the limit and not refused: 9950 + 100 = 10050 becomes 10000.
  w->minScoreDraft = 9950;
  Tap(w->stepperButtons[2].Get());
  EXPECT_EQ(w->minScoreDraft, 10000);
}

TEST_F(ClanWindowTest, TheDonationPageShowsItsIntervalInHoursAndNoneWithoutOne) {
  ClanWindow* w = OpenThroughBar();
  ASSERT_NE(w, nullptr);
  Settle();
  // The registry hands its constants out as const, so the cast lets the test write the interval
  // into the shared table that the window reads.
  auto* constants = const_cast<GameConstants*>(GameDataRegistry::Instance().GetGameConstants());
  ASSERT_NE(constants, nullptr);
  // Seconds divided by 3600: 1800 gives 0.5, and 7200 gives 2 with no decimals. Zero means no
  // interval, and the line is hidden.
  const std::vector<std::pair<int32_t, std::string>> cases = {
      {1800, "Every 0.5 h"}, {7200, "Every 2 h"}, {0, ""}};
  for (const auto& [seconds, text] : cases) {
    SCOPED_TRACE(seconds);
    constants->ClanActionIntervalSeconds = seconds;
    // Leaves the donation page first, so that the next line is a real entry which draws the label
    // from the changed constant.
    w->SetPage(ClanWindow::kLandingPage);
    w->SetPage(ClanWindow::kDonationPage);
    EXPECT_EQ(Visible(w->intervalLabel), !text.empty()) << "no period, no line";
    if (!text.empty()) {
      EXPECT_EQ(TextOf(w->intervalLabel), text);
    }
    EXPECT_FALSE(w->frameElementShown) << "the donation page hides the header";
    EXPECT_FALSE(Visible(w->tabSlots[0]));
  }
}

TEST_F(ClanWindowTest, TheCloseButtonEndsADonationSessionOnceAndClosesTheWindow) {
  ClanWindow* w = OpenThroughBar();
  ASSERT_NE(w, nullptr);
  Settle();
  // Stands for a donation made in this session; it is what makes the close send the page-seen
  // command.
  w->donationMade = true;
  Tap(w->closeButton.Get());
  EXPECT_FALSE(w->IsOpen());
  Exchange();
  EXPECT_EQ(Sent(kPageSeenCommand), 1u);
  Tap(SlotButton(MainMenuPanel::kActionClanWindow));
  ASSERT_TRUE(w->IsOpen());
  EXPECT_FALSE(w->donationMade) << "every opening clears it";
  // This close follows an opening without a donation, so the count checked below has to stay at 1.
  Tap(w->closeButton.Get());
  Exchange();
  EXPECT_EQ(Sent(kPageSeenCommand), 1u);
}

// The clan window's close closes the battle hub (the feature list's pages)
// and the ladder's window standing behind it.
TEST_F(ClanWindowTest, TheCloseClosesTheBattleHubAndTheLadderBehindIt) {
  // Both kinds of window are registered first, because GetOrCreate is asked for them further down.
  BattleHubWindow::RegisterWindow();
  LadderWindow::RegisterWindow();
  ClanWindow* w = OpenThroughBar();
  ASSERT_NE(w, nullptr);
  Settle();
  BattleHubWindow* hub = WindowManager::Instance().GetOrCreate<BattleHubWindow>();
  LadderWindow* ladder = WindowManager::Instance().GetOrCreate<LadderWindow>();
  ASSERT_NE(hub, nullptr);
  ASSERT_NE(ladder, nullptr);
  // The qualified call goes straight to the base class's Open and passes by whatever
  // LadderWindow's own Open would do.
  ladder->Screen2DHandler::Open();  // its frame alone: no ladder requests
  hub->Open();
  ASSERT_TRUE(hub->IsOpen());
  ASSERT_TRUE(ladder->IsOpen());
  Tap(w->closeButton.Get());
  EXPECT_FALSE(w->IsOpen());
  const engine::Ref<BattleHubWindow> held(hub);
  const engine::Ref<LadderWindow> heldLadder(ladder);
  // Two outcomes pass: the window is gone, which leaves the reference empty, or it still exists
  // but is closed.
  EXPECT_TRUE(!held || !held->IsOpen());
  EXPECT_TRUE(!heldLadder || !heldLadder->IsOpen());
}

// A row's part as the member list shows it.
template <class T = Label2D>
T* RowPart(ListView2D& list, int32_t row, size_t part) {
  // The cast gives null for a missing row as well as for an item of another type, and the part
  // index is checked against the row before use. The component is then looked up on the part's
  // object, so one part can be read as a label, an element or a button depending on T.
  auto* cell = dynamic_cast<ListItem2D*>(list.GetItem(row));
  if (cell == nullptr || part >= cell->parts.size() || !cell->parts[part]) return nullptr;
  return cell->parts[part]->GetComponent<T>();
}

TEST_F(ClanWindowTest, MemberRowsShowMedalsPlacesChangesAndWhoIsOnline) {
  ClanWindow* w = OpenThroughBar();
  ASSERT_NE(w, nullptr);
  Settle();
  ClanModel& clan = ClanModel::Instance();
  // Membership is written into the model by hand, so the rows come from these values and not from
  // a reply.
  clan.SetClanId(7);
  clan.inClan = true;
  clan.ownMember.userId = Own();
  clan.ownMember.rank = 3;
  // Position changes -2, 0, 5, 1; the third member has a colour run in its name.
  const std::vector<std::pair<std::string, int32_t>> members = {{"u9", -2}, {Own(), 0}, {"u8", 5}, {"u7", 1}};
  // The rows checked below follow the order of insertion, from u9 on row 0 to u7 on row 3; sorting
  // by id would turn these two round.
  for (const auto& [id, change] : members) {
    ClanMember m;
    m.userId = id;
    // Gives u8 a name that begins with a colour code and u7 an empty one; the others are called n
    // plus their id.
    m.nickname = id == "u8" ? "#ff0000Red" : id == "u7" ? "" : "n" + id;
    m.extraValue = change;
    clan.ownClan.members.insert_or_assign(id, m);
  }
  // The page is left and entered again so that the member list is filled from the members just
  // added.
  w->SetPage(ClanWindow::kLandingPage);
  w->SetPage(ClanWindow::kClanPage);
  ListView2D& list = *w->memberList;
  ASSERT_EQ(list.GetItemCount(), 4);
  EXPECT_FALSE(w->statusRequested) << "the next step asks who is online";

  // What each row must show and hide. The first three rows carry a medal in place of a number, and
  // the arrow follows the sign of the change.
  const struct {
    int32_t row;
    std::vector<size_t> shown;
    std::vector<size_t> hidden;
    std::string change;
  } rows[] = {
      {0, {ClanWindow::kMemberMedal1, ClanWindow::kMemberDownArrow, ClanWindow::kMemberDownNumber},
       {ClanWindow::kMemberPlace, ClanWindow::kMemberPlainBackground, ClanWindow::kMemberUpArrow,
        ClanWindow::kMemberUnchanged},
       "-2"},
      {1, {ClanWindow::kMemberMedal2, ClanWindow::kMemberUnchanged},
       {ClanWindow::kMemberPlace, ClanWindow::kMemberDownArrow, ClanWindow::kMemberUpArrow}, ""},
      {2, {ClanWindow::kMemberMedal3, ClanWindow::kMemberUpArrow, ClanWindow::kMemberUpNumber},
       {ClanWindow::kMemberPlace, ClanWindow::kMemberMedal1, ClanWindow::kMemberUnchanged}, "+5"},
      {3, {ClanWindow::kMemberPlainBackground, ClanWindow::kMemberPlace},
       {ClanWindow::kMemberMedal1, ClanWindow::kMemberMedal2, ClanWindow::kMemberMedal3}, "+1"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.row);
    for (size_t part : r.shown) EXPECT_TRUE(RowPart<Element2D>(list, r.row, part)->IsVisible()) << part;
    for (size_t part : r.hidden) EXPECT_FALSE(RowPart<Element2D>(list, r.row, part)->IsVisible()) << part;
    // The change text carries its sign, +5 or -2, and is empty for a member who has not moved.
    EXPECT_EQ(RowPart(list, r.row, ClanWindow::kMemberChange)->GetText(), r.change);
  }
  // The number beside an arrow has no sign, since the arrow already tells the direction: a change
  // of -2 reads 2.
  EXPECT_EQ(RowPart(list, 0, ClanWindow::kMemberDownNumber)->GetText(), "2");
  EXPECT_EQ(RowPart(list, 2, ClanWindow::kMemberUpNumber)->GetText(), "5");
  // Places count from 1, so row 3 is place 4, the first without a medal.
  EXPECT_EQ(RowPart(list, 3, ClanWindow::kMemberPlace)->GetText(), "4");
  EXPECT_EQ(RowPart(list, 3, ClanWindow::kMemberName)->GetText(), std::string(ClanWindow::kEmptyName));
  EXPECT_EQ(RowPart(list, 2, ClanWindow::kMemberName)->GetText().find("#ff0000"), std::string::npos)
      << "a player's name starts no colour run";
  EXPECT_EQ(RowPart(list, 0, ClanWindow::kMemberTime)->GetText(), "t2347") << "never seen";
  // The row without a medal is selectable through its fourth frame and not its third.
  EXPECT_FALSE(RowPart<Button2D>(list, 3, ClanWindow::kMemberFrame3)->IsSelectable());
  EXPECT_TRUE(RowPart<Button2D>(list, 3, ClanWindow::kMemberFrame4)->IsSelectable());

  // Presence: the own row stays green and enabled, an unknown member grey.
  ClanPresence::Instance().ApplyReply(R"({"users":["u8"]})");
  // Marks the presence as new, so that the next frame recolours the rows.
  ClanPresence::Instance().updated = true;
  Frame(0.25f);
  const engine::Color green{0, 1, 0, 1}, grey{0.5f, 0.5f, 0.5f, 1};
  EXPECT_EQ(RowPart(list, 1, ClanWindow::kMemberName)->GetTextColor(), green);
  EXPECT_TRUE(RowPart<Button2D>(list, 1, ClanWindow::kMemberStatus)->IsEnabled());
  EXPECT_EQ(RowPart(list, 0, ClanWindow::kMemberName)->GetTextColor(), grey);
  EXPECT_FALSE(RowPart<Button2D>(list, 0, ClanWindow::kMemberStatus)->IsEnabled());
  // The grey reads only on a well: every member's name stands in one.
  const engine::Color well(TextContrast::kWellFill.r / 255.0f, TextContrast::kWellFill.g / 255.0f,
                           TextContrast::kWellFill.b / 255.0f, 1.0f);
  EXPECT_GE(TextContrast::Ratio(grey, well), TextContrast::kLeast);
  for (int32_t row = 0; row < list.GetItemCount(); ++row) {
    // The fill is looked up by name as a child of the name label, so a row whose name stands on no
    // well fails here.
    const engine::Transform* fill = RowPart(list, row, ClanWindow::kMemberName)->transform()->Find(WindowBackdrop::kFillName);
    ASSERT_NE(fill, nullptr) << row;
    const auto* renderer = fill->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // The material's colour is turned back into bytes, so the comparison with the well is exact
    // and free of float rounding.
    const engine::Color32 c(renderer->sharedMaterial()->color());
    EXPECT_TRUE(c.r == TextContrast::kWellFill.r && c.g == TextContrast::kWellFill.g && c.b == TextContrast::kWellFill.b)
        << row;
  }
}

TEST_F(ClanWindowTest, ClanRowsShowTheirJoinModeAndTheJoinPanelItsPrompt) {
  ClanWindow* w = OpenThroughBar();
  ASSERT_NE(w, nullptr);
  Settle();
  ClanModel& clan = ClanModel::Instance();
  // One clan per join mode, added in order, so the clan on row r has mode r + 1.
  for (int32_t mode : {1, 2, 3}) {
    ClanInfo& info = clan.clanList.emplace_back();
    info.id = mode;
    info.name = "c" + std::to_string(mode);
    info.joinMode = static_cast<ClanJoinMode>(mode);
    info.memberCount = 4;
    info.memberCapacity = 50;
  }
  w->SetPage(ClanWindow::kSearchPage);
  // Called by hand because the clans were put into the model directly and no search reply will
  // arrive to fill the list.
  w->FillClanList();
  ListView2D& list = *w->clanList;
  ASSERT_EQ(list.GetItemCount(), 3);
  // Mode 1 shows the first mark, mode 2 the second and mode 3 neither. The prompt splits
  // differently: mode 1 has its own text, while modes 2 and 3 share one.
  const struct {
    int32_t row;
    bool first, second;
    std::string prompt;
  } cases[] = {{0, true, false, "t57"}, {1, false, true, "t58"}, {2, false, false, "t58"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(RowPart<Element2D>(list, c.row, ClanWindow::kClanRowMode1)->IsVisible(), c.first);
    EXPECT_EQ(RowPart<Element2D>(list, c.row, ClanWindow::kClanRowMode2)->IsVisible(), c.second);
    EXPECT_EQ(RowPart(list, c.row, ClanWindow::kClanRowMembers)->GetText(), "4/50");
    // The panel takes its prompt from selectedClan, so the clan has to be set before the panel
    // opens.
    w->selectedClan = clan.clanList[static_cast<size_t>(c.row)];
    w->SetJoinPanel(true);
    EXPECT_TRUE(w->detailOpen);
    EXPECT_EQ(TextOf(w->joinPromptLabel), c.prompt);
  }
  w->SetJoinPanel(false);
  EXPECT_FALSE(w->detailOpen);
  EXPECT_FALSE(Visible(w->joinPanel));
  w->selectedJoinRequestId = 99;  // no longer held
  // No applicant has this id, so the panel opens with an empty name and must not keep one from
  // before.
  w->SetJoinRequestPanel(true);
  EXPECT_EQ(TextOf(w->applicantNameLabel), "");
}

// An invitations reply that lands off the invitations page redraws the
// badge; in a clan the invitations tab itself shows only with one to see.
TEST_F(ClanWindowTest, TheInvitationsTabHidesInAClanWithoutInvitationsAndItsBadgeCounts) {
  ClanWindow* w = OpenThroughBar();
  ASSERT_NE(w, nullptr);
  Settle();
  ClanModel& clan = ClanModel::Instance();
  // Outside a clan the tab stays visible even with nothing to see; in a clan it needs at least one
  // invitation. The badge depends on the count alone.
  const struct {
    bool inClan;
    int32_t invitations;
    bool tab, badge;
  } cases[] = {{false, 0, true, false}, {false, 2, true, true}, {true, 0, false, false}, {true, 2, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.inClan ? "in a clan, " : "outside, ") + std::to_string(c.invitations));
    // The flag and the clan id are changed together, so the model does not say both in and out of
    // a clan.
    clan.inClan = c.inClan;
    clan.SetClanId(c.inClan ? 7 : 0);
    clan.entryRecords.clear();
    for (int32_t id = 1; id <= c.invitations; ++id) clan.entryRecords.insert_or_assign(id, ClanEntryRecord{});
    w->RefreshTabBar();
    // Together the two flags stand for a reply that has arrived and waits for the window's next
    // step.
    clan.entriesRequested = true;
    clan.entriesReady = true;
    // A frame of zero length runs the step without letting any timer move on.
    Frame(0.0f);
    EXPECT_FALSE(clan.entriesReady) << "the step took the reply";
    EXPECT_EQ(Visible(w->tabSlots[2]), c.tab);
    EXPECT_EQ(Visible(w->tabSlots[6]), c.badge);
    if (c.badge) {
      EXPECT_EQ(w->tabSlots[6]->GetText(), std::to_string(c.invitations));
    }
  }
}

// The first reload that finds the player in a clan after the tutorial
// reports the visit once; one during the tutorial or outside a clan keeps it.
TEST_F(ClanWindowTest, TheFirstReloadInAClanAfterTheTutorialReportsTheVisitOnce) {
  ClanModel& clan = ClanModel::Instance();
  const struct {
    const char* name;
    bool tutorialDone, inClan;
    bool reported;
  } cases[] = {{"during the tutorial", false, true, false},
               {"outside a clan", true, false, false},
               {"in a clan after the tutorial", true, true, true}};
  ClanWindow* w = OpenThroughBar();
  ASSERT_NE(w, nullptr);
  Settle();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TutorialManager::Instance().SetDone(c.tutorialDone);
    // An unfinished tutorial is also given a step, so this case has one in progress.
    if (!c.tutorialDone) TutorialManager::Instance().SetStep(1);
    // Set again for each case, so a flag found cleared below was cleared by this case's reload.
    clan.firstVisitReport = true;
    clan.inClan = c.inClan;
    clan.SetClanId(c.inClan ? 7 : 0);
    clan.ownMember.rank = 3;
    w->OnOwnClanReloaded();
    // A cleared flag is the sign that the visit was reported; the two cases that must not report
    // have to leave it set for a later reload.
    EXPECT_EQ(clan.firstVisitReport, !c.reported);
    // The page follows membership alone: during the tutorial a clan member still lands on the clan
    // page.
    EXPECT_EQ(w->GetPage(), c.inClan ? ClanWindow::kClanPage : ClanWindow::kLandingPage);
  }
  // The last case was the reporting one, so this call repeats a reload in the same state with the
  // flag already cleared.
  w->OnOwnClanReloaded();
  EXPECT_FALSE(clan.firstVisitReport) << "reported once";
}

TEST_F(ClanWindowTest, TheRequestBadgeShowsOnlyBesideAVisibleRequestsTab) {
  ClanWindow* w = OpenThroughBar();
  ASSERT_NE(w, nullptr);
  Settle();
  ClanModel& clan = ClanModel::Instance();
  // A single applicant, which is the 1 the badge has to show.
  clan.applicants.insert_or_assign(5, ClanMember{});
  const struct {
    bool tabShown;
    bool badge;
  } cases[] = {{true, true}, {false, false}};
  for (const auto& c : cases) {
    // Hidden beforehand, so a badge seen afterwards was put there by UpdateJoinRequestBadge.
    w->tabSlots[5]->SetVisible(false);
    w->tabSlots[1]->SetVisible(c.tabShown);
    w->UpdateJoinRequestBadge();
    EXPECT_EQ(Visible(w->tabSlots[5]), c.badge) << c.tabShown;
    if (c.badge) {
      EXPECT_EQ(w->tabSlots[5]->GetText(), "1");
    }
  }
  clan.applicants.clear();
  // The tab is made visible so that the badge can be missing for one reason only, the empty list.
  w->tabSlots[1]->SetVisible(true);
  w->FillJoinRequestList();
  EXPECT_FALSE(Visible(w->tabSlots[5]));
  EXPECT_EQ(w->joinRequestList->GetItemCount(), 0);
}

TEST_F(ClanWindowTest, ARequestDroppedAfterTheWindowWentRunsNothingOfIt) {
  ClanWindow* w = OpenThroughBar();
  ASSERT_NE(w, nullptr);
  ClanModel& clan = ClanModel::Instance();
  // There is no Settle after the opening, on purpose: the request must still be waiting when the
  // window goes.
  ASSERT_TRUE(clan.waitingForReply) << "the opening's own clan request is in flight";
  // Destroys the window at once and not at the end of the frame, so it is already gone when the
  // request is dropped.
  engine::Object::DestroyImmediate(w->gameObject());
  // As the transport's drop of that request would.
  clan.AbandonRequest(1008005);
  EXPECT_FALSE(clan.waitingForReply);
  // The wait indicator has to go even though the window that started the request no longer exists.
  EXPECT_FALSE(PopupManager::Instance().IsWaitIndicatorShown());
  EXPECT_EQ(Box(), nullptr) << "the failure box belongs to the window that is gone";
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// A stale own clan's reload asks for the members' details even while an
// earlier ask is out (an opening's own ask waits for none), and for the
// join requests only for a leader or an officer, before the clan page.
using ClanReloadTest = ClanCaseTest<ClanWindowTest, RankAsksCase>;

TEST_P(ClanReloadTest, TheOwnClanReloadAsksForFreshDetailsEvenWithOneOut) {
  const RankAsksCase& c = GetParam();
  SCOPED_TRACE(c.rank);
  ScriptOwnClan(c.rank);
  // Taken before the opening, so the single extra details request is the total for the opening and
  // the reload together.
  const size_t details = Sent(kDetailsCommand), applications = Sent(kApplicationsCommand);
  ClanWindow* w = Reopen();
  ASSERT_NE(w, nullptr);
  // Set after the opening but before Settle, so the flag is up when the own clan's reply is
  // handled.
  ClanModel::Instance().detailsRequested = true;  // an earlier ask still out
  Settle();
  EXPECT_EQ(Sent(kDetailsCommand), details + 1);
  EXPECT_EQ(Sent(kApplicationsCommand), applications + c.applications);
  EXPECT_EQ(w->GetPage(), ClanWindow::kClanPage);
  w->Close();
}

// Rank 1 covers the leader, who gets the join requests, and rank 3 a plain member, who does not.
INSTANTIATE_TEST_SUITE_P(Ranks, ClanReloadTest, ::testing::Values(RankAsksCase{1, 1}, RankAsksCase{3, 0}));

}  // namespace
}  // namespace game
