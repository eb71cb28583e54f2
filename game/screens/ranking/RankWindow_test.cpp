// The rank window opened by the HUD's level-reward button against a rank
// table: the ladder's emblems and progress bars, the current reward's
// slots, the claim and its cooldown counted down by the frame loop.

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/FileIO.h"
#include "engine/object/Transform.h"
#include "game/core/GameClock.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/models/RankModel.h"
#include "game/models/PlayerData.h"
#include "game/screens/store/HubScreen.h"
#include "game/screens/ranking/RankWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/ItemCell2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/UiEventKind.h"

namespace game {
namespace {

constexpr int32_t kRows = 16;

class RankWindowTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    // 16 ranks at 100, 200, ... 1600 points; rank 2 rewards resource 1 and
    // counter points only, the others nothing.
    TableGrid grid;
    for (int32_t i = 1; i <= kRows; ++i) {
      const std::string s = std::to_string(i);
      const bool two = i == 2;
      grid.push_back({s, "0", "0", "rank_x_" + std::to_string((i - 1) / 3 + 1) + "_" + std::to_string((i - 1) % 3 + 1),
                      std::to_string(100 * i), std::to_string(10 * i), two ? "50" : "0", "0", "0", "0",
                      two ? "7" : "0", "row " + s});
    }
    const std::string path = AssetBundleManager::GetBuiltInBundlePath(ResourceNames::kBundleFileNames[0]);
    ASSERT_TRUE(engine::FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string()));
    ASSERT_TRUE(engine::FileIO::WriteAllBytes(
        path, TablePacker::BuildDataBundle({TablePacker::Pack(std::string(ResourceNames::kRankTable), grid)}, 1)));
    MainHudWindow::hudInputReady = true;
    MainHudWindow::RegisterWindow();
    RankWindow::RegisterWindow();
    hud_ = OpenWindow<MainHudWindow>();
    ASSERT_NE(hud_, nullptr);
    net().Clear();
  }
  void TearDown() override {
    MainHudWindow::hudInputReady = true;
    ApiTest::TearDown();
  }
  // The rank record for the points with that cooldown, through the HUD's
  // level-reward button and the 300001 reply.
  RankWindow* OpenWith(int32_t points, float cooldown) {
    ScriptReply(300001, JsonCodec::Deserialize(R"({"rank_display":"0","rank_points":")" + std::to_string(points) +
                                               R"(","rank_shown_points":"0","rank_season_left":")" + std::to_string(cooldown) +
                                               R"(","rank_period_end":"0","timed_pass_end":"0"})"));
    ScriptReply(300002, JsonCodec::Deserialize(
                            R"({"res1":"1050","res2":"0","res3":"0","capped_points":"0","counter_points":"7"})"));
    MainHudWindow::hudInputReady = true;
    hud_->levelRewardButton->Raise(UiEventKind::Click);
    Exchange();
    auto* window = WindowManager::Instance().Get<RankWindow>();
    return window != nullptr && window->IsOpen() ? window : nullptr;
  }
  static ItemCell2D* Cell(RankWindow& w, int32_t i) { return dynamic_cast<ItemCell2D*>(w.ladder->GetItem(i)); }
  static ProgressBar2D* Bar(RankWindow& w, int32_t i) {
    return Cell(w, i)->transform()->Find(std::string(RankWindow::kBarChild))->GetComponent<ProgressBar2D>();
  }
  MainHudWindow* hud_ = nullptr;
};

