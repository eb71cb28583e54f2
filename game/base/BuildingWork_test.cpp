// Finishing a building's work on the client: a new building keeps its
// object, an upgraded one is made again for its new level, the action bar
// that showed the building shows it again; and every kind
// of building, whatever component its kind takes, runs its own work timer
// to the end (command 140008 through the fake server).

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "engine/runtime/WallClock.h"
#include "game/base/BaseView.h"
#include "game/base/BaseViewFixture_test.h"
#include "game/base/ProductionBuilding.h"
#include "game/base/SpawnManager.h"
#include "game/base/TimerRegistry.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/core/ClientSession.h"
#include "game/base/ResourceBuilding.h"
#include "game/flow/TutorialManager.h"
#include "game/models/UnitLevelIndex.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/keys/EnvelopeKeys.h"
#include "game/net/messages/base/BuildingWorkDoneRequest.h"
#include "game/net/messages/buffs/TimedBoostListRequest.h"
#include "game/data/rows/BuildingKind.h"
#include "game/base/PlayerProfile.h"
#include "game/net/ProtocolKeys.h"

namespace game {
namespace {

// The parameter is an index into a case table and is read only by the TEST_P below, which reaches
// this fixture through an alias; the TEST_F tests must not call GetParam. The action bar is faked
// with static fields, because the hooks capture nothing.
class BuildingWorkTest : public testing::BaseViewTest, public ::testing::WithParamInterface<size_t> {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    BaseViewTest::SetUp();
    selection_ = SceneRefs::sceneController->gameObject()->AddComponent<MapSelectionController>();
    SceneRefs::selection = selection_;
    // The action bar a selection opens on a building, as the base and the
    // selection see it: the building it shows, and those it showed again.
    givenBase_ = BaseView::screenSteps;
    // The screen hooks are static and outlive the test, so the given ones are kept here and put
    // back in TearDown.
    givenSelection_ = MapSelectionController::screenSteps;
    BaseView::screenSteps = {};
    MapSelectionController::screenSteps = {};
    // These two are static as well and would otherwise carry over from the previous test.
    barShows_ = nullptr;
    reshown_.clear();
    MapSelectionController::screenSteps.openActionBar = [](engine::GameObject*, Building* building) {
      barShows_ = building;
    };
    MapSelectionController::screenSteps.closeActionBar = [] { barShows_ = nullptr; };
    BaseView::screenSteps.actionBarShows = [](const Building& building) { return barShows_ == &building; };
    BaseView::screenSteps.reopenActionBar = [](Building& building) { reshown_.push_back(building.GetDataId()); };
    // Any command a test does not script still gets an answer, so finishing work does not depend
    // on each test listing its messages.
    server_->SetDefaultReply([](const FakeGameServer::Command&) { return FakeGameServer::Element(0); });
  }
  void TearDown() override {
    // The given hooks return before the buildings are destroyed, so the teardown no longer runs
    // through the fakes.
    BaseView::screenSteps = givenBase_;
    MapSelectionController::screenSteps = givenSelection_;
    BaseView::Instance().DestroyAll();
    ClientSession::Restart();
    BaseViewTest::TearDown();
  }
  static BaseView& View() { return BaseView::Instance(); }
  MapSelectionController* selection_ = nullptr;
  static inline const Building* barShows_ = nullptr;
  static inline std::vector<int32_t> reshown_;
  BaseView::ScreenSteps givenBase_{};
  MapSelectionController::ScreenSteps givenSelection_{};
};

TEST_F(BuildingWorkTest, QueriesSkipGoneBuildingsAndTheTypeQueryLeavesOutWorkInProgress) {
  // Ids 1 and 2 share type 2, but only 2 is idle: the type query finds one and the kind query
  // finds both. With id 2 gone they find none and one.
  Make(1, 2, 1, Building::kStateWorking);
  Make(2, 2, 1);
  Make(3, 10, 1);
  EXPECT_EQ(View().GetBuildingsOfType(2).size(), 1u);
  EXPECT_EQ(View().GetBuildingsOfKind(BuildingKind::Production).size(), 2u);
  // The object is destroyed directly, without telling the base, so the queries themselves have to
  // notice that it is gone.
  engine::Object::DestroyImmediate(View().FindBuildingById(2)->gameObject());
  EXPECT_EQ(View().FindBuildingById(2), nullptr);
  EXPECT_TRUE(View().GetBuildingsOfType(2).empty());
  EXPECT_EQ(View().GetBuildingsOfKind(BuildingKind::Production).size(), 1u);
  EXPECT_EQ(View().FindBuildingById(99), nullptr);
}

TEST_F(BuildingWorkTest, ANewBuildingKeepsItsObjectAndAProducerOfTypeTwoJoinsTheCampLoads) {
  Building* built = Make(7, 2, 0, Building::kStateWorking);
  engine::GameObject* object = built->gameObject();
  // Level 0 is the first construction: the same object comes back, raised to level 1, where an
  // upgrade would return a new one.
  EXPECT_EQ(View().FinishBuildingWork(*built), object);
  EXPECT_EQ(built->GetLevel(), 1);
  EXPECT_EQ(built->GetState(), Building::kStateIdle);
  EXPECT_EQ(SpawnManager::Instance().campIds, (std::vector<int32_t>{7}));
  ASSERT_NE(SpawnManager::Instance().campLoad.find(7), nullptr);

  // A second building of another type finishes the same way and must leave the camp list
  // unchanged.
  Building* farm = Make(8, 10, 0, Building::kStateWorking);
  View().FinishBuildingWork(*farm);
  EXPECT_EQ(SpawnManager::Instance().campIds, (std::vector<int32_t>{7})) << "only type 2";
}

TEST_F(BuildingWorkTest, AnUpgradeMakesTheBuildingAgainAndKeepsSelectionFiguresAndCounts) {
  Building* old = Make(5, 2, 1, Building::kStateWorking);
  // The Ref shows when the old object dies; the raw pointer may not be used after the step that
  // destroys it.
  const engine::Ref<Building> oldRef(old);
  selection_->Select(old->gameObject());
  engine::GameObject* anchor = engine::GameObject::Create("figures");
  old->SetDisplayAnchor(anchor);
  engine::GameObject* shown = View().FinishBuildingWork(*old);
  ASSERT_NE(shown, nullptr);
  EXPECT_NE(shown, old->gameObject());
  // The replaced object is still readable until this step, which is why the comparison with it
  // comes before.
  Step();
  EXPECT_FALSE(oldRef) << "the old object is destroyed";
  Building* upgraded = View().FindBuildingById(5);
  ASSERT_NE(upgraded, nullptr);
  EXPECT_EQ(upgraded->gameObject(), shown);
  EXPECT_NE(dynamic_cast<ProductionBuilding*>(upgraded), nullptr);
  EXPECT_EQ(upgraded->GetLevel(), 2);
  EXPECT_EQ(upgraded->GetState(), Building::kStateIdle);
  // Both counts would be 2 if the replaced building stayed registered beside the new one.
  EXPECT_EQ(View().CountBuildingsOfType(2), 1);
  EXPECT_EQ(View().GetBuildings().size(), 1u);
  EXPECT_EQ(selection_->GetSelected(), shown);
  // Tested before the anchor is fetched, because GetDisplayAnchor would build a missing one and
  // hide the failure.
  ASSERT_TRUE(upgraded->HasDisplayAnchor());
  EXPECT_EQ(upgraded->GetDisplayAnchor(), anchor) << "the figures moved over";
  EXPECT_EQ(anchor->transform()->parent(), shown->transform());
}

TEST_F(BuildingWorkTest, TheActionBarShowingAFinishedBuildingShowsItAgainAndKeepsAnUpgradeSelected) {
  // A new building the open bar shows: the bar is asked to show it again.
  Building* built = Make(7, 2, 0, Building::kStateWorking);
  // Selecting opens the bar through the fake hook, which is what sets barShows_.
  selection_->Select(built->gameObject());
  ASSERT_EQ(barShows_, built);
  View().FinishBuildingWork(*built);
  EXPECT_EQ(reshown_, std::vector<int32_t>{7});

  // An upgrade stays selected only while the open bar showed it.
  struct Case {
    const char* name;
    bool barOpen;
    bool selectedAfter;
  };
  for (const Case& c : {Case{"bar open", true, true}, Case{"bar closed", false, false}}) {
    SCOPED_TRACE(c.name);
    Building* old = Make(20, 2, 1, Building::kStateWorking);
    selection_->Select(old->gameObject());
    // Closes the bar only in the fake; the building itself stays selected, so the two cases differ
    // in nothing but the bar.
    if (!c.barOpen) barShows_ = nullptr;
    engine::GameObject* shown = View().FinishBuildingWork(*old);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(selection_->GetSelected() == shown, c.selectedAfter);
    Step();
    // The next case uses id 20 again, so the selection and the base are emptied first.
    selection_->Select(nullptr);
    View().DestroyAll();
  }
}

// Work started on a building the open bar shows has the bar show it again
// (the work's buttons); one the bar does not show leaves the bar alone.
TEST_F(BuildingWorkTest, WorkStartedOnTheBuildingTheBarShowsHasTheBarShowItAgain) {
  Building* shown = Make(7, 2, 1);
  Building* other = Make(8, 2, 1);
  selection_->Select(shown->gameObject());
  ASSERT_EQ(barShows_, shown);
  // The building that is not shown goes first, while the list is still empty, so the 7 expected
  // later can only come from the second call.
  View().StartWorkAndRefresh(*other);
  EXPECT_TRUE(reshown_.empty());
  View().StartWorkAndRefresh(*shown);
  EXPECT_EQ(reshown_, std::vector<int32_t>{7});
  EXPECT_EQ(shown->GetState(), Building::kStateWorking);
  selection_->Select(nullptr);
}

// Type 17 alone asks for the boosts, type 6 zeroes the second lane and type 63 the third, matching
// the lanes RefreshIndicators gives these types. Type 2 does neither and serves as the control.
TEST_F(BuildingWorkTest, UpgradesAskForTheTimedBoostsAndZeroOnlyTheirResearchLane) {
  struct Case {
    int32_t type;
    bool asksForBoosts;
    std::array<int64_t, 3> lanes;
  };
  ScriptReply(TimedBoostListRequest::kCommand,
              JsonObject{{std::string(ProtocolKeys::kCount), "0"},
                         {std::string(ProtocolKeys::kBoostTable1), JsonList{}},
                         {std::string(ProtocolKeys::kBoostTable2), JsonList{}}});
  for (const Case c : {Case{17, true, {11, 22, 33}}, Case{6, false, {11, 0, 33}}, Case{63, false, {11, 22, 0}},
                       Case{2, false, {11, 22, 33}}}) {
    // The fake server keeps the commands of earlier cases, so each case counts only what was added
    // since this point.
    const size_t before = server_->CommandsOf(TimedBoostListRequest::kCommand).size();
    UnitLevelIndex::Instance().LaneStartTime = {11, 22, 33};
    // The id follows from the type (57, 46, 103 and 42), which keeps the buildings of all cases
    // apart in one base.
    Building* building = Make(40 + c.type, c.type, 1, Building::kStateWorking);
    View().FinishBuildingWork(*building);
    Exchange();
    EXPECT_EQ(server_->CommandsOf(TimedBoostListRequest::kCommand).size() - before, c.asksForBoosts ? 1u : 0u)
        << c.type;
    EXPECT_EQ(UnitLevelIndex::Instance().LaneStartTime, c.lanes) << c.type;
  }
}

// Whatever component a building's kind takes, the building's own step still
// counts its work down and completes it with 140008.
TEST_F(BuildingWorkTest, ABuildingOfEachKindRunsItsWorkTimerToTheEnd) {
  struct Case {
    int32_t type;
    const char* component;
  };
  for (const Case c : {Case{2, "production"}, Case{10, "resource"}, Case{1, "plain"}}) {
    // The previous case left the clock 121 seconds on, so each one starts again from the same
    // moment.
    engine::WallClock::SetFixedUtcMillis(kStartMs);
    const int32_t id = 60 + c.type;
    Building* building = Make(id, c.type, 1, Building::kStateWorking);
    const size_t before = server_->CommandsOf(BuildingWorkDoneRequest::kCommand).size();
    // Level 2 takes 120 s: half way the work still runs.
    engine::WallClock::SetFixedUtcMillis(kStartMs + 60'000);
    Steps(2);
    EXPECT_EQ(building->GetState(), Building::kStateWorking) << c.component;
    // 120 seconds of work less the 60 that have passed.
    EXPECT_EQ(building->GetRemainingWorkSeconds(), 60) << c.component;
    // One second past the end of the work, so the next steps must complete it.
    engine::WallClock::SetFixedUtcMillis(kStartMs + 121'000);
    Steps(2);
    Exchange();
    // Looked up again by id, because completing an upgrade replaces the object and the earlier
    // pointer is no longer valid.
    Building* finished = View().FindBuildingById(id);
    ASSERT_NE(finished, nullptr) << c.component;
    EXPECT_EQ(finished->GetLevel(), 2) << c.component;
    EXPECT_EQ(finished->GetState(), Building::kStateIdle) << c.component;
    EXPECT_EQ(server_->CommandsOf(BuildingWorkDoneRequest::kCommand).size() - before, 1u) << c.component;
  }
}

struct MainBuildingSecondTrackCase {
  int32_t fromLevel;
  bool tutorialDone;
  bool secondTrack;
};
// Only the first row meets both conditions, reaching level 4 with the tutorial done. Each of the
// others fails exactly one: the tutorial is not done, or the level reached is 3.
const MainBuildingSecondTrackCase kMainBuildingSecondTrackCases[] = {
    {3, true, true},
    {3, false, false},
    {2, true, false},
};

using MainBuildingSecondTrackTest = BuildingWorkTest;

TEST_P(MainBuildingSecondTrackTest, TheMainBuildingReachingLevelFourAfterTheTutorialOpensItsSecondTrack) {
  const MainBuildingSecondTrackCase& c = kMainBuildingSecondTrackCases[GetParam()];
  TutorialManager& tutorial = TutorialManager::Instance();
  tutorial.SetDone(c.tutorialDone);
  // The last step of the main track was confirmed: nothing follows it.
  tutorial.SetConfirmedStep(4999);
  Building* main = Make(1, 1, c.fromLevel, Building::kStateWorking);
  View().FinishBuildingWork(*main);
  // Value 1 of the profile follows the main building's level, so it must rise in every case,
  // whether or not the track opens.
  EXPECT_EQ(PlayerProfile::Instance().GetValue(1), c.fromLevel + 1);
  // Compares the test's outcome with the expected flag, so the cases where the track must stay
  // shut are checked too.
  EXPECT_EQ(tutorial.GetStep() == TutorialManager::kSecondTrackStep, c.secondTrack)
      << c.fromLevel << " " << c.tutorialDone;
  BaseView::Instance().DestroyAll();
  Step();
}

// The range comes from the table's size, so a row added to the table is run without a change here.
INSTANTIATE_TEST_SUITE_P(Cases, MainBuildingSecondTrackTest, ::testing::Range(size_t{0}, std::size(kMainBuildingSecondTrackCases)));

TEST_F(BuildingWorkTest, AResourceProducerShowsItsBoostWhileATimerRuns) {
  auto* farm = dynamic_cast<ResourceBuilding*>(Make(9, 10, 1));
  ASSERT_NE(farm, nullptr);
  // The clock is in milliseconds and the timer in whole seconds, hence the division. The timer
  // ends 600 seconds after the start.
  TimerRegistry::Instance().Add(BuildingTimer(9, static_cast<int32_t>(kStartMs / 1000), 600));
  Steps(2);
  EXPECT_TRUE(farm->busyShown());
  // At 601 seconds the timer is one second over, and the building's own steps must drop the busy
  // look.
  engine::WallClock::SetFixedUtcMillis(kStartMs + 601'000);
  Steps(2);
  EXPECT_FALSE(farm->busyShown());
}

}  // namespace
}  // namespace game
