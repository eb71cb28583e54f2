// The HUD's full refresh and its fillers: the requests a refresh sends on
// the own and on a visited base, the rank lists and tier images, the score
// colours, the work-slot events, the badges and bars, the timed panels with
// the ticker, and the clan-war area.
#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/io/Screen.h"
#include "engine/object/GameObject.h"
#include "game/models/ClanModel.h"
#include "game/models/ClanWarPoller.h"
#include "game/models/ClanWarState.h"
#include "game/core/ClientSession.h"
#include "game/core/DurationFormatter.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceNames.h"
#include "game/models/FriendListService.h"
#include "game/models/RankModel.h"
#include "game/net/messages/rank/RankStatusRequest.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/UITextInstance.h"
#include "game/ui/kit/DrawnTexts_test.h"
#include "game/ui/kit/TextContrast.h"
#include "game/ui/kit/VeskerUI.h"
#include "engine/media/Material.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"

namespace game {
namespace {

// Gives each test a freshly opened HUD with an empty request queue. The visiting flag and the
// screen resolution that tests change are static, so the fixture puts both back for the tests that
// run after it.
class MainHudRefreshPartsTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    MainHudWindow::RegisterWindow();
    hud_ = OpenWindow<MainHudWindow>();
    // A fatal failure in SetUp keeps the test body from running, so the tests use hud_ without
    // checking it for null.
    ASSERT_NE(hud_, nullptr);
    // Opening the window may already have queued requests. Dropping them here means Queued()
    // reports just what the test itself causes.
    net().Clear();
  }
  void TearDown() override {
    MainSceneController::visitView = false;
    engine::Screen::SetResolution(1024, 768, false);
    ApiTest::TearDown();
  }
  // The command numbers queued since the last clear, in order.
  static std::vector<int32_t> Queued() {
    std::vector<int32_t> numbers;
    for (const auto& request : net().commands()) numbers.push_back(request->command);
    return numbers;
  }
  static bool Has(const std::vector<int32_t>& numbers, int32_t command) {
    return std::find(numbers.begin(), numbers.end(), command) != numbers.end();
  }
  // Reads the game object's own active flag. The rank badges are switched through that flag, while
  // the other elements here are checked with IsVisible().
  static bool Active(const engine::Ref<Element2D>& element) { return element->gameObject()->activeSelf(); }
  static std::string Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }
  MainHudWindow* hud_ = nullptr;
};

TEST_F(MainHudRefreshPartsTest, TheOwnBaseAsksForItsStateAndAVisitedBaseOnlyForTheCommonTail) {
  // The tail's requests go out on both bases; the own base adds its own.
  const std::vector<int32_t> tail = {150008, 140045, 230004, 350000, 420006};
  // The same window is opened twice, and the queue is cleared before each pass so that requests
  // from the own base cannot satisfy the checks for the visit.
  for (const bool visiting : {false, true}) {
    SCOPED_TRACE(visiting ? "visiting" : "own base");
    MainSceneController::visitView = visiting;
    net().Clear();
    hud_->Open();
    const std::vector<int32_t> sent = Queued();
    for (const int32_t command : tail) EXPECT_TRUE(Has(sent, command)) << command;
    // Comparing with !visiting checks both directions: 250008 has to be sent on the own base and
    // must be absent on a visited one.
    EXPECT_EQ(Has(sent, 250008), !visiting) << "the store timers";
  }
}

