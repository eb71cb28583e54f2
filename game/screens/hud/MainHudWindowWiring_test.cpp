// What reaches the HUD from outside, through its real callers: the frame
// loop's boost timer, the war entry's availability request and
// its reply, a finished main building's notices, the tutorial's finished
// step, the rank window's close and the rewarded content's hold of the
// flow's free call.
#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"
#include "game/api/BaseLevelTables_test.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/base/BaseView.h"
#include "game/base/presentation/CameraZoom.h"
#include "game/models/ClanModel.h"
#include "game/models/ClanWarState.h"
#include "game/base/PlayerProfile.h"
#include "game/core/ClientSession.h"
#include "game/core/DurationFormatter.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/MapObjectData.h"
#include "game/models/StateFlowMachine.h"
#include "game/models/PlayerData.h"
#include "game/screens/ranking/RankWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/WindowManager.h"
#include "engine/media/Camera.h"
#include "game/flow/TutorialManager.h"

namespace game {
namespace {

// The first command is queued by refreshing the war entry; the second follows only from a reply to
// it whose war_flag is "1".
constexpr int32_t kFeatureStateCommand = 120013;
constexpr int32_t kWarStatusCommand = 320001;

// Drives the HUD through other objects' calls and through server replies. Two places show a
// request: the client's queue before an exchange, read by Queued and Count, and the server's
// record after it, read through CommandsOf.
class MainHudWiringTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    // The list has to reach past the highest index used, 4712; every slot not filled here stays an
    // empty text.
    std::vector<std::string> texts(4800);
    texts[MainHudWindow::kLevel4NoticeText] = "The clan opens";
    texts[MainHudWindow::kLevel5NoticeText] = "The exchange opens";
    texts[MainHudWindow::kClanWarNoticeText] = "The clan war opens";
    texts[4517] = "Clan war";
    texts[4712] = "Not for your clan";
    ASSERT_TRUE(testing::LoadTextsForTesting(texts));
    MainHudWindow::RegisterWindow();
    hud_ = OpenWindow<MainHudWindow>();
    ASSERT_NE(hud_, nullptr);
    // The player's data is answered and the queue emptied last, so each test counts only the
    // requests it causes.
    AnswerPlayerDataWithWallet();
    net().Clear();
  }
  void TearDown() override {
    // These are process-wide values; a boost end left in the future would bring the timer up in
    // later tests.
    PlayerData::BoostEndTime = 0;
    PlayerData::announcementOn = false;
    PlayerProfile::Instance().Reset();
    ClanWarState::Instance().Reset();
    ApiTest::TearDown();
  }
  static std::vector<int32_t> Queued() {
    std::vector<int32_t> numbers;
    for (const auto& request : net().commands()) numbers.push_back(request->command);
    return numbers;
  }
  static int Count(int32_t command) {
    // Kept in a local because Queued returns a new vector on each call, and begin and end must
    // come from the same one.
    const std::vector<int32_t> sent = Queued();
    return static_cast<int>(std::count(sent.begin(), sent.end(), command));
  }
  static std::string Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }
  // An empty result means the notice is hidden or one of its elements is missing, which is how the
  // case without a notice is checked.
  static std::string NoticeText(const MainHudWindow& hud) {
    return hud.optionalButtonB && hud.optionalButtonB->IsVisible() && hud.featureNoticeLabel
               ? hud.featureNoticeLabel->GetText()
               : std::string();
  }
  MainHudWindow* hud_ = nullptr;
};

