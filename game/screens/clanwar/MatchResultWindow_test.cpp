// The clan war overview, opened from the launcher's war tile against the
// fake game server through the real transport: the zoom in and out, the
// phases and the result calculation, the war map's suggested target, the
// clan panels and the scaled rewards, the claim, the upgrade panel and the
// war option.
#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/screens/clanwar/ClanWarScreenTest_test.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/Screen.h"
#include "engine/media/Camera.h"
#include "engine/media/ScreenCapture.h"
#include "engine/media/Texture2D.h"
#include "engine/object/Transform.h"
#include "game/models/ClanModel.h"
#include "game/models/ClanWarModel.h"
#include "game/models/ClanWarPoller.h"
#include "game/models/ClanWarState.h"
#include "game/core/GameClock.h"
#include "game/core/StringTableFixture_test.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/TablePacker.h"
#include "game/flow/TutorialManager.h"
#include "game/json/JsonCodec.h"
#include "game/models/FriendListService.h"
#include "game/net/messages/clan_war/ClanWarSidesRequest.h"
#include "game/models/PlayerData.h"
#include "game/screens/clanwar/MatchResultWindow.h"
#include "game/screens/clanwar/MatchStatusWindow.h"
#include "game/screens/clanwar/MatchSummaryWindow.h"
#include "game/screens/clanwar/MatchTabWindow.h"
#include "game/screens/clanwar/UnitSelectWindow.h"
#include "game/screens/launcher/BattleModeLauncherWindow.h"
#include "game/screens/side_menu/ModeFrameWindow.h"
#include "game/screens/loading/ServerWaitWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneController.h"

namespace game {
namespace {

// The own id is above the opposing clan's 7, which WarData writes straight into its reply. With
// these two a war identifier reads "7_12", the smaller id first.
constexpr int32_t kClanId = 12;
constexpr int32_t kOpponentClanId = 7;
// SetUp gives the session this user id and WarData lists it as the one own participant. That match
// makes the player a participant; with any other id the model reports the own player as absent.
const std::string kSelf = "me-1";


// Builds one own participant as the reply carries it, with numbers written as strings. The name is
// "N" plus the id, and `strength` goes into war_value, which the target suggestion compares. Ids
// are pasted in unescaped, so they must not hold quotes.
std::string Own(const std::string& id, int32_t strength, int32_t attacksUsed) {
  std::string s = R"({"member_id":")" + id + R"(","member_name":"N)" + id + R"(","avatar":"p","member_value_a":"0",)"
                  R"("member_value_b":"0","attacks_used":")" + std::to_string(attacksUsed) +
                  R"(","participant_number":"1",)";
  // The fields of both attacks are present but empty, and the next loop gives their values as
  // zeros, so a participant can count a used attack without carrying any detail of it.
  for (const char* k : {"attack1_text_a", "attack1_text_b", "attack2_text_a", "attack2_text_b"}) {
    s += std::string("\"") + k + "\":\"\",";
  }
  for (const char* k : {"attack1_value_a", "attack1_value_b", "attack1_value_c", "attack2_value_a", "attack2_value_b",
                        "attack2_value_c"}) {
    s += std::string("\"") + k + "\":\"0\",";
  }
  return s + R"("defence_text_b":"","stars_lost":"0","defence_value":"0","defence_text_a":"","war_value":")" +
         std::to_string(strength) + R"("})";
}

// Builds one opposing participant. The participant number is fixed at 2, which the star test reads
// back as "No.2 N" plus the id, and `stars` are those already taken from this participant. With
// three taken, the target suggestion passes the participant over while others remain.
std::string Opponent(const std::string& id, int32_t strength, int32_t stars) {
  return R"({"member_id":")" + id + R"(","member_name":"N)" + id +
         R"(","avatar":"p","member_value_a":"0","member_value_b":"0","attacks_used":"0","participant_number":"2",)"
         R"("defence_text_a":"","defence_text_b":"","stars_lost":")" + std::to_string(stars) +
         R"(","defence_value":"","opponent_value1":"0","opponent_value2":"0","opponent_value3":"0",)"
         R"("opponent_value4":"0","war_value":")" + std::to_string(strength) + R"("})";
}

// A war-data reply: the player with strength 50 and one attack used, the
// opposing strengths and stars, the reward amounts.
std::string WarData(const std::vector<std::pair<int32_t, int32_t>>& opponents, const std::string& rewards,
                    int32_t ownStars = 12, int32_t opponentStars = 9) {
  // The ids follow the order of the list: o0, o1, o2. The tests name the expected participants by
  // these ids, so reordering the strengths passed in changes which id is right.
  std::string list;
  for (size_t i = 0; i < opponents.size(); ++i) {
    if (i > 0) list += ",";
    list += Opponent("o" + std::to_string(i), opponents[i].first, opponents[i].second);
  }
  // The reply selects option 6 and offers 6 and 7, so option 8 starts out disabled. The side
  // values 10 and 5 are the two bonus percentages of the panels. By default the own side leads
  // with 12 stars to 9, so the tie-break of 100 against 90 decides nothing until a test makes the
  // stars equal.
  return R"({"result":"1","selected_option":"6","offered_options":[6,7],"marked_options":[],)"
         R"("war_rewards":)" + rewards +
         R"(,"own_side":{"side_stars":")" + std::to_string(ownStars) +
         R"(","side_value_a":"10","side_value_b":"5","tie_break":"100","own_participants":[)" + Own(kSelf, 50, 1) +
         R"(]},"opponent_side":{"clan_id":"7","clan_name":"Foes","emblem":"3","side_stars":")" +
         std::to_string(opponentStars) + R"(","side_value_a":"10","side_value_b":"5","tie_break":"90",)"
         R"("opponent_participants":[)" + list + "]}}";
}

// The amounts are chosen for scaling at 50 percent: 3 gives 1.5 and shows the rounding up to 2,
// while 10 gives exactly 5. The premium is 0, so a main amount on screen comes from the outcome
// table and not from here.
const std::string kRewards =
    R"({"premium":"0","res1":"3","res2":"10","res3":"0","reward_capped":"0","counter_points":"0","reward_flag":"0"})";

using testing::Json;
using testing::T;

