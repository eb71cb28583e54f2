// The research buildings' upgrade lanes on the own base: the step cycle, the
// lane of each type, the hold while the building works, the bubble with its
// fill and finish button, and the ways a lane's upgrade ends.

#include "game/base/UpgradeLaneBuilding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/WallClock.h"
#include "game/base/BaseViewFixture_test.h"
#include "game/battle/core/BattleEntity.h"
#include "game/core/DurationFormatter.h"
#include "game/models/PlayerData.h"
#include "game/models/UnitLevelIndex.h"
#include "game/net/messages/buffs/UnitLaneActionRequest.h"
#include "game/net/messages/production/UnitLevelDoneRequest.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/base/WorldLabelManager.h"

namespace game {
namespace {

using testing::BaseViewTest;

// Units 3, 7 and 12 (lanes 1, 2 and 3) at level 1 of two; their level 2 takes
// 120 s and needs a research building of level 1.
constexpr int32_t kUpgradeSeconds = 120;
// Indexed by lane - 1, so StartLane(2, ...) puts unit 7 into its lane.
constexpr int32_t kLaneUnits[3] = {3, 7, 12};

// Sets up three lanes with one upgradable unit each, plus the two label prefabs a research
// building can show. Tests start a lane by writing its unit and start time straight into
// UnitLevelIndex, then drive the building with OnFrame or RefreshNow and read the bubble, sounds
// and queued commands.
class UpgradeLaneTest : public BaseViewTest {
 protected:
  void SetUp() override {
    BaseViewTest::SetUp();
    TableGrid troops, levels;
    for (int32_t unit : kLaneUnits) {
      // Cells start as "0" and just those the tests depend on are filled: the unit id and icon
      // name here, and for a level its unit, number, duration and needed building level.
      std::vector<std::string> troop(38, "0");
      troop[0] = std::to_string(unit);
      troop[3] = "icon_" + std::to_string(unit);
      troops.push_back(troop);
      for (int32_t number : {1, 2}) {
        std::vector<std::string> level(14, "0");
        level[0] = std::to_string(unit);
        level[1] = std::to_string(number);
        level[12] = std::to_string(kUpgradeSeconds);
        level[13] = "1";
        levels.push_back(level);
      }
    }
    // The old tables and the level tables derived from them go before the new rows are written,
    // and the index is set up last, when those rows are in place.
    ResetTables();
    GameDataRegistry::DropLevelTables();
    WriteTables({TablePacker::Pack("troops", troops), TablePacker::Pack("upgrade_levels", levels)},
                {{5, 6, 1, 3, {1}, 2}, {6, 6, 1, 3, {1}, 2}, {63, 6, 1, 3, {1}, 2}});
    UnitLevelIndex::Instance().InitLevels();
    // The bubble and the building's own work timer.
    engine::Prefabs::Register(LabelPath(UpgradeLaneBuilding::kBubbleLabelKind), [](engine::Transform* parent) {
      PrefabBuilder b("Bubble", parent);
      b.Label(std::string(UpgradeLaneBuilding::kTimeChild), {0, 20}, {80, 20});
      b.Image(std::string(UpgradeLaneBuilding::kIconChild), {-50, 0}, {30, 30});
      b.Image(std::string(UpgradeLaneBuilding::kFrameChild), {0, 0}, {120, 40});
      b.Element<ProgressBar2D>(std::string(UpgradeLaneBuilding::kFillChild), {0, 0}, {80, 10});
      b.Button(std::string(UpgradeLaneBuilding::kFinishChild), {0, 20}, {80, 20});
      return b.root();
    });
    // An empty object is enough here: the lane bubble gives way as soon as a timer label exists,
    // whatever it contains.
    engine::Prefabs::Register(LabelPath(Building::kTimerLabelKind), [](engine::Transform* parent) {
      return engine::GameObject::Create("Timer", parent);
    });
  }
  void TearDown() override {
    // Lanes and levels written by a test are set back here, so the next test does not find a busy
    // lane or a raised unit.
    UnitLevelIndex::Instance().InitLevels();
    BaseViewTest::TearDown();
  }
  static std::string LabelPath(int32_t kind) {
    return std::string(WorldLabelManager::kLabelPrefabPrefix) + std::to_string(kind);
  }

