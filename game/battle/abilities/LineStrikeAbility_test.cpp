#include "game/battle/abilities/AbilityPrefabTable_test.h"
#include "game/battle/abilities/LineStrikeAbility.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/io/Application.h"
#include "engine/object/GameObject.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleReplay.h"
#include "game/battle/core/BattleTestFixture_test.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/data/AssetBundleManager.h"
#include "game/battle/units/BuiltInBundle_test.h"
#include "game/data/ResourceLoader.h"

namespace game {
namespace {

constexpr int32_t kDamage = 20;  // the level's amount; a strike deals three times that

// The strike's path and its replay, on a 50 x 50 map while a battle is
// recorded. (Its aim through the touch input and its panel: the client's
// LineStrikeAbility_test.)
class LineStrikeTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    // Level 1: amount 20, radius 2.
    auto entry = CombatDataEntry::Create(CombatDataKind::Kind2, LineStrikeAbility::kTypeId);
    entry->SetSingleLevel(1, 1, F(kDamage), F(2), F(0), F(0), F(0));
    CombatDataRegistry::Instance().GetEntries()[LineStrikeAbility::kTypeId] = entry;
    RegisterAbilityPrefabTable();
    MakeMap(50, 50);
    BattleCommandLog::Instance().StartRecording();
  }
  void TearDown() override {
    BattleCommandLog::Instance().Reset();
    AbilityRegistry::Instance().Reset();
    BattleTest::TearDown();
  }

  ArmedStructure* Defender(double x, double y) {
    auto* s = Spawn<ArmedStructure>("defender", [](ArmedStructure& a) { a.SetMaxHealth(F(1000)); });
    s->SetPosition(F(x), F(y));
    s->Step();
    s->StartAttacking();
    return s;
  }
};

TEST_F(LineStrikeTest, ThePathRunsThroughTheOriginClippedToTheMapSquare) {
  struct Row {
    FixedVector origin;
    FixedVector direction;
    size_t count;
    float firstX, lastX;
  };
  const Row rows[] = {
      {FixedVector::FromFloats(25, 25), FixedVector::FromFloats(1, 0), 41, -5.0f, 55.0f},
      {FixedVector::FromFloats(25, 25), FixedVector::FromFloats(-1, 0), 41, 55.0f, -5.0f},
      {FixedVector::FromFloats(0, 10), FixedVector::FromFloats(1, 0), 40, -4.5f, 54.0f},
  };
  for (const Row& row : rows) {
    const std::vector<engine::Vector3> path = LineStrikeAbility::BuildPath(row.origin, row.direction);
    ASSERT_EQ(path.size(), row.count) << row.origin.ToString();
    EXPECT_EQ(path.front().x, row.firstX);
    EXPECT_EQ(path.back().x, row.lastX);
    for (size_t i = 1; i < path.size(); ++i) {
      EXPECT_EQ(std::abs(path[i].x - path[i - 1].x), 1.5f) << i;
      EXPECT_EQ(path[i].z, row.origin.y.ToFloat());
    }
  }
}

TEST(LineStrikeAngle, TheSignedAngleRunsClockwiseFromTheFirstVectorToTheSecond) {
  EXPECT_FLOAT_EQ(LineStrikeAbility::SignedAngle({0, 1}, {1, 0}), 90.0f);
  EXPECT_FLOAT_EQ(LineStrikeAbility::SignedAngle({1, 0}, {0, 1}), -90.0f);
  EXPECT_FLOAT_EQ(LineStrikeAbility::SignedAngle({1, 0}, {1, 0}), 0.0f);
}

TEST_F(LineStrikeTest, AReplayDamagesAtTheRecordedPointsEachTargetOncePerStrike) {
  ArmedStructure* target = Defender(10, 10);
  BattleReplay& replay = BattleReplay::Instance();
  const CommandRecord sweep{0, 23};
  const CommandRecord hit{0, 24, 1, F(10).Raw(), F(11).Raw(), -1};
  const CommandRecord nearby{0, 24, 1, F(11).Raw(), F(10).Raw(), -1};
  replay.Run(sweep);
  replay.Run(hit);
  replay.Run(nearby);  // the same strike: the target is spared
  EXPECT_EQ(target->GetHealth(), F(1000 - 3 * kDamage));
  replay.Run(sweep);  // a later strike of the battle
  replay.Run(nearby);
  EXPECT_EQ(target->GetHealth(), F(1000 - 6 * kDamage));

  // Malformed records strike nothing.
  EXPECT_FALSE(LineStrikeAbility::ReplayRecord({0, 24, 1, F(10).Raw(), F(10).Raw()}));
  EXPECT_FALSE(LineStrikeAbility::ReplayRecord({0, 24, int64_t{1} << 40, F(10).Raw(), F(10).Raw(), -1}));
  EXPECT_FALSE(LineStrikeAbility::ReplayRecord({0, 23, 5}));
  // The strike's unit record replays (here with no unit prefab to spawn);
  // one short of its two points is refused.
  EXPECT_TRUE(LineStrikeAbility::ReplayRecord({0, 25, F(1).Raw(), F(2).Raw(), F(3).Raw(), F(4).Raw()}));
  EXPECT_FALSE(LineStrikeAbility::ReplayRecord({0, 25, F(1).Raw(), F(2).Raw(), F(3).Raw()}));
  replay.Run(sweep);
  BattleWorld::Instance().messagesEnabled = false;  // structures take no damage messages then
  replay.Run(hit);
  EXPECT_EQ(target->GetHealth(), F(1000 - 6 * kDamage));
  BattleWorld::Instance().messagesEnabled = true;
}