// Fixture for an overview opened through the launcher. It scripts a war in its first phase, with
// the player as the one own participant against three opponents. Tests then move the war on by
// SetTiming or by a newly scripted reply, and step time themselves with Frame and Advance.
class MatchResultTest : public testing::ClanWarScreenTest {
 protected:
  void SetUp() override {
    ClanWarScreenTest::SetUp();
    // A kit root with its interface camera, which the zoom takes over.
    engine::GameObject* root = engine::GameObject::Create("UIRoot");
    // The root stays inactive until its camera is set up and handed to VeskerUI, so the kit does
    // not become active without an interface camera. The orthographic size of 320 is the base from
    // which the zoom test computes its steps.
    root->SetActive(false);
    auto* camera = root->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(320.0f);
    root->transform()->SetPosition({0.0f, 0.0f, -100.0f});
    root->AddComponent<VeskerUI>()->interfaceCamera = camera;
    root->SetActive(true);
    LoadIdTexts(5100, {4561, 4562, 4566, 4567, 4568, 4569, 4605, 2001});
    // Tier 2: a win pays 50 % and a main amount of 40, a loss 100 % and 10.
    // The upgrade rows: track 1 (key 1) levels 1 and 2, tier 2 levels 1 to 3.
    WriteDataTables({TablePacker::Pack("match_pairs", {{"2", "1", "50", "40"}, {"2", "2", "100", "10"}}),
                     TablePacker::Pack("match_scores", {{"1", "1", "15", "20", "5", "5"},
                                                        {"1", "2", "11", "25", "8", "6"},
                                                        {"2", "1", "20", "30", "10", "10"},
                                                        {"2", "2", "30", "40", "10", "10"},
                                                        {"2", "3", "40", "50", "10", "10"}}),
                     TablePacker::Pack("timed_gifts", {{"1", "300"}, {"2", "900"}})});
    server_->SetDefaultReply([](const FakeGameServer::Command&) { return FakeGameServer::Element(0); });
    ClanModel::Instance().ownClan.id = kClanId;
    ClanModel::Instance().ownMember.rank = 1;
    AccountSession::Instance().SetUserId(kSelf);
    SceneRefs::sceneController->warPollStamp = kFarStamp;
    SceneRefs::sceneController->clanDetailsStamp = kFarStamp;
    BattleModeLauncherWindow::RegisterWindow();
    MatchResultWindow::RegisterWindow();
    MatchStatusWindow::RegisterWindow();
    ServerWaitWindow::RegisterWindow();
    // The first phase still has 3600 seconds here, so an overview that has taken this reply stands
    // in phase 1 and shows the own side. Tests that need another phase apply their own timing
    // after opening.
    ScriptReply(320001, Json(R"({"status":"1","war_value3":"2","war_value5":"3600","war_value6":"7200","war_value7":"600"})"));
    ScriptReply(320006, Json(WarData({{40, 0}, {55, 0}, {45, 0}}, kRewards)));
    net().Clear();
  }
  // The models are singletons and outlive the test, so the participants, summaries and record are
  // emptied here for the next one. Touch is switched back on because the opening zoom turns it
  // off, and a test may end before the zoom does.
  void TearDown() override {
    ClanWarModel& model = ClanWarModel::Instance();
    model.Reset();
    model.ApplyParticipants({}, {});
    model.SetOwnSummary(nullptr);
    model.SetOpponentSummary(nullptr);
    model.SetWarRecord(nullptr);
    model.firstOpponent = nullptr;
    VeskerUI::SetTouchEnabled(true);
    ClanWarScreenTest::TearDown();
  }
  // The overview as the launcher's war tile opens it; its first replies in
  // when `exchange` is set.
  MatchResultWindow* OpenOverview(bool exchange = true) {
    // The tile's tap opens the overview, so the launcher's own way in is exercised as well.
    // Without `exchange` the first replies are still outstanding on return, which lets the zoom be
    // examined from its first frame. The result is null when no overview was opened, so callers
    // assert it.
    BattleModeLauncherWindow* launcher = OpenWindow<BattleModeLauncherWindow>();
    if (launcher == nullptr) return nullptr;
    Tap(launcher->clanWarButton2);
    if (exchange) Exchange();
    return WindowManager::Instance().Get<MatchResultWindow>();
  }
  // Applies a timing directly, without a server reply; the window takes it up and restarts its
  // countdowns. The phase that shows is the first with time left. `length` is the whole last
  // phase, so length minus p3 is the time already run in it: 600 and 500 mean 100 seconds, leaving
  // 200 of the 300-second calculation. Tier 2 matches the rows SetUp packs.
  static void SetTiming(int32_t p1, int32_t p2, int32_t p3, int32_t length) {
    auto timing = std::make_shared<ClanWarTiming>();
    timing->participating = 1;
    timing->tier = 2;
    timing->phase1Seconds = p1;
    timing->phase2Seconds = p2;
    timing->phase3Seconds = p3;
    timing->phase3Shown = length;
    ClanWarState::Instance().ApplyTiming(timing);
  }
  // Counts the requests the fake server has received of one command. The opening already sends
  // some, so tests that look for a further request take the count before and compare against it.
  size_t Sent(int32_t command) { return server_->CommandsOf(command).size(); }
  static std::string TextOf(const engine::Ref<Label2D>& label) { return label ? label->GetText() : "<none>"; }
};

TEST_F(MatchResultTest, LeavingTheWarShowsABoxOnlyWhileTheFeatureWasOn) {
  MatchResultWindow* result = OpenOverview();
  ASSERT_NE(result, nullptr);
  result->pendingAction = true;
  ClanWarState::Instance().featureOn = true;
  ClanWarPoller::Instance().ApplyMembership(-1);
  MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
  ASSERT_NE(box, nullptr);
  // The click may make the window leave, so it is held through a Ref and tested before the flag is
  // read. A bare pointer could not tell that the window has gone.
  const engine::Ref<MatchResultWindow> kept(result);
  box->singleButton->Raise(UiEventKind::Click);
  ASSERT_TRUE(kept);
  EXPECT_FALSE(kept->pendingAction) << "the war result window drops its pending action";
}

TEST_F(MatchResultTest, TheWarTileZoomsInRevealsOnceAndALeaveZoomsOutAndCloses) {
  VeskerUI* kit = VeskerUI::Instance();
  ASSERT_TRUE(kit != nullptr && kit->interfaceCamera);
  // The base size is taken before the overview opens, because the opening switches this camera off
  // and lets the zoom camera draw instead. With the fixture's camera it is 320.
  const float b = kit->interfaceCamera->orthographicSize();
  MatchResultWindow* w = OpenOverview(false);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->pendingAction);
  EXPECT_FALSE(VeskerUI::IsTouchEnabled());
  EXPECT_FALSE(w->content->IsVisible());
  EXPECT_FALSE(kit->interfaceCamera->enabled());
  ASSERT_TRUE(w->zoomCamera);
  // s += dt·b·(−15)·max(1 − s/b, 0.01), snapped to 1 once at or below 1.
  float s = b;
  int frames = 0;
  while (s > 1.0f) {
    // At the start s equals b and 1 - s/b is 0, so without the floor of 0.01 the zoom would not
    // move at all. With b = 320 and frames of 0.25 s the steps are -12, -45 and about -214, giving
    // 308, 263 and 49.25. The fourth step would pass 1 and is held there.
    const float f = std::max(1.0f - s / b, 0.01f);
    s = s + 0.25f * b * -15.0f * f;
    if (s <= 1.0f) s = 1.0f;
    Frame(0.25f);
    ++frames;
    SCOPED_TRACE(frames);
    EXPECT_FLOAT_EQ(w->zoomSize, s);
    EXPECT_FLOAT_EQ(w->zoomCamera->orthographicSize(), s);
    // The content is still unrevealed in the very frame that brings the size to 1. That frame
    // returns touch and switches the zoom camera off; the reveal follows one frame later.
    EXPECT_FALSE(w->revealed);
  }
  EXPECT_TRUE(VeskerUI::IsTouchEnabled());
  EXPECT_FALSE(w->zoomCamera->enabled());
  Frame(0.25f);
  EXPECT_TRUE(w->revealed);
  EXPECT_TRUE(w->content->IsVisible());
  Exchange();
  // One status request and one war data request are all that the opening and its whole zoom have
  // sent.
  EXPECT_EQ(Sent(320001), 1u);
  EXPECT_EQ(Sent(320006), 1u);

  // Opened again while open (the wait window's poll): the zoom runs again
  // on the same camera and the content shows again at its end.
  const engine::Camera* camera = w->zoomCamera.Get();
  OpenWindow<MatchResultWindow>();
  EXPECT_FALSE(w->content->IsVisible());
  EXPECT_EQ(w->zoomCamera.Get(), camera);
  // One frame more than the zoom itself took, since the reveal comes in the frame after the size
  // reaches 1.
  for (int i = 0; i <= frames; ++i) Frame(0.25f);
  EXPECT_TRUE(w->revealed);
  EXPECT_TRUE(w->content->IsVisible());
  Exchange();

  // Leaving: the size grows by dt·b·3 a frame; at b the overview closes.
  // The last phase has 30 s or more left: no status is asked for.
  w->ClearPendingFlag();
  const size_t statusBefore = Sent(320001);
  s = 1.0f;
  // The window is destroyed after its close, so from here a Ref tells whether it still exists; `w`
  // is used only after that has been checked.
  engine::Ref<MatchResultWindow> ref(w);
  // The condition looks one frame ahead, so the loop stops before the step that closes the window.
  // With b = 320 a step is 240: 1 grows to 241 inside the loop, and the next step would reach 481,
  // past b, so the close falls to the frame after the loop.
  while (s + 0.25f * b * 3.0f < b) {
    s = s + 0.25f * b * 3.0f;
    Frame(0.25f);
    ASSERT_TRUE(ref);
    EXPECT_FLOAT_EQ(w->zoomSize, s);
    EXPECT_FALSE(w->content->IsVisible());
    EXPECT_FALSE(kit->interfaceCamera->enabled()) << "the zoom camera alone draws the zoom-out";
  }
  Frame(0.25f);
  // Closed and, once its close has run, gone.
  EXPECT_TRUE(!ref || !ref->IsOpen());
  EXPECT_TRUE(kit->interfaceCamera->enabled());
  Frame(0.25f);
  EXPECT_FALSE(ref);
  Exchange();
  EXPECT_EQ(Sent(320001), statusBefore);
}