// Covers 18 ranks in six tiers of three, so the expected index is (rank - 1) / 3: rank 7 gives 2,
// and ranks 16 and 18 both give 5. One tier badge and one tier image may be lit at a time.
TEST_F(MainHudRefreshPartsTest, EveryRankLightsTheTierBadgeOfItsThreeAndAChangeShowsItsTierImage) {
  ASSERT_EQ(hud_->panelRankBadges.size(), 18u);
  ASSERT_EQ(hud_->cardRankBadges.size(), 18u);
  struct Case {
    int32_t rank;
    size_t badge;
    size_t image;
  } cases[] = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 1, 1}, {7, 2, 2}, {10, 3, 3}, {13, 4, 4}, {16, 5, 5}, {18, 5, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rank);
    RankModel& model = RankModel::Instance();
    model.Rank = c.rank;
    // A previous rank of 0 differs from every rank in the table and lies below it, so each pass
    // counts as a change and the title reads as a rise. Without this reset a pass would compare
    // against the rank of the pass before.
    model.PreviousRank = 0;
    hud_->rankChanged = false;
    hud_->RefreshRankPanel();
    // All six tiers are checked, not just the expected one, so a badge or image left on from the
    // previous case fails the test.
    for (size_t i = 0; i < 6; ++i) {
      EXPECT_EQ(Active(hud_->panelRankBadgeTiers[i]), i == c.badge) << "badge " << i;
      EXPECT_EQ(hud_->rankTierImages[i]->IsVisible(), i == c.image) << "image " << i;
    }
    EXPECT_TRUE(MainHudWindow::hasRank);
    EXPECT_TRUE(hud_->rankChanged);
    EXPECT_TRUE(hud_->rankRewardMark->IsVisible());
    EXPECT_EQ(hud_->rankChangeTitleLabel->GetText(), Text(MainHudWindow::kRankUpText));
    EXPECT_EQ(model.PreviousRank, c.rank) << "shown once";
  }
  // The same rank again shows no second change; a drop reads as one.
  hud_->rankTierImages[5]->SetVisible(false);
  // The loop ended with Rank and PreviousRank both at 18. Image 5 was hidden by hand just before,
  // so it would come back only if the refresh wrongly saw a change.
  hud_->RefreshRankPanel();
  EXPECT_FALSE(hud_->rankTierImages[5]->IsVisible());
  // From 18 to 5: a smaller rank number is the lower rank, so this has to read as a drop.
  RankModel::Instance().Rank = 5;
  hud_->RefreshRankPanel();
  EXPECT_EQ(hud_->rankChangeTitleLabel->GetText(), Text(MainHudWindow::kRankDownText));
  // From the refresh, its tail hides the image again.
  RankModel::Instance().Rank = 9;
  // Rank 9 differs from the 5 shown last, so this refresh does meet a change, and still no tier
  // image may be left visible once Open() returns.
  hud_->Open();
  for (const auto& image : hud_->rankTierImages) EXPECT_FALSE(image->IsVisible());
  // On a visited base only the badges go.
  MainSceneController::visitView = true;
  // The own-base refreshes above set hasRank, which is static, so the visit has to clear it
  // actively.
  hud_->RefreshRankPanel();
  for (const auto& badge : hud_->panelRankBadges) EXPECT_FALSE(Active(badge));
  EXPECT_FALSE(MainHudWindow::hasRank);
}

// A loss is told by colour alone: -5 and 0 both print "0", and just a gain prints its amount, as
// in "+12".
TEST_F(MainHudRefreshPartsTest, TheScoreChangeIsRedBelowGreyAtAndGreenWithThePrefixAboveZero) {
  enum class Hue { Red, Grey, Green };
  struct Case {
    int32_t change;
    std::string text;
    Hue hue;
  } cases[] = {{-5, "0", Hue::Red}, {0, "0", Hue::Grey}, {12, "+12", Hue::Green}};
  // The fill's channels run from 0 to 255 while engine::Color takes 0 to 1, hence the division.
  // The alpha is 1 because the contrast is measured against an opaque chip.
  const engine::Color chip(VeskerUI::kWindowFill.r / 255.0f, VeskerUI::kWindowFill.g / 255.0f,
                           VeskerUI::kWindowFill.b / 255.0f, 1.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    PlayerData::SetScoreChange(c.change);
    hud_->RefreshScoreLabels();
    EXPECT_EQ(hud_->scoreChangeLabel->GetText(), c.text);
    // In its hue, and light enough to read on the chip it stands on.
    const engine::Color colour = hud_->scoreChangeLabel->GetTextColor();
    EXPECT_GE(TextContrast::Ratio(colour, chip), TextContrast::kLeast);
    // The hue is judged by how the channels compare, not by exact values, so a shade may be tuned
    // as long as it keeps its hue and its contrast. Grey must also stay below full white.
    switch (c.hue) {
      case Hue::Red: EXPECT_TRUE(colour.r > colour.g && colour.g == colour.b) << colour.r << " " << colour.g; break;
      case Hue::Grey: EXPECT_TRUE(colour.r == colour.g && colour.g == colour.b && colour.r < 1.0f) << colour.r; break;
      case Hue::Green: EXPECT_TRUE(colour.g > colour.r && colour.r == colour.b) << colour.g << " " << colour.r; break;
    }
  }
  // Drawn, the count and the rank's reward mark read where they stand.
  PlayerData::SetScoreChange(-5);
  hud_->RefreshScoreLabels();
  hud_->rankRewardMark->SetVisible(true);
  hud_->rankRewardMark->SetText(MainHudWindow::kRankRewardMark);
  // FaintTexts reports on everything under the HUD, but only the score change and the reward mark
  // are judged here; other entries in the list do not fail this test. The mark was shown and given
  // its text first so that it is among the drawn texts.
  for (const std::string& faint : testing::FaintTexts(*hud_->transform())) {
    EXPECT_EQ(faint.find("(ScoreChange)"), std::string::npos) << faint;
    EXPECT_EQ(faint.find("(RankReward)"), std::string::npos) << faint;
  }
}