TEST_F(MainHudWiringTest, TheFrameLoopShowsTheBoostTimerWhileABoostRuns) {
  ASSERT_TRUE(hud_->boostTimerPanel);
  PlayerData::BoostEndTime = GameClock::NowSeconds() + 90;
  // The clock is read on both sides of the frame. With the end 90 seconds ahead the label normally
  // shows 90, but 89 if the second turns during the frame, and both must pass.
  const int64_t before = GameClock::NowSeconds();
  Frame(0.1f);
  const int64_t after = GameClock::NowSeconds();
  EXPECT_TRUE(hud_->boostTimerPanel->IsVisible());
  // The frame read the device clock, whose second may have turned since.
  const std::string shown = hud_->boostTimerLabel->GetText();
  EXPECT_TRUE(shown == DurationFormatter::Format(static_cast<int32_t>(PlayerData::BoostEndTime - before)) ||
              shown == DurationFormatter::Format(static_cast<int32_t>(PlayerData::BoostEndTime - after)))
      << shown;
  PlayerData::BoostEndTime = GameClock::NowSeconds() - 1;
  Frame(0.1f);
  EXPECT_FALSE(hud_->boostTimerPanel->IsVisible()) << "the boost is over";
}

TEST_F(MainHudWiringTest, TheWarEntryAsksWhetherTheWarIsOpenAndItsReplyShowsTheAreaAndAsksTheStatus) {
  ClanModel::Instance().SetClanId(7);
  struct Case {
    const char* flag;
    bool shown;
    int statusRequests;
    int boxes;
  };
  // An open war shows the area and asks for the status once. A closed one hides the area, asks
  // nothing and opens one message box instead.
  const Case cases[] = {{"1", true, 1, 0}, {"0", false, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag);
    // The reply has to be in place before the exchange below. The flag travels as a string, not as
    // a number.
    ScriptReply(kFeatureStateCommand, JsonData(JsonObject{{"war_flag", JsonData(std::string(c.flag))}}));
    net().Clear();
    // The server's record and the list of boxes grow across the cases, so both are compared with
    // their size beforehand. In the second case the status request of the first is already in
    // there and must not count again.
    const size_t statusBefore = server_->CommandsOf(kWarStatusCommand).size();
    const std::vector<Box>& before = boxes();
    // boxes() gives a reference to the live list, so the matching boxes are counted now, before
    // the exchange can add one.
    const auto boxesBefore =
        std::count_if(before.begin(), before.end(), [](const Box& b) { return b.title == "Clan war"; });
    hud_->clanWarElement->SetVisible(!c.shown);
    hud_->RefreshClanWarEntry();
    EXPECT_EQ(Count(kFeatureStateCommand), 1);
    EXPECT_EQ(Count(kWarStatusCommand), 0) << "the status waits for the availability";
    // One exchange covers the whole chain: the availability request, its reply and the status
    // request that the reply sets off.
    Exchange();
    EXPECT_EQ(hud_->clanWarElement->IsVisible(), c.shown);
    EXPECT_EQ(server_->CommandsOf(kWarStatusCommand).size() - statusBefore, static_cast<size_t>(c.statusRequests));
    const std::vector<Box>& shown = boxes();
    EXPECT_EQ(std::count_if(shown.begin(), shown.end(), [](const Box& b) { return b.title == "Clan war"; }) -
                  boxesBefore,
              c.boxes);
  }
}

TEST_F(MainHudWiringTest, AFinishedMainBuildingLevelShowsItsNotice) {
  // The main building's type (kind 1), whose object the upgrade makes anew.
  ClientSession::ReloadContent();
  // Written after the reload, so that the building types come from these tables.
  testing::WriteBaseLevelTables();
  ASSERT_NE(GameDataRegistry::Instance().GetBuildingTypeRow(1), nullptr);
  struct Case {
    int32_t before;
    std::string notice;
  };
  // The key is the level before the work ends: finishing at 3 makes level 4 and its notice,
  // finishing at 4 makes level 5. Finishing at 6 makes level 7, which has none.
  const Case cases[] = {{3, Text(MainHudWindow::kLevel4NoticeText)},
                        {4, Text(MainHudWindow::kLevel5NoticeText)},
                        {6, ""}};
  int32_t id = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    TutorialManager::Instance().SetDone(true);  // each second-track start takes it back
    // The notice of the previous case would still be up; without hiding it the last case would
    // read the level 5 text instead of nothing.
    hud_->optionalButtonB->SetVisible(false);
    Building* main = AddBuilding(++id, 1, c.before, {4, static_cast<int32_t>(4 + 5 * (id - 40))});
    ASSERT_NE(main, nullptr);
    main->record()->kind = BuildingKind::MainBuilding;
    // The upgrade is finished through the base view, not by calling the HUD, so the test also
    // covers the link between them.
    BaseView::Instance().FinishBuildingWork(*main);
    EXPECT_EQ(NoticeText(*hud_), c.notice);
  }
}