TEST_F(MatchResultTest, TheRevealedOverviewIsDrawnOnTheScreen) {
  engine::Screen::SetResolution(960, 640, true);
  MatchResultWindow* w = OpenOverview();
  ASSERT_NE(w, nullptr);
  // The zoom needs only a few frames of this length, so 40 is just a bound that stops the loop if
  // the reveal does not come. The assertion after it reports that case.
  for (int i = 0; i < 40 && !w->revealed; ++i) Frame(0.25f);
  ASSERT_TRUE(w->revealed);
  EXPECT_TRUE(VeskerUI::Instance()->interfaceCamera->enabled()) << "the zoom's end hands the view back";
  const std::shared_ptr<engine::Texture2D> shot = engine::ScreenCapture::CaptureScreenshotAsTexture();
  ASSERT_EQ(shot->width(), 960);
  // The header stands at the top centre, 400 x 50 around (480, 620).
  int drawn = 0;
  // Takes 36 samples along one row through the header, 10 pixels apart, and counts those that are
  // not pure black. More than 30 must be drawn, which leaves room for a few dark pixels inside the
  // header.
  for (int x = 300; x < 660; x += 10) {
    const engine::Color32 c = shot->GetPixel32(x, 620);
    drawn += c.r + c.g + c.b > 0 ? 1 : 0;
  }
  EXPECT_GT(drawn, 30) << "the overview's header, not the screen's black";
}

TEST_F(MatchResultTest, ThePhasesOfTheTimingShowWithTheirCaptionsAndTheResultCalculation) {
  struct Case {
    int32_t p1, p2, p3, length;
    int32_t phaseText;
    bool calculating;
    float calculation;  // the calculation's time left when it runs
  };
  // The calculation runs for the first 300 seconds of the last phase. With 120 of 600 left, 480
  // have passed and it is over; with 500 left, 100 have passed and 200 remain. In the first two
  // phases it does not run and its time stays at -1.
  const Case cases[] = {{600, 100, 50, 600, 4527, false, -1.0f},
                        {0, 300, 50, 600, 4528, false, -1.0f},
                        {0, 0, 120, 600, 4529, false, -1.0f},
                        {0, 0, 500, 600, 4529, true, 200.0f}};
  MatchResultWindow* w = OpenOverview();
  ASSERT_NE(w, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p3);
    SetTiming(c.p1, c.p2, c.p3, c.length);
    // A frame of zero length lets the window draw the new phase without using up any of its time,
    // so the calculation's time can be compared exactly.
    Frame(0.0f);
    EXPECT_EQ(TextOf(w->phaseText), T(c.phaseText));
    EXPECT_EQ(w->calculationShown, c.calculating);
    EXPECT_FLOAT_EQ(w->calculationTime, c.calculation);
    // The final display: the outcome's main amount (a win at tier 2 pays 40).
    if (!c.calculating) {
      // The main amount stays at 0 until the last phase has finished its calculation. The scripted
      // stars of 12 to 9 make a win, which pays 40 at tier 2.
      EXPECT_EQ(TextOf(w->mainAmountLabel), c.p1 <= 0 && c.p2 <= 0 ? "40" : "0");
    }
    EXPECT_EQ(w->calculationCountdown->IsVisible(), c.calculating);
  }
  // The last case's calculation ends when the last phase reaches 300 s.
  w->mainAmountLabel->SetText("-");
  // Of the 200 seconds of calculation 1 is left after this, so the result must still be held back.
  // The next 1.5 seconds pass the end, with 299.5 seconds left in the phase, and the result and
  // the open claim appear without a new timing.
  Advance(199.0f);
  EXPECT_TRUE(w->calculationShown);
  EXPECT_EQ(TextOf(w->mainAmountLabel), "-");
  Advance(1.5f);
  EXPECT_FALSE(w->calculationShown);
  EXPECT_EQ(TextOf(w->mainAmountLabel), "40");
  EXPECT_TRUE(w->claimMarker->IsVisible());
  EXPECT_EQ(TextOf(w->claimMarkerCaption), T(MatchResultWindow::kTextClaimOpen));
}

TEST_F(MatchResultTest, PhaseOneRunningOutShowsPhaseTwoAndAsksForTheStatusOnce) {
  MatchResultWindow* w = OpenOverview();
  ASSERT_NE(w, nullptr);
  // Replies to the status asked now would set the phases again.
  ScriptReply(320001, Json(R"({"status":"1","war_value3":"2","war_value5":"0","war_value6":"500","war_value7":"600"})"));
  // Phase 1 gets 2 seconds. After 1.75 the first caption must still stand, and the further 0.25
  // brings the countdown to exactly 0, which already counts as run out.
  SetTiming(2, 500, 600, 600);
  const size_t before = Sent(320001);
  Frame(0.0f);
  EXPECT_EQ(TextOf(w->phaseText), T(4527));
  EXPECT_EQ(TextOf(w->phaseCaption), T(4652) + " 1/3");
  Advance(1.75f);
  EXPECT_EQ(TextOf(w->phaseText), T(4527));
  Advance(0.25f);
  EXPECT_EQ(TextOf(w->phaseText), T(4528));
  EXPECT_TRUE(w->phase1Over);
  // The request goes out through the real transport, so the test pumps until the server has it.
  // After another second of frames the count must still be one above the starting value: the
  // phase's end asks once and not on every frame.
  ASSERT_TRUE(PumpUntil([&] { return Sent(320001) > before; }));
  Advance(1.0f);
  EXPECT_EQ(Sent(320001), before + 1);
}