// The visited player's data comes from the friend list's selected player, so that selection and
// the visiting flag must both be set before Open().
TEST_F(MainHudRefreshPartsTest, AVisitedBaseShowsThatPlayersPanelAndRankBadge) {
  PlayerSummary other;
  other.nickname = "Rival";
  other.level = 7;
  other.scoreChange = -3;
  other.counter = 42;
  other.rankPoints = 0;
  FriendListService::Instance().SetSelectedPlayer(other);
  MainSceneController::visitView = true;
  // Shown beforehand, so that the check below proves the refresh hides the frame of a player
  // without a clan.
  hud_->clanNameFrame->SetVisible(true);
  hud_->Open();
  EXPECT_EQ(hud_->playerNameLabel->GetText(), "Rival");
  EXPECT_EQ(hud_->scoreChangeLabel->GetText(), "0");
  EXPECT_FALSE(hud_->clanNameFrame->IsVisible()) << "not in a clan";
  EXPECT_FALSE(hud_->ownBasePanel->IsVisible());
  EXPECT_FLOAT_EQ(hud_->experienceBar->GetValue(), 1.0f) << "no level rows: a full bar";
}

// The events add up: each slot beyond the first adds the next number from 26 on, so 4 slots give
// 26, 27 and 28. A count outside 2 to 5 gives an empty list; 6 is not treated as 5.
TEST(MainHudWorkSlots, TwoToFiveSlotsReportTheirEventsAndOtherCountsNone) {
  struct Case {
    int32_t count;
    std::vector<int32_t> events;
  } cases[] = {{1, {}}, {2, {26}}, {3, {26, 27}}, {4, {26, 27, 28}}, {5, {26, 27, 28, 29}}, {6, {}}, {0, {}}};
  for (const Case& c : cases) {
    EXPECT_EQ(MainHudWindow::WorkSlotAchievementEvents(c.count), c.events) << c.count;
  }
}

TEST_F(MainHudRefreshPartsTest, TheStoreOfferBadgeReadsItsTextAndEveryEmptyStorageDrawsAnEmptyBar) {
  hud_->SetStoreOfferBadge(true);
  EXPECT_TRUE(hud_->storeOfferBadge->IsVisible());
  EXPECT_EQ(hud_->storeOfferBadge->GetText(), Text(MainHudWindow::kStoreOfferText));
  hud_->SetStoreOfferBadge(false);
  EXPECT_FALSE(hud_->storeOfferBadge->IsVisible());

  // Stock is held while every capacity is 0, so a plain stock / capacity would divide by zero. The
  // bars have to read 0 instead.
  SetWallet(500, 500, 500, 0);
  PlayerData::SetCapacity1(0);
  PlayerData::SetCapacity2(0);
  PlayerData::SetCapacity3(0);
  hud_->RefreshResourceBars();
  for (const auto& bar : hud_->resourceBars) EXPECT_FLOAT_EQ(bar->GetValue(), 0.0f);
  // With a capacity of 1000 the first bar shows 500 / 1000 = 0.5, which also ties the first
  // capacity to the first bar.
  PlayerData::SetCapacity1(1000);
  hud_->RefreshResourceBars();
  EXPECT_FLOAT_EQ(hud_->resourceBars[0]->GetValue(), 0.5f);
}

