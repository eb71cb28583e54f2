/*
 * Checks two static lookups of the lobby model: the troop entry for a unit key, and whether the
 * lobby is open. Both read shared singletons, so these are reset before and after each test.
 */
#include "game/base/FeatureLobbyModel.h"

#include <gtest/gtest.h>

#include "game/base/PlayerProfile.h"
#include "game/flow/TutorialManager.h"

namespace game {
namespace {

class FeatureLobbyModelTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    FeatureLobbyModel::Instance().Reset();
    PlayerProfile::Instance().Reset();
    TutorialManager::ResetForTesting();
  }
};

TEST_F(FeatureLobbyModelTest, FindEntryTakesTheFirstTroopOfTheUnitType) {
  // Two entries share key 31 with counts 9 and 6, so a count of 9 proves that the earlier one
  // wins.
  FeatureLobbyModel::Instance().troopList = {{.troopTypeId = 1, .count = 4, .unitKey = 30},
                                             {.troopTypeId = 2, .count = 9, .unitKey = 31},
                                             {.troopTypeId = 3, .count = 6, .unitKey = 31}};
  const FeatureTroopEntry* entry = FeatureLobbyModel::FindEntry(31);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->count, 9);
  EXPECT_EQ(FeatureLobbyModel::FindEntry(32), nullptr);
}

TEST_F(FeatureLobbyModelTest, OpensFromMainBuildingLevelFiveOnceTheTutorialIsDone) {
  struct Case {
    int32_t level;
    bool tutorialDone;
    bool open;
  };
  // Levels 4 and 5 with the tutorial done enclose the threshold; level 5 without it shows that the
  // level alone is not enough.
  for (const Case c : {Case{4, true, false}, Case{5, false, false}, Case{5, true, true}, Case{9, true, true}}) {
    PlayerProfile::Instance().mainBuildingLevel = c.level;
    TutorialManager::Instance().SetDone(c.tutorialDone);
    EXPECT_EQ(FeatureLobbyModel::IsUnlocked(), c.open) << c.level << " " << c.tutorialDone;
  }
}

}  // namespace
}  // namespace game