TEST_F(MatchResultTest, TheClaimButtonIsGreyedInTheLastTenSecondsOfTheLastPhase) {
  MatchResultWindow* w = OpenOverview();
  ASSERT_NE(w, nullptr);
  // 12 seconds less 1.75 leaves 10.25, above the closing limit of 10, so the claim is still
  // possible. The next half second leaves 9.75 and greys the button. With 588 of 600 seconds gone
  // the calculation is long over and has no part in this.
  SetTiming(0, 0, 12, 600);
  Advance(1.75f);
  EXPECT_TRUE(w->claimButton->IsEnabled());
  Advance(0.5f);
  EXPECT_FALSE(w->claimButton->IsEnabled());
}

TEST_F(MatchResultTest, TheSuggestedTargetIsTheClosestNotStrongerThenTheClosestStronger) {
  struct Case {
    std::vector<std::pair<int32_t, int32_t>> opponents;  // strength, stars taken
    std::string expected;
  };
  // The player's strength is 50. Among 40, 55 and 45 the closest that is not stronger is 45, so
  // o2. With 60 and 52 both are stronger and the nearer one, 52, is taken. When each has lost
  // three stars the stars no longer exclude anyone, and 48 wins over 20.
  const Case cases[] = {
      {{{40, 0}, {55, 0}, {45, 0}}, "o2"},
      {{{60, 0}, {52, 0}}, "o1"},
      {{{0, 0}, {90, 0}}, "o1"},           // strength 0 is never suggested
      {{{48, 3}, {30, 0}}, "o1"},          // three stars taken drop out
      {{{48, 3}, {20, 3}}, "o0"},          // all taken: all count
      {{{0, 0}}, ""},
  };
  MatchResultWindow* w = OpenOverview();
  ASSERT_NE(w, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    ScriptReply(320006, Json(WarData(c.opponents, kRewards)));
    // FindSuggestedTarget reads the participants held by the model, so each case must go through a
    // request and its reply before the function is asked.
    ClanWarModel::RequestWarInfo();
    Exchange();
    EXPECT_EQ(MatchResultWindow::FindSuggestedTarget(), c.expected);
  }
  // The target mark shows on the opposing side during the battle phase.
  SetTiming(0, 500, 600, 600);
  // The last case left a lone opponent of strength 0, who is not suggested, so the three-opponent
  // reply is scripted again to have a target to mark.
  ScriptReply(320006, Json(WarData({{40, 0}, {55, 0}, {45, 0}}, kRewards)));
  ClanWarModel::RequestWarInfo();
  Exchange();
  EXPECT_FALSE(w->ownSideShown);
  EXPECT_EQ(w->suggestedTarget, "o2");
  const auto target = ClanWarModel::Instance().FindParticipant("o2");
  ASSERT_NE(target, nullptr);
  // The rows are keyed by map position, not by participant id, so the participant is looked up
  // first. A row is the participant object's button, and the mark hangs beside it under the same
  // parent, hence the step up before the search.
  const auto* row = w->rowsBySlot ? w->rowsBySlot->find(target->mapPosition) : nullptr;
  ASSERT_TRUE(row != nullptr && *row);
  auto* mark = (*row)->transform()->parent()->Find("Target");
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(mark->GetComponent<Label2D>()->IsVisible());
}

TEST_F(MatchResultTest, ThePanelsShowStarsBarAttacksAndBonusesAndTheRewardsScaleUp) {
  MatchResultWindow* w = OpenOverview();
  ASSERT_NE(w, nullptr);
  SetTiming(0, 0, 120, 600);
  // The own side has one participant and a participant is worth three stars, so the highest count
  // is 3 even though the scripted stars are 12.
  EXPECT_EQ(TextOf(w->ownPanel.stars), "12/3");
  // Stars 12 of 30: the war of ten participants.
  auto own = std::make_shared<ClanWarSideSummary>(*ClanWarModel::Instance().GetOwnSummary());
  own->maxStars = 30;
  ClanWarModel::Instance().SetOwnSummary(own);
  EXPECT_EQ(TextOf(w->ownPanel.stars), "12/30");
  EXPECT_FLOAT_EQ(w->ownPanel.starsBar->GetValue(), 0.4f);
  // A highest count of 0 must leave the bar empty instead of dividing by zero.
  own->maxStars = 0;
  ClanWarModel::Instance().SetOwnSummary(own);
  EXPECT_FLOAT_EQ(w->ownPanel.starsBar->GetValue(), 0.0f);
  EXPECT_EQ(TextOf(w->ownAttacksLeft), "1/2");
  // Bonuses 10 and 5: the own panel's second slot shows the first.
  EXPECT_EQ(TextOf(w->ownPanel.bonus2), "10%");
  EXPECT_EQ(TextOf(w->ownPanel.bonus1), "5%");
  EXPECT_EQ(TextOf(w->opposingPanel.bonus1), "10%");
  EXPECT_EQ(TextOf(w->opposingPanel.bonus2), "5%");
  // A win at 50 %: 3 becomes 2 (1.5 rounded up), 10 becomes 5.
  Frame(0.25f);
  ASSERT_TRUE(w->scaledRecord);
  EXPECT_EQ(w->scaledRecord->walletAmount1, 2);
  EXPECT_EQ(w->scaledRecord->walletAmount2, 5);
  // amountLabels starts at the second amount, since the main one has a label of its own. Index 0
  // therefore shows the first scaled resource, 3 at 50 percent.
  EXPECT_EQ(TextOf(w->amountLabels[0]), "2");
  EXPECT_TRUE(w->victoryBanner->IsVisible());
  EXPECT_FALSE(w->defeatBanner->IsVisible());
  EXPECT_EQ(TextOf(w->outcomeText), T(4577));
}

TEST_F(MatchResultTest, TheClaimSendsOnceShowsTheScaledAmountsAndTheWarIdPutsTheSmallerClanFirst) {
  EXPECT_EQ(MatchResultWindow::WarIdentifier(12, 7), "7_12");
  EXPECT_EQ(MatchResultWindow::WarIdentifier(7, 12), "7_12");
  MatchResultWindow* w = OpenOverview();
  ASSERT_NE(w, nullptr);
  // With 120 of 600 seconds left the calculation is over and the claim has not yet closed. The
  // frame after it builds the scaled record, which the claim shows.
  SetTiming(0, 0, 120, 600);
  Frame(0.25f);
  Tap(w->claimButton);
  EXPECT_TRUE(w->outcomeBanner->IsVisible());
  EXPECT_EQ(TextOf(w->outcomeCaption), T(4601));
  ScriptReply(340001, JsonList());
  ScriptReply(320021, Json(R"({"res1":"2","res2":"5","res3":"0","premium":"40","counter_points":"0","reward_capped":"0"})"));
  Tap(w->outcomeClaimButton);
  EXPECT_FALSE(w->outcomeBanner->IsVisible());
  EXPECT_TRUE(w->rewardPanel->IsVisible());
  // No exchange has run since the tap, so these amounts come from the scaled record and do not
  // wait for the reply. The order is the main amount first, 40 for a win at tier 2, then the
  // resources: 3 becomes 2, 10 becomes 5, and the rest are 0.
  const char* expected[] = {"40", "2", "5", "0", "0", "0"};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(TextOf(w->rewardPanelAmounts[i]), expected[i]) << i;
  const std::vector<int32_t> sounds(Sounds().end() - 2, Sounds().end());
  EXPECT_EQ(sounds, (std::vector<int32_t>{107, 88}));
  // A claimed record is not claimed again.
  Tap(w->claimButton);
  // The second round goes through the same two buttons, and after the exchange the server has
  // still seen a single claim. The reply has by then put its 40 premium into the wallet's fourth
  // entry.
  Tap(w->outcomeClaimButton);
  Exchange();
  EXPECT_EQ(Sent(320021), 1u);
  EXPECT_EQ(Wallet()[3], 40);
  Frame(0.25f);
  EXPECT_EQ(TextOf(w->claimMarkerCaption), T(MatchResultWindow::kTextClaimed));
}