TEST(MainHudTimedPanels, TheStoreBonusPriceRoundsUpAndTheTickerBackgroundFitsTheScreen) {
  // 499 less 20 percent is 399.2 and becomes 400. The next line's 500 less 20 percent is exactly
  // 400 and must stay there, so float error may not push a whole price up by one.
  EXPECT_EQ(MainHudWindow::DiscountedPrice(499, 20.0f), 400) << "399.2";
  EXPECT_EQ(MainHudWindow::DiscountedPrice(500, 20.0f), 400);
  EXPECT_EQ(MainHudWindow::DiscountedPrice(499, 50.0f), 250) << "249.5";
  // The first three sizes have fixed scales; the last two scale with the width, so 1024 gives
  // about 533.3. Of these sizes only 2732x1600 also shifts the background, by 10.
  struct Case {
    int32_t width, height;
    float scale, x, shift;
  } cases[] = {
      {2048, 1536, 720.0f, 465.0f, 0.0f}, {1280, 960, 750.0f, 465.0f, 0.0f},
      {1600, 900, 870.0f, 475.0f, 0.0f},  {2732, 1600, 2732.0f * 0.5208333f, 465.0f, 10.0f},
      {1024, 768, 1024.0f * 0.5208333f, 465.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const MainHudWindow::TickerBackground fit = MainHudWindow::TickerBackgroundFor(c.width, c.height);
    EXPECT_FLOAT_EQ(fit.scaleX, c.scale);
    EXPECT_FLOAT_EQ(fit.x, c.x);
    EXPECT_FLOAT_EQ(fit.shiftY, c.shift);
  }
}

TEST_F(MainHudRefreshPartsTest, TheTickerRunsLeftAndReentersOnTheRight) {
  // Both switches and the text are set before Open(), because the refresh it runs is what puts the
  // panel up.
  PlayerData::tickerOn = true;
  PlayerData::announcementOn = true;
  PlayerData::announcementText = "Double loot this weekend";
  hud_->Open();
  ASSERT_TRUE(hud_->tickerPanel->IsVisible()) << "the refresh puts it up";
  Label2D& label = *hud_->tickerLabel;
  // The frame step moves it.
  Frame(0.1f);
  // Positions are given relative to half the text's width, so the numbers below hold whatever
  // width the font gives the announcement. At x = half the text's left edge sits at 0.
  const float half = label.GetTextSize().x * 0.5f;
  label.SetLocalPosition(half + 100.0f, 0.0f, 0.0f);
  // 0.2 s at 50 units a second is 10 units, from half + 100 to half + 90.
  Frame(0.2f);
  EXPECT_FLOAT_EQ(label.GetLocalPosition().x, half + 90.0f) << "50 units a second";
  EXPECT_EQ(label.GetText(), PlayerData::announcementText);
  // It draws through the ticker's shader, with the font's texture.
  ASSERT_NE(label.GetTextInstance(), nullptr);
  const std::shared_ptr<engine::Material>& material = label.GetTextInstance()->GetMaterial();
  ASSERT_NE(material, nullptr);
  ASSERT_NE(material->shader(), nullptr);
  EXPECT_EQ(material->shader()->name(), MainHudWindow::kTickerShaderName);
  EXPECT_NE(material->mainTexture(), nullptr);
  // A plain step of 0.1 s would take the label from half + 12 to half + 7. That is far enough left
  // for it to be put back on the right, at half + 790.
  label.SetLocalPosition(half + 12.0f, 0.0f, 0.0f);
  Frame(0.1f);
  EXPECT_FLOAT_EQ(label.GetLocalPosition().x, half + 790.0f);
  // The background's drop on the largest screen is taken once, not per frame.
  engine::Screen::SetResolution(2732, 1600, false);
  auto* background = hud_->tickerPanel->GetChildComponent<Element2D>(MainHudWindow::kTickerBackgroundName);
  ASSERT_NE(background, nullptr);
  // Read after the resolution changes but before any step has seen it, so it is the height before
  // the drop. Three steps then have to lower it by 10 in total, not by 30.
  const float y = background->GetLocalPosition().y;
  for (int i = 0; i < 3; ++i) hud_->StepAnnouncementTicker();
  EXPECT_FLOAT_EQ(background->GetLocalPosition().y, y - 10.0f);
  EXPECT_FLOAT_EQ(background->GetLocalScale().x, 2732.0f * 0.5208333f);
  // The switch off takes it down.
  PlayerData::announcementOn = false;
  // tickerOn is still true here, so announcementOn alone is enough to take the panel down.
  hud_->StepAnnouncementTicker();
  EXPECT_FALSE(hud_->tickerPanel->IsVisible());
}

// Walks one HUD through a war record, a repeat of the same phase, a war without a clock and a
// countdown. The steps build on each other: the repeat relies on the phase remembered from the
// first record.
TEST_F(MainHudRefreshPartsTest, TheClanWarCaptionNamesThePhaseOnceAndTheClockFollowsTheWar) {
  auto timing = std::make_shared<ClanWarTiming>();
  timing->phase1Seconds = 0;
  // Phase 2 is the only one with time left, which is why the caption ends in "2" and the
  // remembered phase is 2.
  timing->phase2Seconds = 120;
  timing->phase3Seconds = 0;
  timing->pollSeconds = 5;
  timing->participating = 1;
  ClanWarState& state = ClanWarState::Instance();
  Label2D& caption = *hud_->clanWarPhaseLabel;
  auto* clip = caption.gameObject()->GetComponent<TimescaleIndependentAnimation>();
  caption.SetVisible(false);
  // The answer is prepared before the record is applied, because taking a war record makes the HUD
  // ask for the player's data.
  AnswerPlayerDataWithWallet();
  state.ApplyTiming(timing);  // the record redraws the caption
  EXPECT_EQ(caption.GetText(), Text(MainHudWindow::kClanWarPhaseText) + std::string(DurationFormatter::kSpacer) + "2");
  EXPECT_TRUE(caption.IsVisible());
  EXPECT_TRUE(clip->IsPlaying()) << "the first showing plays its clip";
  EXPECT_EQ(hud_->shownClanWarPhase, 2);
  // The same phase again leaves the caption alone.
  caption.SetVisible(false);
  clip->Stop();
  // shownClanWarPhase already holds 2, so this call finds nothing new. Hiding the caption and
  // stopping the clip first makes a wrong second showing visible.
  hud_->RefreshClanWarPhase();
  EXPECT_FALSE(caption.IsVisible());

  // A war without a clock: the clock reads 0 s, and a shown caption goes.
  timing->phase3Seconds = -1;
  caption.SetVisible(true);
  hud_->clanWarTimerLabel->SetVisible(true);
  // The 300 passed in must not reach the label: with phase 3 at -1 the clock is written as zero
  // and then hidden along with the caption. The record was changed in place, with no new
  // ApplyTiming call.
  hud_->RefreshClanWarTimer(300);
  EXPECT_EQ(hud_->clanWarTimerLabel->GetText(), DurationFormatter::FormatClock(0));
  EXPECT_FALSE(caption.IsVisible());
  EXPECT_FALSE(hud_->clanWarTimerLabel->IsVisible());

  // A running countdown: an officer's clock goes, an ordinary member's stays.
  for (const int32_t rank : {1, 2, 3}) {
    SCOPED_TRACE(rank);
    ClanModel::Instance().ownMember.rank = rank;
    // Shown again on each pass, since the passes for ranks 1 and 2 hide it and rank 3 has to be
    // seen keeping it.
    hud_->clanWarTimerLabel->SetVisible(true);
    hud_->ApplyClanWarState(60);
    EXPECT_EQ(hud_->clanWarTimerLabel->IsVisible(), rank == 3);
  }
  hud_->clanWarTimerLabel->SetVisible(true);
  // The member's rank is still 3 from the loop, a rank that keeps the clock at 60 seconds, so it
  // is the 0 that hides it here.
  hud_->ApplyClanWarState(0);
  EXPECT_FALSE(hud_->clanWarTimerLabel->IsVisible()) << "no countdown";
  // Every binding leaves one click listener and lists the button again.
  const size_t listed = hud_->buttonList.size();
  // Binding again replaces the click listener but appends to buttonList without looking for the
  // button, so each further call makes that list one entry longer.
  hud_->BindShortcutButton();
  EXPECT_EQ(hud_->clanWarButton->GetListenerCount(UiEventKind::Click), 1);
  EXPECT_EQ(hud_->buttonList.size(), listed + 1);
}

// No refresh is called by hand in this test. Each check shows that the model's own change reaches
// the open HUD.
TEST_F(MainHudRefreshPartsTest, TheRankReplyAndTheWarsTimingRedrawTheOpenHud) {
  // Ranks 1 and 2 from 100 and 200 points.
  ClientSession::ReloadContent();
  TableGrid ranks;
  for (int i = 1; i <= 4; ++i) {
    const std::string n = std::to_string(i);
    // The fifth column holds the points a rank starts at, 100 times its number. The 150 points
    // below therefore lie between rank 1 at 100 and rank 2 at 200, and give rank 1.
    ranks.push_back({n, "0", "0", "rank_" + n, std::to_string(100 * i), "0", "0", "0", "0", "0", "0", "end"});
  }
  WriteDataTables({TablePacker::Pack(std::string(ResourceNames::kRankTable), ranks)});
  // The request object is filled in by hand and passed straight to the model as the server's
  // record; it is not sent.
  RankStatusRequest record(nullptr);
  record.points = 150;
  RankModel::Instance().ApplyServerRecord(record);
  EXPECT_TRUE(Active(hud_->panelRankBadgeTiers[0])) << "rank 1 lights the first tier";
  EXPECT_TRUE(MainHudWindow::hasRank);

  // A war record: the HUD takes the phase time (asking for the player's
  // data) and names the phase; once no phase runs, the clock and the mark go.
  AnswerPlayerDataWithWallet();
  // Cleared after the answer is prepared and before the record is applied, so the 130001 found
  // below must come from ApplyTiming.
  net().Clear();
  auto timing = std::make_shared<ClanWarTiming>();
  timing->phase2Seconds = 120;
  timing->pollSeconds = 5;
  timing->participating = 1;
  hud_->clanWarPhaseLabel->SetVisible(false);
  ClanWarState::Instance().ApplyTiming(timing);
  EXPECT_TRUE(Has(Queued(), 130001)) << "the player's data";
  EXPECT_EQ(hud_->clanWarPhaseLabel->GetText(),
            Text(MainHudWindow::kClanWarPhaseText) + std::string(DurationFormatter::kSpacer) + "2");
  EXPECT_TRUE(hud_->clanWarPhaseLabel->IsVisible());
  // The clock and the mark are shown by hand so that the next record has something to take away.
  hud_->clanWarTimerLabel->SetVisible(true);
  hud_->clanWarActionMark->SetVisible(true);
  // No phase time is set on this record, only participation: the player is still in the war, but
  // no phase is running.
  auto over = std::make_shared<ClanWarTiming>();
  over->participating = 1;
  ClanWarState::Instance().ApplyTiming(over);
  EXPECT_FALSE(hud_->clanWarTimerLabel->IsVisible());
  EXPECT_FALSE(hud_->clanWarActionMark->IsVisible());
  EXPECT_FALSE(hud_->clanWarPhaseLabel->IsVisible());
  Exchange();

  // Shown first, so that the check proves that leaving the war screens hides it on the open HUD.
  hud_->clanWarElement->SetVisible(true);
  ClanWarPoller::Instance().LeaveWarScreens();
  EXPECT_FALSE(hud_->clanWarElement->IsVisible()) << "leaving the war takes its button away";
}

}  // namespace
}  // namespace game
