// The profile's tracked levels and its work list with the builder slots and
// the work end times.

#include "game/base/PlayerProfile.h"

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/runtime/WallClock.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/core/ClientSession.h"
#include "game/core/GameClock.h"
#include "game/flow/TutorialManager.h"
#include "game/ui/windows/Screen2DHandler.h"
#include "game/models/PlayerData.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

// Runs each test at a fixed time, with the base, the profile and the session reset both before and
// after, since these singletons outlive a single test.
class PlayerProfileTest : public engine::RuntimeTest {
 protected:
  static constexpr int64_t kNow = 1'800'000'000;

  void SetUp() override {
    RuntimeTest::SetUp();
    Reset();
    // With the clock standing still at kNow, remaining times can be compared exactly instead of
    // within a tolerance.
    engine::WallClock::SetFixedUtcMillis(kNow * 1000);
  }
  void TearDown() override {
    Reset();
    engine::WallClock::Reset();
    RuntimeTest::TearDown();
  }
  static void Reset() {
    BaseView::Instance().Reset();
    PlayerProfile::Instance().Reset();
    ClientSession::Restart();
  }
  // A building of a type without level rows: its work ends at its timer start.
  static Building* Working(int32_t id, int64_t endSeconds) {
    auto record = std::make_shared<MapObjectData>();
    record->id = id;
    record->typeId = 900;
    record->level = 1;
    // Stored in milliseconds, which the first AddToWorkList divides back to seconds: kNow + 300
    // becomes an end 300 seconds ahead.
    record->timerStart = endSeconds * 1000;
    record->state = Building::kStateIdle;
    return BaseView::Instance().CreateBuildingObject(record);
  }
};

TEST_F(PlayerProfileTest, TrackedLevelsKeepTheLastOrTheHighestByType) {
  // Each row stores 5 and then 3, so the kept value tells the rule: 5 means the highest level
  // stays, 3 means the last one does, and 0 means the type is not tracked.
  const struct {
    int32_t type, first, second, kept;
  } cases[] = {{2, 5, 3, 5}, {61, 5, 3, 5}, {8, 5, 3, 3}, {13, 5, 3, 3}, {1, 5, 3, 3}, {7, 5, 3, 0}};
  PlayerProfile& profile = PlayerProfile::Instance();
  for (const auto& c : cases) {
    profile.SetValue(c.type, c.first);
    profile.SetValue(c.type, c.second);
    EXPECT_EQ(profile.GetValue(c.type), c.kept) << c.type;
  }
  // The checks after this use the levels the loop left behind, so they depend on the cases for
  // types 2, 8 and 1 having run.
  ClientSession::Restart();  // a new login
  EXPECT_EQ(profile.GetValue(2), 5) << "the highest type-2 level outlives a new login";
  EXPECT_EQ(profile.GetValue(8), 0);
  EXPECT_EQ(profile.GetValue(1), 0);
}

// Storing the main building's level restarts the tutorial after its last
// confirmed step once it is done; before, the level is only stored.
TEST_F(PlayerProfileTest, TheMainLevelRestartsAFinishedTutorialOnly) {
  TutorialManager& tutorial = TutorialManager::Instance();
  for (const bool done : {false, true}) {
    // Puts the main level back to 0, so both passes store 2 from the same starting point.
    ClientSession::Restart();
    tutorial.SetDone(done);
    tutorial.SetConfirmedStep(4999);
    PlayerProfile::Instance().SetValue(1, 2);
    EXPECT_EQ(PlayerProfile::Instance().GetValue(1), 2);
    // Started after the last step with the main level too low for the
    // second track: the machine goes to its done state.
    EXPECT_EQ(tutorial.GetState(), done ? 9 : 0) << done;
  }
}

