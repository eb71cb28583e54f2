/*
 * Plays the line strike from cast to removal, one 1/64 s battle step at a time, and checks what it
 * leaves in the command log, on the targets and in the touch input. A test casts the ability,
 * drags for 25 steps and then gives the step that confirms the aim. From there strikeState is 1,
 * the input's aim points are frozen, and further steps launch three strikes and sweep the line.
 * The registry, the battle state and the log are shared instances, so the table tests clear what
 * one row left before the next row casts.
 */
#include "game/battle/abilities/AbilityPrefabTable_test.h"
#include "game/battle/abilities/LineStrikeAbility.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/input/Input.h"
#include "engine/input/InputDriver.h"
#include "engine/io/Application.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/models/BattleState.h"
#include "game/battle/core/BattleDataFiles_test.h"
#include "game/battle/core/BattleReplay.h"
#include "game/battle/core/BattleSettings.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/core/SingleRing.h"
#include "game/battle/demo/DemoModelPrefabs.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/data/AssetBundleManager.h"
#include "game/battle/units/BuiltInBundle_test.h"
#include "game/data/ResourceLoader.h"
#include "game/flow/FlowBattleTestFixture_test.h"
#include "game/battle/control/LineStrikeAimFixture_test.h"

namespace game {
namespace {

TEST_F(LineStrikeAimTest, ADragIsConfirmedOnlyWhenLongEnoughAndLetGoHeldStillOrJoinedByAFinger) {
  // One aiming gesture: heldSteps are extra steps with the finger down after the drag's own 25,
  // and expectedState is 0 while still aiming, 1 once confirmed.
  struct Row {
    const char* name;
    float length;
    bool released;
    bool secondFinger;
    int heldSteps;
    int expectedState;
  };
  // The held rows differ only in time: 200 steps are 3.125 s, short of the 5 s hold, while 330 are
  // about 5.16 s and pass it.
  const Row rows[] = {
      {"0.4 released", 0.4f, true, false, 0, 0},
      {"0.6 released", 0.6f, true, false, 0, 1},
      {"3 held, not yet still", 3.0f, false, false, 200, 0},
      {"3 held still past 5 s", 3.0f, false, false, 330, 1},
      {"3 with a second finger", 3.0f, false, true, 0, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    LineStrikeAbility* strike = Cast();
    ASSERT_NE(strike, nullptr);
    EXPECT_TRUE(BattleState::Instance().abilityInProgress);
    Drag({25.0f, 0.0f, 25.0f}, {25.0f + row.length, 0.0f, 25.0f});
    // The touches begin after the drag, so the 25 aiming steps run without them and only the last
    // step sees two fingers.
    if (row.secondFinger) {
      engine::InputDriver::BeginTouch(0, {100.0f, 100.0f});
      engine::InputDriver::BeginTouch(1, {300.0f, 100.0f});
    }
    for (int i = 0; i < row.heldSteps; ++i) Tick();
    Tick(row.released);
    EXPECT_EQ(strike->strikeState, row.expectedState);
    EXPECT_EQ(input_->aimPointsFrozen, row.expectedState == 1);
    if (row.secondFinger) {
      engine::InputDriver::EndTouch(0);
      engine::InputDriver::EndTouch(1);
    }
    // Ending the ability from outside must also unfreeze the input, whether the row confirmed its
    // aim or not; a frozen input would keep the old drag points in the next row.
    AbilityRegistry::Instance().Reset();
    EXPECT_FALSE(BattleState::Instance().abilityInProgress);
    EXPECT_FALSE(input_->aimPointsFrozen);
    Tick();
  }
}

TEST_F(LineStrikeAimTest, ThreeStrikesLaunchThenTheLineIsSweptDamagingEachTargetOnce) {
  ArmedStructure* onLine = Defender(26, 25);    // within 2 of two path points
  ArmedStructure* offLine = Defender(26, 30);
  ArmedStructure* fallen = Defender(30, 25);
  fallen->ChangeState(CombatEntity::kStateDead);
  LineStrikeAbility* strike = Cast();
  ASSERT_NE(strike, nullptr);
  // The sweep destroys the ability, so this reference tells when the raw pointer may no longer be
  // used.
  const engine::Ref<LineStrikeAbility> alive(strike);
  Drag({25.0f, 0.0f, 25.0f}, {35.0f, 0.0f, 25.0f});
  Tick(true);
  ASSERT_EQ(strike->strikeState, 1);

  // The bound of 1000 steps, about 15.6 s of battle, turns a strike that never ends into a failure
  // instead of a hang.
  int steps = 0;
  while (alive && steps++ < 1000) Tick();
  EXPECT_FALSE(alive) << "the sweep's end removes the ability";
  EXPECT_TRUE(AbilityRegistry::Instance().GetActive().empty());
  EXPECT_FALSE(BattleState::Instance().abilityInProgress);
  EXPECT_FALSE(input_->aimPointsFrozen);
  // This has to be read before another Tick, which would write the drag's start back into the
  // unfrozen input.
  EXPECT_EQ(input_->GetAbilityStartPoint(), engine::Vector3::zero);

  const auto launches = RecordsOf(CommandCode::Ability145Unit);
  ASSERT_EQ(launches.size(), 3u);
  for (const CommandRecord& r : launches) {
    // The first two fields are the step and the command code, so the comparison starts at the
    // third: the line's two ends, both at y = 25.
    EXPECT_EQ(CommandRecord(r.begin() + 2, r.end()), (CommandRecord{F(-25).Raw(), F(25).Raw(), F(165).Raw(), F(25).Raw()}));
  }
  // One launch every 0.2 s: 13 steps of raw 32 bring the timer past raw
  // 409, and the next step launches.
  EXPECT_EQ(launches[1][0] - launches[0][0], 14);
  EXPECT_EQ(launches[2][0] - launches[1][0], 14);
  EXPECT_EQ(RecordsOf(CommandCode::Ability145Started).size(), 1u);

  // Every path point but the last is swept: 40 of 41, from x = -5 on.
  const auto damage = RecordsOf(CommandCode::Ability145Cast);
  // The points lie (53.5 + 5) / 39 = 1.5 apart, which puts x = 25 and x = 26.5 both in reach of
  // the defender at 26. It still loses 3 * 20 = 60 once, not twice.
  ASSERT_EQ(damage.size(), 40u);
  EXPECT_EQ(damage.front(), (CommandRecord{damage.front()[0], 24, 1, F(-5).Raw(), F(25).Raw(), -1}));
  EXPECT_EQ(damage.back()[3], FixedVector::FromFloats(53.5f, 25.0f).x.Raw());
  EXPECT_EQ(onLine->GetHealth(), F(1000 - 3 * kLineStrikeDamage));
  EXPECT_EQ(offLine->GetHealth(), F(1000));
  EXPECT_EQ(fallen->GetHealth(), F(1000));
}

TEST_F(LineStrikeAimTest, StrikeUnitsTakenOffBeforeTheSweepsLastDamageRecordThatEnd) {
  // The last four fields are the expected numbers of records: units launched, sweeps started,
  // damage records and early ends.
  struct Row {
    const char* name;
    engine::Vector3 from, to;
    bool cancelAfterFirstLaunch;
    size_t launches, sweeps, damages, earlyEnds;
  };
  // A sweep that writes its last damage record needs no end record. The other two rows never get
  // that far, one for want of swept points and one because it is cancelled, so each writes one
  // end.
  const Row rows[] = {
      {"swept to its end", {25, 0, 25}, {35, 0, 25}, false, 3, 1, 40, 0},
      {"a line off the swept square", {58, 0, 58}, {62, 0, 58}, false, 3, 1, 0, 1},
      {"ended while launching", {25, 0, 25}, {35, 0, 25}, true, 1, 0, 0, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh log for each row keeps the counts below from adding up over the rows.
    BattleCommandLog::Instance().Reset();
    BattleCommandLog::Instance().StartRecording();
    LineStrikeAbility* strike = Cast();
    ASSERT_NE(strike, nullptr);
    const engine::Ref<LineStrikeAbility> alive(strike);
    Drag(row.from, row.to);
    Tick(true);
    ASSERT_EQ(strike->strikeState, 1);
    for (int steps = 0; alive && steps < 1000; ++steps) {
      // The loop condition has just found the ability alive, so it can be read here; after the
      // Reset the pointer is not touched again.
      if (row.cancelAfterFirstLaunch && strike->strikesLaunched == 1) AbilityRegistry::Instance().Reset();
      Tick();
    }
    ASSERT_FALSE(alive);
    EXPECT_EQ(RecordsOf(CommandCode::Ability145Unit).size(), row.launches);
    EXPECT_EQ(RecordsOf(CommandCode::Ability145Started).size(), row.sweeps);
    EXPECT_EQ(RecordsOf(CommandCode::Ability145Cast).size(), row.damages);
    const auto ends = RecordsOf(CommandCode::Ability145Ended);
    ASSERT_EQ(ends.size(), row.earlyEnds);
    // The end is the strike's last record, in the tick its units went.
    if (!ends.empty()) {
      EXPECT_EQ(BattleCommandLog::Instance().Records->back(), ends.front());
    }
  }
}

TEST_F(LineStrikeAimTest, WhileThePlayerAimsTheAbilitiesAreaMarkerLiesOverTheMapUntilTheMarkersGo) {
  testing::ScopedBattleData data;
  // The model has to be registered before the cast, since the marker is expected right after it,
  // before a single step has run.
  ASSERT_TRUE(DemoModelPrefabs::Register());
  LineStrikeAbility* strike = Cast();
  ASSERT_NE(strike, nullptr);
  engine::GameObject* marker = strike->areaMarker.Get();
  ASSERT_NE(marker, nullptr) << "the abilities' marker model";
  // A search from position 0 can match only at the start, so this accepts a name that has more
  // text after the asset's name.
  EXPECT_EQ(marker->name().rfind(std::string(FixedMath::AssetName(16)), 0), 0u) << marker->name();
  EXPECT_EQ(marker->transform()->parent(), BattleSettings::MapRoot.Get());
  EXPECT_EQ(marker->transform()->localPosition(), (engine::Vector3{-34.0f, 5.0f, 37.0f}));
  EXPECT_EQ(marker->transform()->localScale(), (engine::Vector3{0.01f, 1.0f, 0.1f}));
  // Our marker model is a single ring, which nothing opens: it stays closed.
  auto* ring = marker->GetComponent<SingleRing>();
  ASSERT_NE(ring, nullptr);
  Drag({25.0f, 0.0f, 25.0f}, {28.0f, 0.0f, 25.0f});
  EXPECT_FALSE(ring->opening());
  EXPECT_FALSE(ring->closing());
  // The marker and its ring go with this call, so neither pointer may be used below it.
  strike->DestroyMarkers();
  EXPECT_FALSE(strike->areaMarker);
}

}  // namespace
}  // namespace game