TEST_F(MatchResultTest, UpgradeCostsRoundUpAndTheRepliesRefusalsShowTheirTexts) {
  struct Cost {
    int32_t percent, base, cost;
  };
  // 80 percent of 15 is exactly 12 and must not be raised further, 50 percent of 11 is 5.5 and
  // becomes 6, and 100 percent leaves the base as it is.
  for (const Cost c : {Cost{80, 15, 12}, Cost{50, 11, 6}, Cost{100, 15, 15}}) {
    EXPECT_EQ(MatchResultWindow::PremiumCost(c.percent, c.base), c.cost) << c.percent << " of " << c.base;
  }
  // The 100 premium covers any price here while the counter points are 0, so the premium button
  // must be enabled and the counter button greyed for the same level.
  SetWallet(0, 0, 0, 100);
  PlayerData::SetCounterPoints(0);
  MatchResultWindow* w = OpenOverview();
  ASSERT_NE(w, nullptr);
  // Both tracks stand at level 0 and the price is at 80 percent. The next level of track 1 has a
  // base of 15, so its button shows 12, and the discount label shows the 20 percent taken off.
  ScriptReply(320007, Json(R"({"boost_count":"0","second_boost_count":"0","reward_percent":"80"})"));
  Tap(w->upgradeButton);
  EXPECT_TRUE(w->upgradePanel->IsVisible());
  Exchange();
  EXPECT_EQ(w->track1.premiumButton->GetText(), "12");
  EXPECT_TRUE(w->track1.premiumButton->IsEnabled());
  EXPECT_FALSE(w->track1.counterButton->IsEnabled()) << "no counter points";
  EXPECT_TRUE(w->discountLabel->IsVisible());
  EXPECT_EQ(TextOf(w->discountLabel), "-20%");
  struct Reply {
    int32_t result;
    int32_t text;
  };
  for (const Reply r : {Reply{2, 4715}, Reply{3, 4697}, Reply{4, 4714}}) {
    SCOPED_TRACE(r.result);
    ScriptReply(320008, Json(R"({"result":")" + std::to_string(r.result) +
                             R"(","premium":"100","counter_points":"0","boost_count":"0","second_boost_count":"0"})"));
    const size_t before = Sent(320008);
    Tap(w->track1.premiumButton);
    MessageBoxPopup* ask = PopupManager::Instance().GetMessageBox();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->messageLabel->GetText(), T(4567) + " 12");
    // Confirming twice before the reply sends once.
    w->SendUpgrade(UiEvent(UiEventKind::Click, nullptr));
    w->SendUpgrade(UiEvent(UiEventKind::Click, nullptr));
    // Takes the question down before the reply arrives, so the box fetched below is the one that
    // reports the result. The request carries the discounted price of 12, not the base of 15.
    PopupManager::Instance().CloseMessageBox();
    Exchange();
    EXPECT_EQ(Sent(320008), before + 1);
    EXPECT_NE(Params(320008).find(R"("boost_value":12)"), std::string::npos) << Params(320008);
    MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->messageLabel->GetText(), T(r.text));
    PopupManager::Instance().CloseMessageBox();
    Frame(0.0f);
  }
  // Both tracks at their ends: nothing to buy, both markers shown.
  w->OnUpgradeLevels(2, 3, 80);
  EXPECT_FALSE(w->track1.premiumButton->IsVisible());
  EXPECT_FALSE(w->track2.counterButton->IsVisible());
  EXPECT_TRUE(w->track1.maxedMarker->IsVisible());
  EXPECT_TRUE(w->track2.maxedMarker->IsVisible());
  EXPECT_FALSE(w->discountLabel->IsVisible());
  // The total adds up every level reached, not just the highest row of each track: 5 + 8 for track
  // 1 and 10 + 10 + 10 for track 2 make 43.
  EXPECT_EQ(TextOf(w->totalValueA), "+43%");
}

TEST_F(MatchResultTest, AnOptionLeftOutOfAReplyIsDisabledAndWorksAgainWhenListedLater) {
  MatchResultWindow* w = OpenOverview();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->currentOption, 6);
  Tap(w->optionButton);
  EXPECT_TRUE(w->optionPanel->IsVisible());
  EXPECT_EQ(TextOf(w->optionCaption), T(4605) + " 6");
  // The buttons stand for options 6, 7 and 8 in that order, so index 2 is option 8, which the
  // opening reply leaves out. Tapping it must leave the selection at 6.
  EXPECT_FALSE(w->optionButtons[2]->IsEnabled()) << "8 is not offered";
  Tap(w->optionButtons[2]);
  EXPECT_EQ(w->selectedOption, 6);
  // A later reply lists 8: it works, with one listener however often listed.
  w->SetOptionButtons({6, 7, 8}, {});
  w->SetOptionButtons({6, 7, 8}, {});
  EXPECT_TRUE(w->optionButtons[2]->IsEnabled());
  EXPECT_EQ(w->optionButtons[2]->GetListenerCount(UiEventKind::Click), 1);
  Tap(w->optionButtons[2]);
  EXPECT_EQ(w->selectedOption, 8);
  // The choice is asked, then sent; the reply sets the current option.
  ScriptReply(320022, Json(R"({"selected_option":"8"})"));
  // The selection of 8 differs from the current 6, so a box asks first. The panel closes as soon
  // as the box is confirmed, while the current option changes only once the reply has come in.
  Tap(w->optionConfirmButton);
  MessageBoxPopup* ask = PopupManager::Instance().GetMessageBox();
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(ask->titleLabel->GetText(), T(2000));
  Tap(ask->firstButton);
  EXPECT_FALSE(w->optionPanel->IsVisible());
  Exchange();
  EXPECT_EQ(Sent(320022), 1u);
  EXPECT_EQ(w->currentOption, 8);
  // The current option chosen again closes the panel without a box.
  Tap(w->optionButton);
  Tap(w->optionConfirmButton);
  EXPECT_FALSE(w->optionPanel->IsVisible());
}