  static UpgradeLaneBuilding* MakeLane(int32_t id, int32_t type, int32_t state = Building::kStateIdle) {
    // A type without a lane gives null here. ASSERT cannot be used in a function that returns a
    // value, so the callers assert on the result before they use it.
    auto* building = dynamic_cast<UpgradeLaneBuilding*>(Make(id, type, 1, state));
    EXPECT_NE(building, nullptr) << "type " << type;
    return building;
  }
  static int64_t Now() { return GameClock::NowMilliseconds(); }
  // The lane's unit started so long ago that `remaining` seconds are left.
  static void StartLane(int32_t lane, int32_t remaining) {
    UnitLevelIndex& index = UnitLevelIndex::Instance();
    const auto slot = static_cast<size_t>(lane - 1);
    index.LaneUnit[slot] = TroopTypeOf(kLaneUnits[slot]);
    // With 30 left the start lies 90 s back. A remaining time above the total puts it in the
    // future: 160 left gives a start 40 s from now.
    index.LaneStartTime[slot] = Now() - int64_t{1000} * (kUpgradeSeconds - remaining);
  }
  static void SetClock(int64_t ms) { engine::WallClock::SetFixedUtcMillis(ms); }
  static size_t Queued(int32_t command) {
    const auto& commands = net().commands();
    return static_cast<size_t>(std::count_if(commands.begin(), commands.end(),
                                             [command](const auto& c) { return c->command == command; }));
  }
  template <class T>
  static T* Part(UpgradeLaneBuilding& building, std::string_view name) {
    // Needs a bubble to be up, so tests assert laneBubble() first; a missing child gives null.
    engine::Transform* child = building.laneBubble()->transform()->Find(std::string(name));
    return child != nullptr ? child->gameObject()->GetComponent<T>() : nullptr;
  }
  static bool Shown(UpgradeLaneBuilding& building, std::string_view name) {
    return Part<Element2D>(building, name)->IsVisible();
  }
};

TEST_F(UpgradeLaneTest, EachResearchTypeRunsItsLaneAndStepsOnEveryEleventhCall) {
  const struct {
    int32_t type, lane;
  } cases[] = {{5, 1}, {6, 2}, {63, 3}};
  int32_t id = 0;
  for (const auto& c : cases) {
    UnitLevelIndex& index = UnitLevelIndex::Instance();
    index.InitLevels();
    UpgradeLaneBuilding* building = MakeLane(++id, c.type);
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->GetLane(), c.lane) << c.type;
    // The step writes this time through MarkLaneChecked. Setting it to 0 before a call and finding
    // it changed afterwards tells that the call ran a lane step.
    int64_t& checked = index.LaneCheckTime[static_cast<size_t>(c.lane - 1)];
    std::vector<int32_t> steps;
    // The counter rises from 0 to 10 over ten calls; the eleventh finds 10, goes back to 0 and
    // steps. Three full cycles show that the count restarts in the same way each time.
    for (int32_t call = 1; call <= 33; ++call) {
      checked = 0;
      building->OnFrame();
      if (checked != 0) steps.push_back(call);
    }
    EXPECT_EQ(steps, (std::vector<int32_t>{11, 22, 33})) << c.type;
    // Four calls leave the counter in the middle of a cycle, where a plain OnFrame would not step.
    for (int32_t call = 1; call <= 4; ++call) building->OnFrame();
    checked = 0;
    building->RefreshNow();
    EXPECT_NE(checked, 0) << c.type << ": a refresh steps at once";
    EXPECT_EQ(building->frameCounter(), 0) << c.type << ": and starts a new cycle";
  }
}

TEST_F(UpgradeLaneTest, AnyOtherTypeHasNoLaneAndItsStepTouchesNothing) {
  // Type 7 is no research type: the base gives it a plain building, and a lane
  // component put on one runs no lane.
  EXPECT_EQ(dynamic_cast<UpgradeLaneBuilding*>(Make(1, 7, 1)), nullptr);
  auto record = std::make_shared<MapObjectData>();
  record->id = 2;
  record->typeId = 7;
  record->level = 1;
  record->state = Building::kStateIdle;
  // The component is attached by hand because the base would not create one for type 7; Init gives
  // it the record from which its type row is found.
  auto* building = engine::GameObject::Create("Other")->AddComponent<UpgradeLaneBuilding>();
  building->Init(record);
  EXPECT_EQ(building->GetLane(), UpgradeLaneBuilding::kNoLane);
  UnitLevelIndex& index = UnitLevelIndex::Instance();
  // Lane 3 is already due, so a step or a completion that reached it by mistake would end it and
  // be noticed. The value 1234 likewise reveals a stray check.
  StartLane(3, 0);
  index.LastLaneCheckTime = 1234;
  // Two full cycles, so OnFrame gets as far as asking for the lane twice and turns back both
  // times.
  for (int32_t call = 0; call < 22; ++call) building->OnFrame();
  building->CompleteLane();
  EXPECT_EQ(index.LaneCheckTime, (std::array<int64_t, 3>{}));
  EXPECT_EQ(index.LastLaneCheckTime, 1234);
  EXPECT_TRUE(index.IsLaneBusy(3)) << "lane 3, which the index reads for lane 0, is left alone";
  EXPECT_EQ(building->indicatorKind(), 0);
  EXPECT_TRUE(Sounds().empty());
}

// A busy lane: the bubble shows the time left and the elapsed share; when the
// time is up the lane completes once, with its sound, and the bubble goes.
TEST_F(UpgradeLaneTest, ABusyLaneShowsItsShareThenCompletesOnceWithItsSound) {
  UpgradeLaneBuilding* building = MakeLane(1, 5);
  ASSERT_NE(building, nullptr);
  // The entity has to be present for the state to be followed, and it starts idle so that the
  // change to working can be seen.
  BattleEntity* entity = building->gameObject()->AddComponent<BattleEntity>();
  entity->ChangeState(UpgradeLaneBuilding::kEntityLaneIdle);
  StartLane(1, 30);
  building->RefreshNow();
  ASSERT_NE(building->laneBubble(), nullptr);
  // 90 of the 120 seconds have passed: 90 / 120 = 0.75.
  EXPECT_FLOAT_EQ(Part<ProgressBar2D>(*building, UpgradeLaneBuilding::kFillChild)->value, 0.75f);
  EXPECT_EQ(Part<Label2D>(*building, UpgradeLaneBuilding::kTimeChild)->GetText(), DurationFormatter::Format(30));
  EXPECT_EQ(entity->GetState(), UpgradeLaneBuilding::kEntityLaneWorking);

  // Moves the clock exactly to the end. A remaining time of 0 already completes the lane.
  SetClock(engine::WallClock::UtcNowMillis() + 30'000);
  building->RefreshNow();
  UnitLevelIndex& index = UnitLevelIndex::Instance();
  EXPECT_FALSE(index.IsLaneBusy(1));
  EXPECT_EQ(index.GetLevel(TroopTypeOf(kLaneUnits[0])), 2);
  EXPECT_EQ(building->laneBubble(), nullptr);
  // The step that completes the lane still counts as a working one; the entity goes idle with the
  // next step, which finds the lane free.
  EXPECT_EQ(entity->GetState(), UpgradeLaneBuilding::kEntityLaneWorking) << "the completing step still works";
  // Two more steps over the finished lane must add neither a sound nor a second command.
  building->RefreshNow();
  building->RefreshNow();
  EXPECT_EQ(Sounds(), (std::vector<int32_t>{UpgradeLaneBuilding::kLaneDoneSound}));
  EXPECT_EQ(Queued(UnitLevelDoneRequest::kCommand), 1u);
  EXPECT_EQ(entity->GetState(), UpgradeLaneBuilding::kEntityLaneIdle);
}

// What the layout editor's close does to each lane: it steps at once.
TEST_F(UpgradeLaneTest, RefreshingNowStepsTheLaneAtOnce) {
  UpgradeLaneBuilding* first = MakeLane(1, 5);
  UpgradeLaneBuilding* third = MakeLane(2, 63);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(third, nullptr);
  // Leaves the first building at counter 3 and the third at 0, so the refresh is seen to step from
  // either position.
  for (int32_t call = 0; call < 3; ++call) first->OnFrame();
  StartLane(1, 30);
  StartLane(3, 30);
  first->RefreshNow();
  third->RefreshNow();
  EXPECT_NE(first->laneBubble(), nullptr);
  EXPECT_NE(third->laneBubble(), nullptr);
  EXPECT_EQ(first->frameCounter(), 0);
}

TEST_F(UpgradeLaneTest, AStartPushedPastItsTotalFillsNothing) {
  UpgradeLaneBuilding* building = MakeLane(1, 6);
  ASSERT_NE(building, nullptr);
  // 160 of 120 seconds are left: the elapsed share is -40 / 120, which the bar holds at 0.
  StartLane(2, kUpgradeSeconds + 40);
  building->RefreshNow();
  ASSERT_NE(building->laneBubble(), nullptr);
  EXPECT_FLOAT_EQ(Part<ProgressBar2D>(*building, UpgradeLaneBuilding::kFillChild)->value, 0.0f);
}

// The finish button stands in for the time, icon and frame while the offer's
// switch is on and covers the seconds left; a refresh that no longer offers
// it brings them back.
TEST_F(UpgradeLaneTest, TheFinishButtonShowsWithinTheOfferAndGivesWayWhenItEnds) {
  // The limit is inclusive: 30 covers 30 seconds left and 29 does not. With the switch off no
  // limit helps, however high.
  const struct {
    const char* name;
    int32_t active, limit;
    bool offered;
  } cases[] = {
      {"limit equal to the rest", 1, 30, true},
      {"limit above the rest", 1, 600, true},
      {"limit below the rest", 1, 29, false},
      {"switch off", 0, 30, false},
      {"switch off, limit above", 0, 600, false},
  };
  int32_t id = 0;
  for (const auto& c : cases) {
    // Frees lane 3 from the previous case. The buildings of earlier cases remain, but they are not
    // stepped again, so they do not touch the lane.
    UnitLevelIndex::Instance().InitLevels();
    UpgradeLaneBuilding* building = MakeLane(++id, 63);
    ASSERT_NE(building, nullptr);
    StartLane(3, 30);
    PlayerData::Info& info = PlayerData::GetInfo();
    // The offer is read during the lane step, so it has to be set before the refresh.
    info.freeFinishActive = c.active;
    info.freeFinishLimit = c.limit;
    building->RefreshNow();
    ASSERT_NE(building->laneBubble(), nullptr) << c.name;
    EXPECT_EQ(Shown(*building, UpgradeLaneBuilding::kFinishChild), c.offered) << c.name;
    for (std::string_view part : {UpgradeLaneBuilding::kTimeChild, UpgradeLaneBuilding::kIconChild,
                                  UpgradeLaneBuilding::kFrameChild}) {
      EXPECT_EQ(Shown(*building, part), !c.offered) << c.name << ": " << part;
    }
    if (!c.offered) continue;
    // Each refresh removes the handler before adding it again. Without the removal the count would
    // be 2 here, and one press would call the handler twice.
    building->RefreshNow();
    EXPECT_EQ(Part<Button2D>(*building, UpgradeLaneBuilding::kFinishChild)->GetListenerCount(UiEventKind::Press), 1)
        << c.name << ": registered once";
    // The bubble stays up and is reused, so the parts hidden during the offer come back only
    // because the refresh sets their visibility both ways.
    info.freeFinishActive = 0;
    building->RefreshNow();
    EXPECT_FALSE(Shown(*building, UpgradeLaneBuilding::kFinishChild)) << c.name;
    for (std::string_view part : {UpgradeLaneBuilding::kTimeChild, UpgradeLaneBuilding::kIconChild,
                                  UpgradeLaneBuilding::kFrameChild}) {
      EXPECT_TRUE(Shown(*building, part)) << c.name << ": " << part << " back";
    }
  }
}

TEST_F(UpgradeLaneTest, PressingFinishEndsTheLaneFreeOnceAndTheBubbleGoesAtTheNextStep) {
  UpgradeLaneBuilding* building = MakeLane(1, 6);
  ASSERT_NE(building, nullptr);
  StartLane(2, 30);
  PlayerData::GetInfo().freeFinishActive = 1;
  PlayerData::GetInfo().freeFinishLimit = 60;
  building->RefreshNow();
  ASSERT_NE(building->laneBubble(), nullptr);
  // The pointer can be used for both presses, because finishing the lane does not remove the
  // bubble; the next step does.
  auto* finish = Part<Button2D>(*building, UpgradeLaneBuilding::kFinishChild);
  // The press itself finishes the lane; no release is waited for.
  finish->OnTouchBegan(0.0f, 0.0f);
  EXPECT_FALSE(UnitLevelIndex::Instance().IsLaneBusy(2));
  finish->OnTouchEnded(0.0f, 0.0f);
  // The lane is idle by now, so OnFinishPressed returns before it sends or plays anything. The
  // single command and single sound below depend on that check.
  finish->OnTouchBegan(0.0f, 0.0f);
  EXPECT_EQ(UnitLevelIndex::Instance().GetLevel(TroopTypeOf(kLaneUnits[1])), 2);
  // A free finish queues the lane action command, not the level-done command that a completed lane
  // sends.
  EXPECT_EQ(Queued(UnitLaneActionRequest::kCommand), 1u);
  EXPECT_EQ(Sounds(), (std::vector<int32_t>{UpgradeLaneBuilding::kFinishSound})) << "a second press finishes nothing";
  EXPECT_NE(building->laneBubble(), nullptr);
  building->RefreshNow();
  EXPECT_EQ(building->laneBubble(), nullptr);
}

TEST_F(UpgradeLaneTest, CompletingTheLaneRaisesItsUnitWithTheFinishSound) {
  UpgradeLaneBuilding* building = MakeLane(1, 6);
  ASSERT_NE(building, nullptr);
  // 100 seconds are still left: CompleteLane does not look at the remaining time. It queues the
  // same command as a lane that ran out, but with the finish sound in place of the lane-done
  // sound.
  StartLane(2, 100);
  building->CompleteLane();
  EXPECT_FALSE(UnitLevelIndex::Instance().IsLaneBusy(2));
  EXPECT_EQ(UnitLevelIndex::Instance().GetLevel(TroopTypeOf(kLaneUnits[1])), 2);
  EXPECT_EQ(Queued(UnitLevelDoneRequest::kCommand), 1u);
  EXPECT_EQ(Sounds(), (std::vector<int32_t>{UpgradeLaneBuilding::kFinishSound}));
}

// While the research building works (state 1, or 4 while it moves) its lane
// stands still: the start moves on by the time since the lane's last check,
// whatever the other lanes' buildings checked in between.
TEST_F(UpgradeLaneTest, AHeldLaneStandsStillForItsWholeHold) {
  for (int32_t state : {Building::kStateWorking, Building::kStateMovingWhileWorking}) {
    // Removes the buildings of the previous round, so ids 1 and 2 can be used again; InitLevels
    // below clears the lanes and their check times.
    BaseView::Instance().Reset();
    UnitLevelIndex& index = UnitLevelIndex::Instance();
    index.InitLevels();
    UpgradeLaneBuilding* held = MakeLane(1, 5, state);
    UpgradeLaneBuilding* other = MakeLane(2, 6);
    ASSERT_NE(held, nullptr);
    ASSERT_NE(other, nullptr);
    BattleEntity* entity = held->gameObject()->AddComponent<BattleEntity>();
    entity->ChangeState(UpgradeLaneBuilding::kEntityLaneIdle);
    StartLane(1, 30);
    StartLane(2, 90);
    const int64_t start = index.LaneStartTime[0];
    // This first step has no earlier check to count from. It moves nothing and leaves the check
    // time from which the next step measures the hold.
    held->RefreshNow();
    EXPECT_EQ(index.LaneStartTime[0], start) << state << ": no check yet, nothing to hold";

    const int64_t t0 = engine::WallClock::UtcNowMillis();
    SetClock(t0 + 5'000);
    // Lane 2 is checked 5 s into lane 1's hold. If the lanes shared one check time, lane 1 would
    // then be moved on by 3 s instead of 8.
    other->RefreshNow();
    SetClock(t0 + 8'000);
    held->RefreshNow();
    EXPECT_EQ(index.LaneStartTime[0], start + 8'000) << state;
    // The start and the clock both moved by 8 s, so the time left is unchanged.
    EXPECT_EQ(index.GetLaneRemainingSeconds(1), 30) << state;
    // Lane 2 started 30 s ago and lane 1 90 s ago, which puts lane 2's start 60 s after lane 1's;
    // it has not been moved.
    EXPECT_EQ(index.LaneStartTime[1], start + 60'000) << state << ": the other lane runs on";
    EXPECT_EQ(held->laneBubble(), nullptr) << state;
    EXPECT_EQ(entity->GetState(), UpgradeLaneBuilding::kEntityLaneIdle)
        << state << ": the entity follows the lane only while idle";
    // The next round takes its start times from the clock again, so the 8 s are taken back first.
    SetClock(t0);
  }
}

TEST_F(UpgradeLaneTest, AHoldCountsFromTheLanesReplyWhenThatCameAfterTheLastCheck) {
  UnitLevelIndex& index = UnitLevelIndex::Instance();
  UpgradeLaneBuilding* held = MakeLane(1, 5, Building::kStateWorking);
  ASSERT_NE(held, nullptr);
  // Records a check at t0 while the lane is still empty.
  held->RefreshNow();
  const int64_t t0 = engine::WallClock::UtcNowMillis();
  SetClock(t0 + 4'000);
  // The lane's start arrives in whole seconds and lies at t0, while the reply itself comes at t0 +
  // 4 s.
  index.SetLanes(TroopTypeOf(kLaneUnits[0]), t0 / 1000, TroopType{}, 0, TroopType{}, 0);
  SetClock(t0 + 10'000);
  held->RefreshNow();
  // The hold runs from the reply at 4 s to the step at 10 s, so the start moves by 6 s. Counted
  // from the check at t0 it would have moved by 10 s.
  EXPECT_EQ(index.LaneStartTime[0], t0 + 6'000);
}

TEST_F(UpgradeLaneTest, AnIdleLaneOffersItsIndicatorAndABusyOneKeepsIt) {
  UpgradeLaneBuilding* building = MakeLane(1, 5);
  ASSERT_NE(building, nullptr);
  BattleEntity* entity = building->gameObject()->AddComponent<BattleEntity>();
  // Starts in the working state, so that the idle step has something to change.
  entity->ChangeState(UpgradeLaneBuilding::kEntityLaneWorking);
  building->RefreshNow();
  EXPECT_EQ(building->indicatorKind(), UpgradeLaneBuilding::kCanStartIndicator) << "unit 3's level 2 needs level 1";
  EXPECT_EQ(entity->GetState(), UpgradeLaneBuilding::kEntityLaneIdle);
  StartLane(1, 30);
  // The busy branch does not touch the indicator, so the one set by the idle step is still there.
  building->RefreshNow();
  EXPECT_EQ(building->indicatorKind(), UpgradeLaneBuilding::kCanStartIndicator);
  EXPECT_EQ(entity->GetState(), UpgradeLaneBuilding::kEntityLaneWorking);
  // Emptying the units frees the lanes without completing them. With the units at level 2, the
  // last one in the table, the idle step finds no upgrade and takes the indicator away.
  UnitLevelIndex::Instance().LaneUnit = {};
  for (int32_t unit : kLaneUnits) UnitLevelIndex::Instance().SetLevel(TroopTypeOf(unit), 2);
  building->RefreshNow();
  EXPECT_EQ(building->indicatorKind(), 0) << "no unit has a next level";
}

TEST_F(UpgradeLaneTest, TheBuildingsOwnWorkTimerAndItsEndTakeTheBubbleAway) {
  UpgradeLaneBuilding* building = MakeLane(1, 5);
  ASSERT_NE(building, nullptr);
  StartLane(1, 30);
  building->RefreshNow();
  ASSERT_NE(building->laneBubble(), nullptr);
  // The lane is still busy and the step still asks for the bubble; ShowLaneBubble removes it
  // because the work timer's label is up.
  building->ShowTimerLabel(true);
  building->RefreshNow();
  EXPECT_EQ(building->laneBubble(), nullptr) << "the work timer stands alone";
  building->ShowTimerLabel(false);
  building->RefreshNow();
  ASSERT_NE(building->laneBubble(), nullptr);
  // Counted while the bubble is up and the work timer's label is gone, so the bubble accounts for
  // the difference of one.
  const size_t labels = SceneRefs::worldLabels->labelCount();
  // DestroyImmediate runs OnDestroy before it returns, so the label count can be compared right
  // away.
  engine::Object::DestroyImmediate(building->gameObject());
  EXPECT_EQ(SceneRefs::worldLabels->labelCount(), labels - 1) << "the bubble goes with the building";
}

}  // namespace
}  // namespace game