// The strike unit's prefab in the effect bundle of a data folder of its
// own, for the test's life.
class StrikeUnitBundle {
 public:
  StrikeUnitBundle() {
    std::random_device rd;
    dir_ = (std::filesystem::temp_directory_path() /
            ("linestrike-" + std::to_string(::getpid()) + "-" + std::to_string(rd())))
               .string();
    runtimeRoot_ = engine::Application::dataRoot();
    engine::Application::SetDataRoot(dir_);
    testing::WriteUnitPrefabBundle("test/strike_unit", "strike", {LineStrikeAbility::kStrikePrefab});
  }
  ~StrikeUnitBundle() {
    engine::Application::SetDataRoot(runtimeRoot_);  // the runtime's own, which its tear-down restarts
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

 private:
  std::string dir_;
  std::string runtimeRoot_;
};

std::vector<BattleUnit*> StrikeUnits() {
  std::vector<BattleUnit*> out;
  for (BattleEntity* e : BattleEntity::AllEntities()) {
    auto* unit = dynamic_cast<BattleUnit*>(e);
    if (BattleEntity::Present(unit) && unit->GetTroopType() == LineStrikeAbility::kStrikePathType) out.push_back(unit);
  }
  return out;
}

// The replay of a log's records in order, and how many strike units stand
// after each.
std::vector<size_t> ReplayCountingStrikeUnits(std::vector<CommandRecord> records) {
  BattleCommandLog& log = BattleCommandLog::Instance();
  log.Reset();
  log.Records = std::move(records);
  std::vector<size_t> standing;
  for (size_t i = 0; i < log.Records->size(); ++i) {
    log.ReplayCursor = static_cast<int32_t>(i) + 1;  // the cursor has passed the record being run
    BattleReplay::Instance().Run((*log.Records)[i]);
    standing.push_back(StrikeUnits().size());
  }
  log.Reset();
  return standing;
}

TEST_F(LineStrikeTest, TheReplayOfAStrikeUnitRecordPutsTheStrikeIntoTheWorldOnItsWay) {
  const StrikeUnitBundle bundle;
  auto strikeUnits = StrikeUnits;
  ASSERT_TRUE(strikeUnits().empty());
  BattleReplay::Instance().Run(CommandRecord{0, 25, F(-25).Raw(), F(25).Raw(), F(165).Raw(), F(25).Raw()});
  const std::vector<BattleUnit*> units = strikeUnits();
  ASSERT_EQ(units.size(), 1u);
  EXPECT_EQ(units[0]->GetPosition(), FixedVector::FromFloats(-25, 25));
  EXPECT_EQ(units[0]->moveSpeed, F(LineStrikeAbility::kStrikeSpeed));
  EXPECT_EQ(units[0]->movementLayer, 1);
  EXPECT_NE(units[0]->GetPathAgent(), nullptr) << "it flies its path";
  engine::Object::DestroyImmediate(units[0]->gameObject());

  // A replayed battle of two strikes: the first sweep's units leave the
  // field with its last damage, in the step the live ability takes its own
  // off, and the second strike's unit flies on until its sweep's end.
  const CommandRecord unit{0, 25, F(-25).Raw(), F(25).Raw(), F(165).Raw(), F(25).Raw()};
  const CommandRecord damage{2, 24, 1, F(10).Raw(), F(25).Raw(), -1};
  EXPECT_EQ(ReplayCountingStrikeUnits({unit, unit, {1, 23}, damage, damage, unit, {5, 23}, damage}),
            (std::vector<size_t>{1, 2, 2, 2, 0, 1, 1, 0}));
}

TEST_F(LineStrikeTest, AStrikeEndedBeforeItsLastDamageTakesItsReplayedUnitsOffAtItsEndRecord) {
  const StrikeUnitBundle bundle;
  const CommandRecord unit{0, 25, F(-25).Raw(), F(25).Raw(), F(165).Raw(), F(25).Raw()};
  const CommandRecord damage{2, 24, 1, F(10).Raw(), F(25).Raw(), -1};
  const CommandRecord end{3, 46};
  struct Row {
    const char* name;
    std::vector<CommandRecord> records;
    std::vector<size_t> standing;
  };
  const Row rows[] = {
      {"a path too short to sweep", {unit, unit, unit, {1, 23}, end}, {1, 2, 3, 3, 0}},
      {"ended while launching", {unit, end, unit, {5, 23}, damage}, {1, 0, 1, 1, 0}},
      // Its last damage is not the end: the units fly on until the record.
      {"ended in the sweep", {unit, unit, {1, 23}, damage, end, unit}, {1, 2, 2, 2, 0, 1}},
      {"an end with no units standing", {end, unit, {5, 23}, damage}, {0, 1, 1, 0}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ReplayCountingStrikeUnits(row.records), row.standing) << row.name;
    for (BattleUnit* u : StrikeUnits()) engine::Object::DestroyImmediate(u->gameObject());
  }
  EXPECT_FALSE(LineStrikeAbility::ReplayRecord({3, 46, 1})) << "an end takes no argument";
}

}  // namespace
}  // namespace game
