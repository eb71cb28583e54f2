// The time skip window against the test server: the steps a building's
// remaining time allows, the price with and without the discount, the free
// skip, and what a purchase charges and sends.

#include "game/screens/upgrade/TimeSkipWindow.h"

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/FileIO.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/DurationFormatter.h"
#include "game/core/GameClock.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/DemoTables_test.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/models/BuffModel.h"
#include "game/net/messages/base/BuildingFinishNowRequest.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/KitMaterials.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/TabView2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/models/BaseServerValues.h"
#include "tools/fakeserver/FakeGameServer.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"

namespace game {
namespace {

using testing::ApiTest;
using ServerWallet = FakeGameServer::StageMode::Wallet;

// The fixed steps of the demo constants: 1 h, 6 h, 24 h.
constexpr int32_t kStep1 = 3600;

// Gives each test its own price tables, a player wallet and a matching server wallet, so that
// prices can be worked out by hand. The fourth wallet amount is the premium, 100 at the start.
class TimeSkipWindowTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    // A skip costs a premium unit per 100 seconds, rounded up.
    std::vector<PackedTable> tables = {
        TablePacker::Pack("price_steps_resource1", {{"1", "1", "0", "1"}}),
        TablePacker::Pack("price_steps_time", {{"1", "0.01", "0", "1"}}),
        TablePacker::Pack("game_constants", DemoTable("game_constants")),
    };
    // The packed tables go where the built-in bundle is looked for, and have to be there before
    // StepSeconds and CostOf are first asked below.
    const std::string path = AssetBundleManager::GetBuiltInBundlePath(ResourceNames::kBundleFileNames[0]);
    ASSERT_TRUE(engine::FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string()));
    ASSERT_TRUE(engine::FileIO::WriteAllBytes(path, TablePacker::BuildDataBundle(tables, 1)));
    ASSERT_EQ(TimeSkipWindow::StepSeconds()[0], kStep1);
    // 3600 seconds at 0.01 each make 36. The prices expected in the tests rest on this, so a wrong
    // table stops the setup here.
    ASSERT_EQ(TimeSkipWindow::CostOf(kStep1), 36);
    // The buff model is shared by the whole process; a discount left over from another test would
    // change the prices.
    BuffModel::Instance().Reset();
    // The tabs' disabled look needs the kit's materials, which come through
    // an interface root.
    testing::MakeMaterialsRoot();
    TimeSkipWindow::RegisterWindow();
    // The server keeps its own wallet with the same amounts as the client's. The handler shares
    // ownership of it, so a test can read what the server has booked.
    serverWallet_ = std::make_shared<ServerWallet>(ServerWallet{500, 400, 0, 100});
    server_->ServeTimeSkip([wallet = serverWallet_](const ServerWallet& delta) {
      return FakeGameServer::StageMode::AddTo(*wallet, delta);
    });
    SetWallet(500, 400, 0, 100);
  }
  void TearDown() override {
    BuffModel::Instance().Reset();
    // The offer id is process-wide as well, and -1 is what the free-skip test expects while
    // nothing is pending.
    AnalyticsBridge::PendingOfferId = -1;
    ApiTest::TearDown();
  }

  // An idle building of the base with that much work left.
  static Building* Place(int32_t id, int32_t remaining, int32_t objectClass = MapObjectData::kClassBuilding) {
    auto record = std::make_shared<MapObjectData>();
    record->id = id;
    record->typeId = 900;
    record->level = 1;
    record->objectClass = objectClass;
    record->footprint = {1, 1};
    // In milliseconds, and large enough that an hour's skip leaves it positive: 5,000,000 less
    // 3,600,000 is 1,400,000.
    record->timerStart = 5'000'000;
    Building* building = BaseView::Instance().CreateBuildingObject(record);
    // Set directly and not derived from timerStart, so a test chooses the time left without
    // touching the clock.
    building->SetRemainingWorkSeconds(remaining);
    return building;
  }
  static TimeSkipWindow* OpenFor(Building* building) {
    // Both openings in the order the window needs: the framework's first, then the one that takes
    // the building.
    TimeSkipWindow* window = OpenWindow<TimeSkipWindow>();
    if (window != nullptr) window->Open(building);
    return window;
  }
  static void Discount(int32_t percent) {
    BuffModel::TimedBuff buff;
    buff.id = 1;
    buff.type = BuffModel::kDiscountType;
    buff.percent = percent;
    buff.active = true;
    // Started 10 seconds ago and lasting 3600, the buff runs for another 3590 seconds, well beyond
    // a test. The fixed key 1 means a second call replaces the first discount.
    buff.startTime = GameClock::NowSeconds() - 10;
    buff.duration = 3600;
    BuffModel::Instance().buffs[1] = buff;
  }
  static InteractiveElement2D* Tab(TimeSkipWindow* window, size_t i) { return window->stepTabs->tabs[i].Get(); }

  std::shared_ptr<ServerWallet> serverWallet_;
};