TEST_F(PlayerProfileTest, WorkSlotsCountTheListedBuildings) {
  PlayerProfile& profile = PlayerProfile::Instance();
  // Two workers make both edges visible: one building leaves a slot free, the second brings the
  // count to 2 < 2, which is false.
  PlayerData::GetInfo().workerCount = 2;
  Building* a = Working(1, kNow + 300);
  Building* b = Working(2, kNow + 100);
  profile.AddToWorkList(*a);
  EXPECT_TRUE(profile.HasFreeWorkSlot());
  EXPECT_EQ(profile.GetFreeWorkSlots(), 1);
  profile.AddToWorkList(*b);
  EXPECT_FALSE(profile.HasFreeWorkSlot());
  EXPECT_EQ(profile.GetFreeWorkSlots(), 0);
  EXPECT_EQ(profile.GetLastInWorkList(), b);
  profile.RemoveFromWorkList(*b);
  EXPECT_EQ(profile.GetLastInWorkList(), a);
  // The end of this building still lies 100 seconds ahead, so 0 can only come from a missing
  // entry, not from the clamp.
  EXPECT_EQ(profile.GetWorkRemainingSeconds(2), 0) << "removed with its end time";
}

TEST_F(PlayerProfileTest, WorkAddedWithoutAHudCountsItsFreeSlotsAndMakesNoWindow) {
  PlayerData::GetInfo().workerCount = 3;
  PlayerProfile::Instance().AddToWorkList(*Working(1, kNow + 300));
  PlayerProfile::Instance().AddToWorkList(*Working(2, kNow + 100));
  EXPECT_TRUE(engine::GameObject::FindObjectsOfType<Screen2DHandler>().empty()) << "adding work makes none";
  // Three workers less two listed buildings; the count comes from the list and needs no listener.
  EXPECT_EQ(PlayerProfile::Instance().GetFreeWorkSlots(), 1);
}

TEST_F(PlayerProfileTest, EndTimesGiveTheSoonestWorkAndOutliveTheListClearing) {
  PlayerProfile& profile = PlayerProfile::Instance();
  EXPECT_EQ(profile.GetSoonestWorkRemaining(), 0) << "no entries";
  Building* a = Working(1, kNow + 300);
  Building* b = Working(2, kNow + 100);
  profile.AddToWorkList(*a);
  profile.AddToWorkList(*b);
  EXPECT_EQ(profile.GetSoonestWorkRemaining(), 100);
  EXPECT_EQ(profile.GetWorkRemainingSeconds(1), 300);

  // Added again: one entry, its end now + the building's remaining seconds.
  a->SetRemainingWorkSeconds(40);
  // The end time recorded by the first add is found, so this add takes the other branch and uses
  // the remaining seconds instead of the timer start.
  profile.AddToWorkList(*a);
  EXPECT_EQ(profile.GetWorkListCount(), 2);
  EXPECT_EQ(profile.GetWorkRemainingSeconds(1), 40);

  profile.ClearWorkList();
  EXPECT_EQ(profile.GetWorkListCount(), 0);
  EXPECT_EQ(profile.GetWorkRemainingSeconds(2), 100);
  // The ends are now kNow + 40 and kNow + 100, so at kNow + 150 the differences are -110 and -50.
  // The soonest is reported as -110, while the query for a single building clamps its -50 to 0.
  engine::WallClock::SetFixedUtcMillis((kNow + 150) * 1000);
  EXPECT_EQ(profile.GetSoonestWorkRemaining(), -110) << "ends in the past";
  EXPECT_EQ(profile.GetWorkRemainingSeconds(2), 0);
}

TEST_F(PlayerProfileTest, LevelFillFractions) {
  EXPECT_FLOAT_EQ(PlayerProfile::GetLevelFillFraction(1), 0.03f);
  // Level 7 reads index 6 of the table. Levels 0 and 13 below lie just outside it and must take
  // the fallback rather than index the array.
  EXPECT_FLOAT_EQ(PlayerProfile::GetLevelFillFraction(7), 0.39f);
  EXPECT_FLOAT_EQ(PlayerProfile::GetLevelFillFraction(12), 1.0f);
  EXPECT_FLOAT_EQ(PlayerProfile::GetLevelFillFraction(0), 1.0f);
  EXPECT_FLOAT_EQ(PlayerProfile::GetLevelFillFraction(13), 1.0f);
}

}  // namespace
}  // namespace game