TEST_F(RankWindowTest, TheLadderShowsEachRanksTierAndThePlayersProgress) {
  RankWindow* window = OpenWith(350, 0.0f);  // rank 3, halfway to rank 4
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(RankModel::Instance().Rank, 3);
  ASSERT_EQ(window->ladder->GetItemCount(), kRows);
  const struct {
    int32_t cell;
    size_t emblem;
  } emblems[] = {{0, 0}, {1, 0}, {2, 0}, {12, 4}, {13, 4}, {14, 4}, {15, 5}};
  for (const auto& e : emblems) {
    for (size_t t = 0; t < RankWindow::kTiers; ++t) {
      EXPECT_EQ(Cell(*window, e.cell)->GetElement(RankWindow::kCellTier1 + t)->IsVisible(), t == e.emblem)
          << e.cell << " " << t;
    }
    EXPECT_TRUE(Cell(*window, e.cell)->GetElement(RankWindow::kCellDivision1 + static_cast<size_t>(e.cell % 3))
                    ->IsVisible());
  }
  // Cell 0 past rank 1 and cell 2 past rank 3 are full, cell 3 halfway,
  // cells beyond hidden.
  const struct {
    int32_t cell;
    bool shown;
    float length;
  } bars[] = {{0, true, 133.0f}, {2, true, 133.0f}, {3, true, 66.5f}, {4, false, 0.0f}};
  for (const auto& b : bars) {
    EXPECT_EQ(Bar(*window, b.cell)->IsVisible(), b.shown) << b.cell;
    if (b.shown) {
      EXPECT_FLOAT_EQ(Bar(*window, b.cell)->maxLength, b.length) << b.cell;
    }
  }
  for (int32_t i = 0; i < kRows; ++i) {
    EXPECT_EQ(Cell(*window, i)->GetElement(RankWindow::kCellMark1)->IsVisible(), i == 2) << i;
    EXPECT_EQ(Cell(*window, i)->GetElement(RankWindow::kCellHighlight)->IsVisible(), i == 2) << i;
  }
  EXPECT_TRUE(window->tierEmblems[0]->IsVisible());
  EXPECT_FALSE(window->tierEmblems[1]->IsVisible());
}

TEST_F(RankWindowTest, TheRewardSlotsTakeTheNonZeroAmountsAndTheClaimWaitsOutItsCooldown) {
  RankWindow* window = OpenWith(200, 0.0f);  // rank 2
  ASSERT_NE(window, nullptr);
  Element2D* reward = window->rewardContainer.Get();
  const auto slot = [&](int32_t n) {
    return reward->transform()->Find(std::string(RankWindow::kSlotPrefix) + std::to_string(n))->GetComponent<Label2D>();
  };
  EXPECT_EQ(slot(1)->GetText(), "50");
  EXPECT_EQ(slot(2)->GetText(), "7");
  for (int32_t n = 3; n <= 5; ++n) EXPECT_FALSE(slot(n)->IsVisible()) << n;
  ASSERT_TRUE(window->claimButton->IsEnabled());

  window->claimButton->Raise(UiEventKind::Click);
  EXPECT_FALSE(window->claimButton->IsEnabled());
  EXPECT_FLOAT_EQ(RankModel::Instance().SeasonSecondsLeft, RankWindow::kClaimCooldownSeconds);
  SetWallet(1000, 0, 0, 0);
  Exchange();
  ASSERT_EQ(server_->CommandsOf(300002).size(), 1u);
  EXPECT_EQ(Params(300002).find(R"("res1":50)") != std::string::npos, true) << Params(300002);
  EXPECT_EQ(window->walletLabels[0]->GetText(), "1,050") << "the claim's reply redraws the bar";
  const float left = RankModel::Instance().SeasonSecondsLeft;
  Frame(0.25f);
  EXPECT_FLOAT_EQ(RankModel::Instance().SeasonSecondsLeft, left - 0.25f);
  EXPECT_FALSE(window->claimButton->IsEnabled());
  // The cooldown run out, the open window enables the button by itself.
  RankModel::Instance().SeasonSecondsLeft = 0.1f;
  Frame(0.25f);
  Frame(0.25f);
  EXPECT_TRUE(window->claimButton->IsEnabled());
  EXPECT_FALSE(window->cooldownLabel->IsVisible());
}

class RankTimedButtonTest : public RankWindowTest {
 protected:
  void SetUp() override {
    extraTexts_ = {RankWindow::kTimedShopText, RankWindow::kTimedShopRunningText};
    RankWindowTest::SetUp();
  }
  void TearDown() override {
    PlayerData::SetRankPeriodEnd(0);
    PlayerData::SetTimedPassEnd(0);
    RankWindowTest::TearDown();
  }
};