TEST_F(TimeSkipWindowTest, StepsLongerThanTheTimeLeftAreDisabledAndTheWholeTimeIsChosen) {
  // 1800 seconds are less than the shortest step, so all three are disabled and the whole time
  // costs 18. With 7200 only the 3600 step fits, since the next one is six hours, and tab 0 stays
  // chosen at 36.
  const struct {
    const char* name;
    int32_t remaining;
    int32_t selected;
    std::array<bool, 3> enabled;
    const char* price;
  } cases[] = {
      {"less than every step", 1800, TimeSkipWindow::kAllTimeTab, {false, false, false}, "18"},
      {"the first step fits", 7200, 0, {true, false, false}, "36"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TimeSkipWindow* window = OpenFor(Place(31, c.remaining));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->stepTabs->GetSelectedIndex(), c.selected);
    for (size_t i = 0; i < c.enabled.size(); ++i) EXPECT_EQ(Tab(window, i)->IsEnabled(), c.enabled[i]) << i;
    EXPECT_EQ(Tab(window, 0)->GetText(), DurationFormatter::Format(kStep1));
    EXPECT_EQ(window->buyButton->GetText(), c.price);
    // Closing between the cases makes the second one a fresh visit to the kept window, whose tab 0
    // has to be enabled again.
    window->closeButton->Raise(UiEventKind::Click);
    EXPECT_FALSE(window->IsOpen());
  }
}

TEST_F(TimeSkipWindowTest, ADiscountOfOnePercentOrMoreShowsTheFullPriceInRedBesideTheDiscountedOne) {
  // 7200 seconds left keep tab 0 chosen, so the full price is 36 in both cases and half of it is
  // 18.
  Building* building = Place(31, 7200);
  const struct {
    int32_t percent;
    bool discounted;
    const char* button;
    float green;  // white or red
  } cases[] = {
      {0, false, "36", 1.0f},
      {50, true, "36", 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.percent);
    BuffModel::Instance().buffs.clear();
    if (c.percent > 0) Discount(c.percent);
    // The window is not closed between the cases, so the second opening has to replace the white
    // text of the first.
    TimeSkipWindow* window = OpenFor(building);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->buyButton->GetText(), c.button);
    EXPECT_FLOAT_EQ(window->buyButton->GetTextColor().r, 1.0f);
    // White and red both have a red part of 1, so the green part is what tells them apart.
    EXPECT_FLOAT_EQ(window->buyButton->GetTextColor().g, c.green);
    EXPECT_EQ(window->discountMark->IsVisible(), c.discounted);
    EXPECT_EQ(window->discountedCostLabel->IsVisible(), c.discounted);
    if (c.discounted) {
      EXPECT_EQ(window->discountedCostLabel->GetText(), "18");
    }
  }
}

TEST_F(TimeSkipWindowTest, TheFreeSkipIsOfferedOnlyWhileSkipsAreLeft) {
  Building* building = Place(31, 7200);
  TimeSkipWindow* window = OpenFor(building);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->freeSkipCountLabel->GetText(), "0");
  EXPECT_FALSE(window->freeSkipButton->IsEnabled());
  EXPECT_FALSE(window->freeSkipGroup->IsVisible());
  // The handler is called directly, past the disabled button, to reach its own check of the count.
  window->OnFreeSkipClicked(UiEvent(UiEventKind::Click, nullptr));
  EXPECT_TRUE(window->IsOpen()) << "nothing happens without a free skip";
  EXPECT_EQ(AnalyticsBridge::PendingOfferId, -1);

  BaseServerValues::Instance().boostCount = 2;
  // The count is read when a building is set, so the window has to be opened again for the offer
  // to appear.
  window = OpenFor(building);
  EXPECT_EQ(window->freeSkipCountLabel->GetText(), "2");
  EXPECT_TRUE(window->freeSkipButton->IsEnabled());
  EXPECT_TRUE(window->freeSkipGroup->IsVisible());
  EXPECT_FLOAT_EQ(window->buyGroup->transform()->localPosition().x, TimeSkipWindow::kBuyBesideFreeSkipX);
  window->freeSkipButton->Raise(UiEventKind::Click);
  // The id given to Place, which the free skip is to be sent for.
  EXPECT_EQ(AnalyticsBridge::PendingOfferId, 31);
  EXPECT_FALSE(window->IsOpen());
}