TEST_F(MatchResultTest, TheSideTabOfTheSideShownDoesNothingAndTheOtherSwitchesTheMap) {
  MatchResultWindow* w = OpenOverview();
  ASSERT_NE(w, nullptr);
  // Phase 1: the own side shows.
  EXPECT_TRUE(w->ownSideShown);
  EXPECT_TRUE(w->ownBanner->IsVisible());
  EXPECT_FALSE(w->opposingBanner->IsVisible());
  const auto self = ClanWarModel::Instance().GetOwnParticipant();
  ASSERT_NE(self, nullptr);
  // A participant object is named after its map position, so the expected name has to be built
  // from the model's participant and not from the id.
  const std::string ownObject = std::string(MatchResultWindow::kParticipantPrefix) + std::to_string(self->mapPosition);
  struct Step {
    const char* tab;
    bool ownShown;
  };
  // Both tabs are tapped twice in a row, so the second tap meets the tab of the side already
  // shown. That tab has no click listener while its side is in view, which is why the tap changes
  // nothing.
  const Step steps[] = {{"opposing", false}, {"opposing", false}, {"own", true}, {"own", true}, {"opposing", false}};
  for (const Step& step : steps) {
    const std::string tab = step.tab;
    SCOPED_TRACE(tab);
    Tap(tab == "own" ? w->ownSideTab : w->opposingSideTab);
    EXPECT_EQ(w->ownSideShown, step.ownShown);
    EXPECT_EQ(w->participantsBySlot.size(), step.ownShown ? 1u : 3u);
    EXPECT_EQ(w->ownSideTab->HasListeners(UiEventKind::Click), !step.ownShown);
    EXPECT_EQ(w->opposingSideTab->HasListeners(UiEventKind::Click), step.ownShown);
    // Back on the own side the player's entry is selected.
    if (step.ownShown) {
      ASSERT_TRUE(w->selectedObject);
      EXPECT_EQ(w->selectedObject->name(), ownObject);
    }
  }
  // Switching reuses the participant objects: one button each, one listener.
  EXPECT_EQ(w->rowsBySlot->size(), 4u);
  for (const auto& [slot, row] : *w->rowsBySlot) EXPECT_EQ(row->GetListenerCount(UiEventKind::Click), 1) << slot;
  // The banner's animation end shows the hint of the side in view.
  w->opposingBanner->RaiseAnimationEnd();
  EXPECT_TRUE(w->sideAnimationDone);
  EXPECT_TRUE(w->opposingViewHint->IsVisible());
  EXPECT_FALSE(w->ownViewHint->IsVisible());
  // A participant's button selects it and opens its card; another's moves
  // the card to it; leaving the details closes the card.
  for (const char* id : {"o1", "o0"}) {
    SCOPED_TRACE(id);
    const auto participant = ClanWarModel::Instance().FindParticipant(id);
    ASSERT_NE(participant, nullptr);
    Tap(*w->rowsBySlot->find(participant->mapPosition));
    EXPECT_EQ(w->selectedObject->name(),
              std::string(MatchResultWindow::kParticipantPrefix) + std::to_string(participant->mapPosition));
    auto* card = WindowManager::Instance().Get<MatchStatusWindow>();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->IsOpen());
    EXPECT_EQ(card->shownParticipant, participant);
  }
  w->CloseDetails();
  Frame();
  auto* card = WindowManager::Instance().Get<MatchStatusWindow>();
  // A closed card may already have been destroyed or may still exist unopened; both count as
  // closed.
  EXPECT_TRUE(card == nullptr || !card->IsOpen());
}

TEST_F(MatchResultTest, TheNoticeHidesAfter4000FramesAndTheWarTabsCloseOnlyThemselvesOnce) {
  MatchResultWindow* w = OpenOverview();
  ASSERT_NE(w, nullptr);
  // The defender's id belongs to no participant, and the notice must appear all the same.
  w->ShowAttackNotice("o0", "nobody", "attack");
  EXPECT_TRUE(w->noticePanel->IsVisible());
  EXPECT_EQ(TextOf(w->noticeText), "attack");
  w->noticeFrames = 3990;
  // A second notice restarts the count.
  w->ShowNotice("again");
  EXPECT_EQ(w->noticeFrames, 0);
  // Sets the counter close to its end so that 4000 frames need not be run. The limit kTimerFrames
  // is 4001: the next frame still shows the notice and the one after it takes it down and stops
  // the timer.
  w->noticeFrames = 4000;
  Frame(0.0f);
  EXPECT_TRUE(w->noticePanel->IsVisible());
  Frame(0.0f);
  EXPECT_FALSE(w->noticePanel->IsVisible());
  EXPECT_FALSE(w->noticeTimer);

  // The war pages from the overview: their close hides them, once.
  ASSERT_TRUE(w->warTabObject);
  EXPECT_FALSE(w->warTabObject->activeSelf());
  Tap(w->tabsButton);
  EXPECT_TRUE(w->warTabObject->activeSelf());
  auto* tabs = w->warTabObject->GetComponent<MatchTabWindow>();
  ASSERT_NE(tabs, nullptr);
  // Opened from here, the pages must close only themselves, so the flag is off while they show.
  // The close sets it back to true, so the exception holds for that one close.
  EXPECT_FALSE(tabs->closesRoomWindow);
  EXPECT_EQ(TextOf(tabs->pageLabel), T(4539));
  Tap(tabs->closeButton);
  EXPECT_FALSE(w->warTabObject->activeSelf());
  EXPECT_TRUE(w->IsOpen());
  EXPECT_TRUE(tabs->closesRoomWindow);
}

TEST_F(MatchResultTest, AFingerOnTheWarPagesOrTheInfoPanelPressesThemNotTheButtonsUnder) {
  engine::Screen::SetResolution(960, 640, true);
  MatchResultWindow* w = OpenOverview();
  ASSERT_NE(w, nullptr);
  // The taps below go through the screen position of an element, so the zoom must be finished
  // first: until then touch is off and the content hidden.
  for (int i = 0; i < 40 && !w->revealed; ++i) Frame(0.25f);
  ASSERT_TRUE(w->revealed);
  const auto frame = [this] { Frame(0.0f); };
  // The war pages stand over the overview's buttons: their arrow, over the
  // option button, and their backdrop, over the war map, take the finger.
  Tap(w->tabsButton);
  auto* tabs = w->warTabObject->GetComponent<MatchTabWindow>();
  ASSERT_NE(tabs, nullptr);
  // The helper returns the element that took the touch at this one's centre. Getting the arrow
  // itself back shows that nothing lies over it, and the tab moving to 2 shows that the click
  // arrived.
  EXPECT_EQ(testing::TappedAtCentreOf(*tabs->nextButton, frame), tabs->nextButton.Get());
  EXPECT_EQ(tabs->currentTab, 2);
  EXPECT_NE(testing::PressedAtCentreOf(*tabs->pageLabel, frame), nullptr);
  EXPECT_FALSE(w->optionPanel->IsVisible());
  Tap(tabs->closeButton);
  // The information panel: its button shows it, a touch on it hides it.
  EXPECT_EQ(testing::TappedAtCentreOf(*w->infoButton, frame), w->infoButton.Get());
  EXPECT_TRUE(w->infoPanel->IsVisible());
  EXPECT_EQ(testing::TappedAtCentreOf(*w->infoPanel, frame), w->infoPanel.Get());
  EXPECT_FALSE(w->infoPanel->IsVisible());
  EXPECT_TRUE(w->IsOpen());
}