// The timed shop button counts the rank timer down; once it has run out the
// button offers the timed shop unless a timed item still runs.
TEST_F(RankTimedButtonTest, TheTimedButtonCountsDownThenOffersTheShopUnlessAnItemRuns) {
  RankWindow* window = OpenWith(200, 0.0f);
  ASSERT_NE(window, nullptr);
  Button2D* button = window->timedButton.Get();
  ASSERT_NE(button, nullptr);
  // The countdown sits in the button's holder.
  engine::Transform* holder = button->transform()->Find("TimedHolder");
  ASSERT_NE(holder, nullptr);
  engine::Transform* countdown = holder->Find(std::string(RankWindow::kCountdownChild));
  ASSERT_NE(countdown, nullptr);
  auto* label = countdown->GetComponent<Label2D>();
  const auto now = static_cast<int32_t>(GameClock::NowSeconds());
  const struct {
    const char* name;
    int32_t periodEnd;
    int32_t passEnd;
    bool countdownShown;
    std::string text;
    bool enabled;
  } cases[] = {
      {"the rank timer runs", now + 3600, 0, true, "", false},
      {"the timer is over, no item runs", now - 1000, now - 1000, false, "#4653", true},
      {"the timer is over, an item runs", now - 1000, now + 3600, false, "#4654", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every refresh disables the button again and asks for the rank, whose
    // reply brings the case's two timers (read as floats, hence the margins
    // of more than a float's step at these values).
    ScriptReply(300001, JsonCodec::Deserialize(R"({"rank_display":"0","rank_points":"200","rank_shown_points":"0",)"
                                               R"("rank_season_left":"0","rank_period_end":")" +
                                               std::to_string(c.periodEnd) + R"(","timed_pass_end":")" +
                                               std::to_string(c.passEnd) + R"("})"));
    PlayerData::SetRankPeriodEnd(c.periodEnd);
    PlayerData::SetTimedPassEnd(c.passEnd);
    window->Refresh();
    Exchange();
    Frame(0.0f);
    EXPECT_EQ(label->IsVisible(), c.countdownShown);
    EXPECT_EQ(button->GetText(), c.text);
    EXPECT_EQ(button->IsEnabled(), c.enabled);
  }
}

TEST_F(RankWindowTest, AnUnrankedPlayerSeesNoEmblemNoClaimAndTheDetailOfRankOne) {
  RankWindow* window = OpenWith(50, 0.0f);
  ASSERT_NE(window, nullptr);
  for (const auto& emblem : window->tierEmblems) EXPECT_FALSE(emblem->IsVisible());
  EXPECT_TRUE(window->unrankedElement->IsVisible());
  EXPECT_FALSE(window->claimButton->IsVisible());
  EXPECT_FALSE(window->timedButton->IsVisible());
  EXPECT_EQ(window->detailRowText->GetText(), "row 1");
  EXPECT_EQ(window->detailPointsNeeded->GetText(), "50");
  for (int32_t i = 0; i < kRows; ++i) EXPECT_FALSE(Cell(*window, i)->GetElement(RankWindow::kCellMark1)->IsVisible());
  EXPECT_TRUE(Bar(*window, 0)->IsVisible()) << "the way to rank 1";
  EXPECT_FALSE(Bar(*window, 1)->IsVisible());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The timed-shop button opens the store on its timed list: the list shows
// on its own, the store's panels that open over it stay closed, also once
// the video panel was shown and closed by its own button.
TEST_F(RankWindowTest, TheTimedShopOpensTheStoreOnItsListWithNoPanelOverIt) {
  HubScreen::RegisterWindow();
  for (const bool videoSeen : {false, true}) {
    RankWindow* window = OpenWith(350, 0.0f);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->timedButton);
    window->timedButton->Raise(UiEventKind::Click);
    auto* hub = WindowManager::Instance().Get<HubScreen>();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(hub->IsOpen());
    EXPECT_EQ(hub->tab5Order, 1);
    for (const auto& panel : {hub->videoPanel, hub->specialPurchasePanel, hub->timedOfferPanel}) {
      ASSERT_TRUE(panel);
      EXPECT_FALSE(panel->gameObject()->activeInHierarchy()) << panel->gameObject()->name() << " " << videoSeen;
    }
    if (!videoSeen) {
      hub->OpenVideoPanel();
      ASSERT_TRUE(hub->videoPanel->gameObject()->activeInHierarchy());
      hub->videoCloseButton->Raise(UiEventKind::Click);
    }
    hub->Close();
  }
}

}  // namespace
}  // namespace game