TEST_F(TimeSkipWindowTest, ABuyChargesTheDiscountedPriceAndSendsItWithTheSkippedSecondsAndTheWallet) {
  Discount(50);
  Building* building = Place(31, 7200);
  TimeSkipWindow* window = OpenFor(building);
  ASSERT_NE(window, nullptr);
  // Tab 0 is chosen, so 3600 seconds are bought: 36 halved is 18, and the premium falls from 100
  // to 82.
  window->buyButton->Raise(UiEventKind::Click);
  EXPECT_FALSE(window->IsOpen());
  EXPECT_EQ(Wallet()[3], 82);
  EXPECT_EQ(building->GetTimerStart(), 5'000'000 - int64_t{kStep1} * 1000);
  EXPECT_EQ(building->GetRemainingWorkSeconds(), 7200 - kStep1);
  // The request is looked at before the exchange with the server. Its fourth amount is already 82,
  // which holds only if the charge comes before the request.
  auto* sent = dynamic_cast<BuildingFinishNowRequest*>(Last().get());
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ((std::array<int32_t, 4>{sent->sentWallet1, sent->sentWallet2, sent->sentWallet3, sent->sentWallet4}),
            (std::array<int32_t, 4>{500, 400, 0, 82}));
  Exchange();
  // The extra value is the number of seconds skipped; buying the whole time would send 0 there.
  EXPECT_EQ(Params(140007), R"({"building_id":31,"premium":18,"extra_value":3600})");
  EXPECT_EQ((*serverWallet_)[3], 82);
  EXPECT_EQ(Wallet()[3], 82) << "the server's wallet agrees";
}

TEST_F(TimeSkipWindowTest, NothingIsChargedForAnotherKindOfObjectOrForNoTimeLeft) {
  // The obstacle gets as far as a price: 7200 seconds cost 72, which the 100 premium covers, and
  // only its kind stops the purchase. With no time left the price is 0 and the purchase ends
  // before the wallet is asked.
  const struct {
    const char* name;
    int32_t remaining;
    int32_t objectClass;
  } cases[] = {
      {"an obstacle", 7200, MapObjectData::kClassObstacle},
      {"no time left: the price is 0, not 1", 0, MapObjectData::kClassBuilding},
  };
  int32_t id = 40;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets an id of its own, 41 and then 42.
    TimeSkipWindow* window = OpenFor(Place(++id, c.remaining, c.objectClass));
    ASSERT_NE(window, nullptr);
    // The whole time is chosen by hand because the obstacle, with 7200 seconds left, would
    // otherwise stand on tab 0.
    window->stepTabs->SelectTab(TimeSkipWindow::kAllTimeTab);
    window->buyButton->Raise(UiEventKind::Click);
    EXPECT_FALSE(window->IsOpen());
    EXPECT_EQ(Wallet()[3], 100);
    // No command may be waiting either: an unchanged wallet alone would not show that nothing was
    // sent.
    EXPECT_TRUE(net().commands().empty());
  }
}

TEST_F(TimeSkipWindowTest, ATargetThatIsGoneClosesTheWindowAtTheNextStepRefresh) {
  Building* building = Place(31, 7200);
  TimeSkipWindow* window = OpenFor(building);
  ASSERT_NE(window, nullptr);
  // Removes the object while the window still refers to it, so Target() gives null from here on.
  BaseView::Instance().DestroyBuildingObjectNow(*building);
  // Runs 13 frames, one more than the 12 updates a refresh can take at most. Zero seconds per
  // frame will do, since the window counts frames and not time.
  for (int frame = 0; frame <= TimeSkipWindow::kRefreshFrames + 1; ++frame) Frame(0.0f);
  EXPECT_FALSE(window->IsOpen());
}

}  // namespace
}  // namespace game