TEST_F(MatchResultTest, TwoStarsTakenShowTwoOfTheSidesStarsAndTheThirdEmptyMark) {
  MatchResultWindow* w = OpenOverview();
  ASSERT_NE(w, nullptr);
  SetTiming(0, 500, 600, 600);
  ScriptReply(320006, Json(WarData({{40, 2}, {45, 1}}, kRewards)));
  ClanWarModel::RequestWarInfo();
  Exchange();
  ASSERT_FALSE(w->ownSideShown);
  struct Case {
    const char* id;
    std::array<bool, 3> stars;
    std::array<bool, 2> empty;  // marks 2 and 3
  };
  // With two stars taken, stars 1 and 2 show and just the third mark is empty; with one taken,
  // star 1 shows and marks 2 and 3 are empty. The own side's set of stars must stay hidden on an
  // opponent.
  for (const Case& c : {Case{"o0", {true, true, false}, {false, true}}, Case{"o1", {true, false, false}, {true, true}}}) {
    SCOPED_TRACE(c.id);
    const auto p = ClanWarModel::Instance().FindParticipant(c.id);
    ASSERT_NE(p, nullptr);
    engine::Transform* object = (*w->rowsBySlot->find(p->mapPosition))->transform()->parent();
    // A name that has no element counts as not shown.
    const auto shown = [&](const std::string& name) {
      const engine::Transform* t = object->Find("Stars/" + name);
      return t != nullptr && t->GetComponent<Label2D>()->IsVisible();
    };
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(shown("OpposingStar" + std::to_string(i + 1)), c.stars[static_cast<size_t>(i)]) << i;
      EXPECT_FALSE(shown("OwnStar" + std::to_string(i + 1))) << i;
    }
    EXPECT_EQ(shown("EmptyStar2"), c.empty[0]);
    EXPECT_EQ(shown("EmptyStar3"), c.empty[1]);
    EXPECT_EQ(TextOf(object->Find("Name")->GetComponent<Label2D>()), std::string("No.2 N") + c.id);
  }
}

TEST_F(MatchResultTest, APlayerOutsideTheWarBuysOnlyTierLevelsAndGetsNoMainAmount) {
  // Must come before the opening: the war data lists only me-1 on the own side, so a session under
  // another id is outside the war.
  AccountSession::Instance().SetUserId("visitor");
  SetWallet(0, 0, 0, 100);
  // Points and premium both cover the prices, so the greyed buttons of track 1 can only come from
  // the player's absence. Track 2 stays open and shows its first level's base of 20, since the
  // percentage is 100.
  PlayerData::SetCounterPoints(100);
  MatchResultWindow* w = OpenOverview();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(ClanWarModel::Instance().IsOwnPlayerAbsent());
  w->OnUpgradeLevels(0, 0, 100);
  EXPECT_FALSE(w->track1.premiumButton->IsEnabled());
  EXPECT_FALSE(w->track1.counterButton->IsEnabled());
  EXPECT_TRUE(w->track2.premiumButton->IsEnabled());
  EXPECT_TRUE(w->track2.counterButton->IsEnabled());
  EXPECT_EQ(w->track2.premiumButton->GetText(), "20");
  EXPECT_FALSE(w->upgradePulse->IsVisible()) << "the preparation marks are the participants'";
  SetTiming(0, 0, 120, 600);
  Frame(0.25f);
  Frame(0.25f);
  // The scripted war is a win that would pay 40, so the 0 comes from the player's absence and not
  // from the outcome.
  EXPECT_EQ(TextOf(w->mainAmountLabel), "0");
  EXPECT_EQ(TextOf(w->ownAttacksLeft), "-");
  EXPECT_FALSE(w->claimMarker->IsVisible());
}

// The menu badge, redrawn every 22 frames while the war's timers run, tells
// a timed gift that is ready: the chain's first at once, a later one once
// its wait has passed since the last claim.
TEST_F(MatchResultTest, TheMenuBadgeTellsATimedGiftThatIsReady) {
  TutorialManager::Instance().SetDone(true);
  MatchResultWindow* w = OpenOverview();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->timersRunning);
  const struct {
    int32_t index;
    int32_t waitedSeconds;
    bool shown;
  } cases[] = {{1, 0, true}, {2, 1000, true}, {2, 100, false}, {9, 100000, false}};
  // The table holds gifts 1 and 2 with waits of 300 and 900 seconds. Gift 1 needs no wait. For
  // gift 2, 1000 seconds is above both waits and 100 below both. Index 9 has no row, so even a
  // very long wait shows nothing.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index * 100000 + c.waitedSeconds);
    PlayerData::giftIndex = c.index;
    PlayerData::lastClaimedGiftAt = GameClock::NowMilliseconds() - int64_t{c.waitedSeconds} * 1000;
    // 23 frames are one more than the 22 between two redraws, so at least one redraw falls after
    // the values were changed.
    for (int i = 0; i < 23; ++i) Frame(0.05f);
    EXPECT_EQ(w->menuBadge->IsVisible(), c.shown);
  }
  // These fields are static and the fixture's TearDown does not touch them, so they are put back
  // here to keep the gift out of later tests.
  PlayerData::giftIndex = 0;
  PlayerData::lastClaimedGiftAt = 0;
}

TEST_F(MatchResultTest, TheMenuFrameOpensInFrontAndThePressOfAnAnimatedButtonClosesItOnce) {
  Register<ModeFrameWindow>(7953);
  MatchResultWindow* w = OpenOverview();
  ASSERT_NE(w, nullptr);
  Tap(w->menuButton);
  // The menu button's own press came before its click: the frame stays.
  ModeFrameWindow* frame = WindowManager::Instance().Get<ModeFrameWindow>();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->IsOpen());
  EXPECT_TRUE(w->linkedWindowOpen);
  EXPECT_FLOAT_EQ(frame->transform()->localPosition().z, -7.0f);
  EXPECT_FALSE(w->menuBadge->IsVisible());
  // The beginning of the touch alone closes the linked frame, without a click. The cancel
  // afterwards keeps the press from turning into one, which would open the squads.
  w->squadButton->OnTouchBegan(0.0f, 0.0f);
  EXPECT_FALSE(frame->IsOpen());
  EXPECT_FALSE(w->linkedWindowOpen);
  w->squadButton->OnTouchCancel();
  // With no frame linked any more, a press on another animated button must leave the state as it
  // is.
  w->upgradeButton->OnTouchBegan(0.0f, 0.0f);
  EXPECT_FALSE(w->linkedWindowOpen);
  w->upgradeButton->OnTouchCancel();
}

TEST_F(MatchResultTest, TheWaitWindowsCurtainWithTheReturnFlagOpensTheOverviewAndResetsTheWar) {
  ServerWaitWindow* wait = WindowManager::Instance().GetOrCreate<ServerWaitWindow>();
  ASSERT_NE(wait, nullptr);
  wait->Open();
  // A timing is put in place so that its absence at the end proves the war state was reset.
  SetTiming(0, 500, 600, 600);
  wait->openWarWindowAfter = true;
  // Calls the handler directly in place of playing the curtain's animation. The flag works once:
  // it is cleared as the overview opens, so a later curtain does not open it again.
  wait->OnCurtainAnimationFinished(UiEvent(UiEventKind::AnimationEnd, wait->rightCurtain.Get()));
  EXPECT_FALSE(wait->openWarWindowAfter);
  MatchResultWindow* w = WindowManager::Instance().Get<MatchResultWindow>();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->IsOpen());
  EXPECT_TRUE(w->pendingAction);
  EXPECT_EQ(ClanWarState::Instance().GetTiming(), nullptr);
}