TEST_F(MainHudWiringTest, TheRankWindowsCloseClearsTheShownRankChange) {
  RankWindow::RegisterWindow();
  RankWindow* rank = OpenWindow<RankWindow>();
  ASSERT_NE(rank, nullptr);
  // The flag and the mark's text are both set beforehand, so that the close has to clear each of
  // them.
  hud_->rankChanged = true;
  hud_->rankRewardMark->SetVisible(true);
  hud_->rankRewardMark->SetText("!");
  const UiEvent click(UiEventKind::Click, nullptr);
  rank->OnClose(click);
  EXPECT_FALSE(hud_->rankChanged);
  EXPECT_EQ(hud_->rankRewardMark->GetText(), "");
}

TEST_F(MainHudWiringTest, RewardedContentHoldsTheFlowsFreeCallForThreeSeconds) {
  StateFlowMachine& flow = StateFlowMachine::Instance();
  flow.ContentCooldown = false;
  flow.StartRewardedContent();
  EXPECT_TRUE(flow.ContentCooldown);
  // Checked on both sides of the three seconds: still held at 2.5, released by 3.5.
  Advance(2.5f);
  EXPECT_TRUE(flow.ContentCooldown);
  Advance(1.0f);
  EXPECT_FALSE(flow.ContentCooldown);
}

// The placement zoom hands the HUD's screen over: hidden once zoomed in,
// given back with the zoom-out. A zoom-out begun while the HUD still shows
// (the zoom-in not over) hides it instead.
TEST_F(MainHudWiringTest, ThePlacementZoomHidesTheHudAndItsZoomOutGivesItBack) {
  VeskerUI* kit = testing::MakeHighResolutionRoot();
  ASSERT_NE(kit, nullptr);
  // Starts well above the size of 1.0 that the loop below waits for, so the zoom-in takes more
  // than one step.
  kit->interfaceCamera->SetOrthographicSize(5.0f);
  hud_->ShowScreenAgain();  // the HUD as the base shows it
  ASSERT_TRUE(hud_->IsShown());
  CameraZoom& zoom = CameraZoom::Instance();
  zoom.Capture();
  zoom.BeginZoomIn();
  ASSERT_NE(zoom.GetClone(), nullptr);
  EXPECT_TRUE(hud_->IsShown()) << "while the zoom runs";
  // The cap of 1000 frames turns a zoom that never arrives into a failed check rather than an
  // endless loop. Each round advances the time first and then lets the zoom take its step.
  for (int i = 0; i < 1000 && zoom.GetCurrentSize() > 1.0f; ++i) {
    Frame(0.1f);
    zoom.Step();
  }
  EXPECT_FALSE(hud_->IsShown()) << "zoomed in";
  zoom.BeginZoomOut();
  // The HUD is back as soon as the zoom-out begins, not when it ends.
  EXPECT_TRUE(hud_->IsShown()) << "the zoom-out gives it back";
  // The clone exists while a zoom is under way, so its disappearance marks the end of the
  // zoom-out. Only then can a fresh zoom-in start.
  for (int i = 0; i < 1000 && zoom.GetClone() != nullptr; ++i) {
    Frame(0.1f);
    zoom.Step();
  }
  zoom.BeginZoomIn();
  // A single step leaves the zoom-in unfinished with the HUD still shown, the state in which a
  // zoom-out hides it.
  Frame(0.1f);
  zoom.Step();
  ASSERT_TRUE(hud_->IsShown());
  zoom.BeginZoomOut();
  EXPECT_FALSE(hud_->IsShown()) << "a zoom-out over a shown HUD hides it";
}

}  // namespace
}  // namespace game