TEST_F(MatchResultTest, TheSummaryAndTheSquadsCoverTheOverviewAndLeavingThemShowsItAgain) {
  MatchSummaryWindow::RegisterWindow();
  UnitSelectWindow::RegisterWindow();
  MatchResultWindow* w = OpenOverview();
  ASSERT_NE(w, nullptr);
  // The content is hidden until the reveal, so without this wait a hidden content would not show
  // that the summary had covered it.
  for (int i = 0; i < 40 && !w->revealed; ++i) Frame(0.25f);
  ASSERT_TRUE(w->revealed);
  ASSERT_TRUE(w->content->IsVisible());

  Tap(w->summaryButton);
  Exchange();
  auto* summary = WindowManager::Instance().Get<MatchSummaryWindow>();
  ASSERT_NE(summary, nullptr);
  EXPECT_FALSE(w->content->IsVisible()) << "the summary covers the overview";
  Tap(summary->backButton);
  Frame(0.25f);
  EXPECT_TRUE(w->content->IsVisible()) << "back from the summary";

  Tap(w->squadButton);
  Exchange();
  auto* squads = WindowManager::Instance().Get<UnitSelectWindow>();
  ASSERT_NE(squads, nullptr);
  EXPECT_FALSE(w->content->IsVisible());
  Tap(squads->closeButton);
  Frame(0.25f);
  EXPECT_TRUE(w->content->IsVisible()) << "back from the squads";
}

TEST_F(MatchResultTest, TheOutcomeBannerNamesTheSideAheadByStarsThenByTieBreak) {
  struct Case {
    int32_t ownStars, opponentStars, ownTieBreak, opponentTieBreak;
    int32_t caption;
  };
  MatchResultWindow* w = OpenOverview();
  ASSERT_NE(w, nullptr);
  SetTiming(0, 0, 120, 600);
  Frame(0.25f);
  const auto& own = ClanWarModel::Instance().GetOwnSummary();
  const auto& opponent = ClanWarModel::Instance().GetOpponentSummary();
  ASSERT_TRUE(own && opponent);
  // Stars come first: 9 against 12 loses even with a tie-break of 100 to 0. At 10 stars each the
  // higher tie-break leads, and equal values in both give the level text.
  for (const Case c : {Case{12, 9, 0, 0, 4601}, Case{9, 12, 100, 0, 4576}, Case{10, 10, 90, 100, 4576},
                       Case{10, 10, 100, 90, 4601}, Case{10, 10, 50, 50, 4603}}) {
    SCOPED_TRACE(c.ownStars * 1000 + c.ownTieBreak);
    // The summaries are changed in place without telling the window. That is enough, because the
    // claim button's tap compares the two sides anew each time the banner opens.
    own->stars = c.ownStars;
    opponent->stars = c.opponentStars;
    own->tieBreakValue = c.ownTieBreak;
    opponent->tieBreakValue = c.opponentTieBreak;
    Tap(w->claimButton);
    EXPECT_TRUE(w->outcomeBanner->IsVisible());
    EXPECT_EQ(TextOf(w->outcomeCaption), T(c.caption));
    Tap(w->outcomeCloseButton);
    EXPECT_FALSE(w->outcomeBanner->IsVisible());
  }
}

TEST_F(MatchResultTest, TheFinalDisplayShowsTheOutcomesBannerTextAndMainAmount) {
  struct Case {
    const char* name;
    int32_t ownStars, opponentStars, ownTieBreak, opponentTieBreak;
    bool victory, defeat;
    int32_t text;  // 0: the outcome text is hidden
    const char* main;
  };
  MatchResultWindow* w = OpenOverview();
  ASSERT_NE(w, nullptr);
  SetTiming(0, 0, 120, 600);
  Frame(0.0f);
  const auto& own = ClanWarModel::Instance().GetOwnSummary();
  const auto& opponent = ClanWarModel::Instance().GetOpponentSummary();
  ASSERT_TRUE(own && opponent);
  // Tier 2 pays a main amount of 40 for a win and 10 for a loss; no row
  // holds a level outcome, so the record keeps the amount it last held.
  const Case cases[] = {{"win", 12, 9, 0, 0, true, false, 0, "40"},
                        {"loss", 9, 12, 0, 0, false, true, MatchResultWindow::kTextDefeat, "10"},
                        {"level", 10, 10, 50, 50, false, false, MatchResultWindow::kTextLevel, "10"}};
  // The order of the cases matters: the level outcome shows the 10 that the loss before it left in
  // the record. Placed after the win it would show 40.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    own->stars = c.ownStars;
    opponent->stars = c.opponentStars;
    own->tieBreakValue = c.ownTieBreak;
    opponent->tieBreakValue = c.opponentTieBreak;
    // Shown by hand before each frame, so that a hidden text in the win case is the work of this
    // frame and not left over from an earlier one.
    w->outcomeText->SetVisible(true);
    Frame(0.0f);
    EXPECT_EQ(w->victoryBanner->IsVisible(), c.victory);
    EXPECT_EQ(w->defeatBanner->IsVisible(), c.defeat);
    if (c.text != 0) {
      EXPECT_EQ(TextOf(w->outcomeText), T(c.text));
    } else {
      EXPECT_FALSE(w->outcomeText->IsVisible()) << "a victory hides the outcome text";
    }
    EXPECT_EQ(TextOf(w->mainAmountLabel), c.main);
  }
}

TEST_F(MatchResultTest, TheOptionStartLoadsTheOwnBaseForTheSelectedOptionAndLeaves) {
  MatchResultWindow* w = OpenOverview();
  ASSERT_NE(w, nullptr);
  w->SetOptionButtons({6, 7}, {});
  Tap(w->optionButton);
  Tap(w->optionButtons[1]);
  ASSERT_EQ(w->selectedOption, 7);
  // Empties the list of recorded requests, so the count below covers what the start button sends
  // and not the opening's traffic.
  net().Clear();
  Tap(w->optionStartButton);
  EXPECT_FALSE(w->optionPanel->IsVisible());
  EXPECT_FALSE(w->pendingAction) << "the overview zooms out";
  const PlayerSummary* target = FriendListService::Instance().GetSelectedPlayer();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->userId, kSelf);
  auto* wait = WindowManager::Instance().Get<ServerWaitWindow>();
  ASSERT_TRUE(wait != nullptr && wait->IsOpen());
  // The own layout is asked for with the selected option.
  std::vector<std::string> layouts;
  // Other requests may go out alongside, so they are filtered by command. Exactly one layout must
  // be asked for, and it must carry option 7, the selected one, while the current option is still
  // 6.
  for (const auto& request : net().commands()) {
    if (request->command == 140013) layouts.push_back(JsonCodec::Serialize(*request->GetParams()));
  }
  ASSERT_EQ(layouts.size(), 1u);
  EXPECT_NE(layouts[0].find("\"layout_value\":7"), std::string::npos) << layouts[0];
}

}  // namespace
}  // namespace game
