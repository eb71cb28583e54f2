// The commander's own rules: the hand-over to the standard behaviour after
// waiting, the tutorial's health floor and immunity, the weakness, the
// attack ramp, the rush speed, the trap of a fallen commander 11, its orders
// and its registry key.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleDataFiles_test.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleTestFixture_test.h"
#include "game/battle/core/NotifierRegistry.h"
#include "game/battle/core/PathAgent.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/units/PathFinder.h"
#include "game/battle/core/BattleSettings.h"
#include "game/battle/core/BattleStep.h"
#include "game/battle/core/ScriptTween.h"
#include "game/battle/core/TargetSensor.h"
#include "game/battle/core/UnitSensor.h"
#include "game/battle/units/CombatDataEntry.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/battle/units/CommanderUnit.h"
#include "game/core/ClientSession.h"
#include "game/core/GraphicsSettings.h"
#include "game/data/DataTestFixture_test.h"
#include "game/data/PrefabSpawner.h"

namespace game {
namespace {

// An active ability that a commander asks about.
class MarkedAbility : public BattleAbility {
 public:
  bool IsRush() const override { return rush; }
  bool PlacesCommanderTrap() const override { return trap; }
  // Counts the call and ends nothing, so the ability stays in the registry's active list and a
  // test can tell which of several was picked, and how often.
  void EndEarly() override { ++endedEarly; }
  bool rush = false;
  bool trap = false;
  int32_t endedEarly = 0;
};

class CommanderUnitTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    MakeMap(20, 20);
  }
  // A commander of the id at (5, 5), in the world with a hunting agent.
  CommanderUnit* MakeCommander(int32_t commanderId) {
    // The id and the agent mode are set in the setup callback, so that they are part of the spawn
    // and not changes to a finished commander. The position follows, before the commander enters
    // the world.
    auto* c = Spawn<CommanderUnit>("commander", [commanderId](CommanderUnit& u) {
      u.commanderId = commanderId;
      u.pathAgentMode = PathAgent::kModeHunt;
    });
    c->SetPosition(F(5.0), F(5.0));
    c->RegisterInWorld();
    return c;
  }
  // Appends to the registry's active list, so the order of the calls is the order in which a
  // search meets the abilities; the trap test depends on that.
  MarkedAbility* AddAbility(CombatEntity* caster) {
    auto* ability = engine::GameObject::Create("ability")->AddComponent<MarkedAbility>();
    ability->caster = caster;
    AbilityRegistry::Instance().active.emplace_back(ability);
    return ability;
  }
  // Refills the health to 1000 before the hit, so the results of successive calls compare directly
  // and do not add up. Zero means the hit was ignored.
  static Fixed HealthLostTo(CommanderUnit& c, Fixed amount) {
    c.SetHealth(F(1000.0));
    c.TakeDamage(DamageMessage(amount, "", 0, 3));
    return F(1000.0) - c.GetHealth();
  }
};

TEST_F(CommanderUnitTest, AWaitingCommanderIsHandedOverOnlyAfterMoreThanTwoSeconds) {
  CommanderUnit* c = MakeCommander(3);
  ASSERT_NE(c->GetPrimarySensor(), nullptr);
  ASSERT_NE(c->GetPathAgent(), nullptr);
  const struct {
    int64_t waitedRaw;
    bool handedOver;
  } cases[] = {{4096, false}, {4097, true}, {100, false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.waitedRaw);
    c->ChangeState(BattleUnit::kStateThinking);
    c->waiting = true;
    // The wait's start is moved back from the present time, so the clock need not run. One
    // commander serves all the cases, hence the full reset of state, wait and order in each pass.
    c->waitStart = BattleClock::GetTime() - R(k.waitedRaw);
    // An order the think step takes up at once; the standard behaviour
    // knows nothing of it.
    c->newOrder = true;
    c->Think();
    EXPECT_EQ(c->newOrder, k.handedOver);
    EXPECT_EQ(c->goToPoint, !k.handedOver);
    // The case of 4096 leaves goToPoint set, and the hand-over at 4097 would not clear it; without
    // this reset the check of the next pass would fail.
    c->goToPoint = false;
  }
  // A seeker-flagged commander always gets the standard behaviour.
  c->seeker = true;
  // With the wait cleared, the seeker flag is the sole reason left for a hand-over.
  c->waiting = false;
  c->newOrder = true;
  c->Think();
  EXPECT_TRUE(c->newOrder);
}

// The under-way states depend on the commander: state 2 counts for commander 11 but not for 9, and
// kStateThinkingAlt for 9 and 16 but not for 3. In a state that does not count, the think step
// reports nothing handled and leaves both the order and the state untouched.
TEST_F(CommanderUnitTest, OnlyTheUnderWayStatesOfEachCommanderTakeUpAnOrder) {
  const struct {
    int32_t commanderId;
    int32_t state;
    bool takesOrder;
  } cases[] = {
      {3, BattleUnit::kStateThinking, true},
      {11, CommanderUnit::kStateSpecialWalk, true},
      {9, CommanderUnit::kStateSpecialWalk, false},
      {9, BattleUnit::kStateThinkingAlt, true},
      {16, BattleUnit::kStateThinkingAlt, true},
      {3, BattleUnit::kStateThinkingAlt, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.commanderId << " in state " << k.state);
    CommanderUnit* c = MakeCommander(k.commanderId);
    c->ChangeState(k.state);
    c->newOrder = true;
    const auto [handled, value] = c->Think();
    EXPECT_EQ(c->newOrder, !k.takesOrder);
    if (!k.takesOrder) {
      EXPECT_FALSE(handled);
      EXPECT_EQ(c->GetState(), k.state);
    }
    // Removes this case's commander at once, since the next one is put on the same point (5, 5).
    engine::Object::DestroyImmediate(c->gameObject());
  }
}

TEST_F(CommanderUnitTest, APointOffTheMapIsDroppedAndAWeakenedCommanderOnlyWaits) {
  CommanderUnit* c = MakeCommander(3);
  c->ChangeState(BattleUnit::kStateThinking);
  c->goToPoint = true;
  // One coordinate below zero is enough to be off the map: x is -1 here while y is within bounds.
  c->orderedPoint = FixedVector::FromFloats(-1.0f, 4.0f);
  c->Think();
  EXPECT_FALSE(c->goToPoint) << "a search runs instead";
  EXPECT_TRUE(c->waiting) << "nothing found: the commander waits";
  const Fixed since = c->waitStart;

  c->waiting = false;
  c->SetWeakened(true);
  c->ChangeState(BattleUnit::kStateWalking);
  // Set back by raw 7 so that a wait started afresh at the present battle time would show as a
  // different value. The weakened step turns waiting on and the walk into thinking, but leaves
  // this start alone.
  c->waitStart = since - R(7);
  const auto [handled, value] = c->Think();
  EXPECT_TRUE(handled);
  EXPECT_TRUE(c->waiting);
  EXPECT_EQ(c->waitStart, since - R(7)) << "the wait keeps its start";
  EXPECT_EQ(c->GetState(), BattleUnit::kStateThinking);
}

// The floor is a tenth of the maximum: 20481 / 10 = 2048.1, cut to raw 2048. It lifts health that
// is below it and leaves higher health alone. Steps 0 and 140 are the nearest ones outside the
// range, where raw 100 stays as it is.
TEST_F(CommanderUnitTest, CommanderOneIsFlooredAtATenthOfItsHealthInTutorialStepsOneTo139) {
  const struct {
    int32_t commanderId;
    int32_t step;
    int64_t healthRaw;
    int64_t expectedRaw;
  } cases[] = {
      {1, 1, 100, 2048},      // max raw 20481 / 10, truncated
      {1, 139, 100, 2048},
      {1, 60, 5000, 5000},    // above the floor: kept
      {1, 0, 100, 100},
      {1, 140, 100, 100},
      {2, 60, 100, 100},      // another commander
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.commanderId << " step " << k.step);
    CommanderUnit* c = MakeCommander(k.commanderId);
    // This step has to come before the health is set: the start would otherwise fill it up again
    // and hide what the floor does.
    c->Step();  // the start fills its health
    host().tutorialDone = false;
    host().tutorialStep = k.step;
    c->SetMaxHealth(R(20481));
    c->SetHealth(R(k.healthRaw));
    c->Step();
    EXPECT_EQ(c->GetHealth().Raw(), k.expectedRaw);
    engine::Object::DestroyImmediate(c->gameObject());
  }
}

TEST_F(CommanderUnitTest, EarlyTutorialIgnoresHitsAndWeaknessDoublesThemUntilItEnds) {
  CommanderUnit* c = MakeCommander(3);
  c->Step();  // started: hits count from now on
  // The undoubled loss is measured here, before the tutorial fields are changed, and serves as the
  // yardstick for the cases below.
  const Fixed plain = HealthLostTo(*c, R(1001));
  ASSERT_GT(plain, Fixed::Zero);
  // The order of the rules shows in two rows. At step 14 a weakened commander still loses nothing,
  // so the immunity wins over the doubling. With the tutorial done, its step number no longer
  // matters: at step 3 the hit counts and is doubled, 2 x 1001 = 2002.
  const struct {
    bool done;
    int32_t step;
    bool weakened;
    int64_t lostRaw;
  } cases[] = {
      {false, 14, false, 0},
      {false, 14, true, 0},
      {false, 15, false, plain.Raw()},
      {false, 15, true, 2002},  // raw 1001 doubled in single precision
      {true, 3, true, 2002},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.done << " step " << k.step << " weakened " << k.weakened);
    host().tutorialDone = k.done;
    host().tutorialStep = k.step;
    c->SetWeakened(k.weakened);
    EXPECT_EQ(HealthLostTo(*c, R(1001)).Raw(), k.lostRaw);
  }
  // The weakness ends once its duration has gathered on the battle clock.
  host().tutorialDone = true;
  c->SetWeakened(true);
  // One tick short of the duration, so the next Step brings the elapsed time exactly to it.
  // Reaching the duration is enough to end the weakness; it need not be exceeded.
  c->weaknessElapsed = CommanderUnit::kWeaknessDuration - BattleClock::GetDeltaTime();
  c->Step();
  EXPECT_FALSE(c->IsWeakened());
  EXPECT_EQ(HealthLostTo(*c, R(1001)), plain);
}

// The period is the saved speed less the ramp clock, with a lower bound: 2048 - 1433 = 615 stands,
// 2048 - 1434 = 614 is the bound itself, 2048 - 1435 = 613 is lifted to 614, and so is the
// negative 2048 - 4000.
TEST_F(CommanderUnitTest, TheAttackRampShortensThePeriodDownToRaw614) {
  const struct {
    int64_t rampRaw;
    int64_t speedRaw;
  } cases[] = {{0, 2048}, {1000, 1048}, {1434, 614}, {1435, 614}, {4000, 614}, {1433, 615}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.rampRaw);
    // A fresh commander starts with savedSpeed 0, which means not saved yet, so the ramp works
    // from the 2048 set next and not from a value kept from an earlier case.
    CommanderUnit* c = MakeCommander(3);
    c->SetSpeed(R(2048));
    c->ChangeState(BattleUnit::kStateAttacking);
    c->rampTime = R(k.rampRaw);
    c->OnListEnd(BattleUnit::kStateAttacking);
    EXPECT_EQ(c->GetSpeed().Raw(), k.speedRaw);
    engine::Object::DestroyImmediate(c->gameObject());
  }
  // Leaving the attack gives the saved period back and stops the clock
  // until the ramp restarts.
  CommanderUnit* c = MakeCommander(3);
  c->SetSpeed(R(2048));
  c->ChangeState(BattleUnit::kStateAttacking);
  c->rampTime = R(1000);
  // This list end brings the period down to 2048 - 1000 = 1048. The one in the thinking state
  // below must undo that from savedSpeed, since the current speed no longer holds the original
  // value.
  c->OnListEnd(BattleUnit::kStateAttacking);
  c->ChangeState(BattleUnit::kStateThinking);
  c->OnListEnd(BattleUnit::kStateThinking);
  EXPECT_EQ(c->GetSpeed().Raw(), 2048);
  EXPECT_FALSE(c->rampOn);
  c->Step();
  EXPECT_EQ(c->rampTime.Raw(), 1000) << "the ramp clock stands";
  c->RestartAttackRamp();
  EXPECT_TRUE(c->rampOn);
  EXPECT_EQ(c->rampTime, Fixed::Zero);
  c->Step();
  EXPECT_EQ(c->rampTime, BattleClock::GetDeltaTime());
}

// The factor is applied once per rush and cut to a whole raw value after each multiplication. A
// single factor of 6.25 would give 1001 x 6.25 = 6256.25 and so 6256, one raw more than the two
// steps do.
TEST_F(CommanderUnitTest, EachActiveRushMultipliesCommanderElevensSpeedByTwoAndAHalf) {
  CommanderUnit* rusher = MakeCommander(CommanderUnit::kRushCommander);
  CommanderUnit* other = MakeCommander(10);
  const Fixed base = R(1001);
  EXPECT_EQ(rusher->GetMoveSpeed(base), base);
  AddAbility(rusher)->rush = true;
  AddAbility(rusher);  // not a rush
  // This rush belongs to commander 10 and still speeds up commander 11: the caster is not looked
  // at, which is why two factors apply below. Commander 10 itself keeps its base speed, even with
  // its own rush active.
  AddAbility(other)->rush = true;
  // 1001 x 2.5 = 2502 (truncated), x 2.5 = 6255; never 6256.
  EXPECT_EQ(rusher->GetMoveSpeed(base).Raw(), 6255);
  EXPECT_EQ(rusher->GetPathSpeed(), rusher->GetMoveSpeed(rusher->moveSpeed));
  EXPECT_EQ(other->GetMoveSpeed(base), base);
}

// The list holds, in this order, another commander's trap, an ability that is no trap, and two
// traps of the fallen one. The search must pass over the first because of its caster and the
// second because of its kind, end the third and stop there. Both commanders have id 11, so the
// commander id alone cannot tell the owners apart.
TEST_F(CommanderUnitTest, AFallenCommanderElevenEndsOnlyItsOwnTrapEarly) {
  CommanderUnit* rusher = MakeCommander(CommanderUnit::kRushCommander);
  rusher->SetId(4);
  CommanderUnit* other = MakeCommander(CommanderUnit::kRushCommander);
  other->SetId(5);
  MarkedAbility* othersTrap = AddAbility(other);
  othersTrap->trap = true;
  MarkedAbility* notATrap = AddAbility(rusher);
  MarkedAbility* ownTrap = AddAbility(rusher);
  ownTrap->trap = true;
  MarkedAbility* secondTrap = AddAbility(rusher);
  secondTrap->trap = true;
  rusher->ChangeState(CombatEntity::kStateDead);
  EXPECT_EQ(ownTrap->endedEarly, 1);
  EXPECT_EQ(secondTrap->endedEarly, 0) << "the first trap found ends";
  EXPECT_EQ(othersTrap->endedEarly, 0);
  EXPECT_EQ(notATrap->endedEarly, 0);
}

TEST_F(CommanderUnitTest, OrdersRecordTheirCommandsAndSetTheOrder) {
  BattleCommandLog& log = BattleCommandLog::Instance();
  log.StartRecording();
  CommanderUnit* c = MakeCommander(3);
  c->SetId(7);
  auto* target = Spawn<CombatEntity>("target", [](CombatEntity& e) { e.category = kCategoryArmedStructure; });
  target->SetId(9);
  target->SetPosition(F(8.0), F(9.0));
  // Counted after the spawns, so the differences below come from the orders alone.
  const size_t before = log.Records->size();

  c->OrderAttack(nullptr, true);
  EXPECT_EQ(log.Records->size(), before) << "no target: no order, nothing recorded";
  // An attack under way and a running wait give the order something to end; both must be gone
  // afterwards.
  c->ChangeState(BattleUnit::kStateAttacking);
  c->waiting = true;
  c->OrderAttack(target, true);
  EXPECT_EQ(c->GetOrderedTarget(), target);
  EXPECT_EQ(c->orderedPoint, target->GetPosition());
  EXPECT_TRUE(c->newOrder);
  EXPECT_FALSE(c->waiting);
  EXPECT_EQ(c->GetState(), BattleUnit::kStateThinking) << "an order ends the attack";

  // A walk order drops the target; one to the same point changes nothing.
  c->OrderMove(F(2.0), F(3.0));
  EXPECT_EQ(c->GetOrderedTarget(), nullptr);
  EXPECT_EQ(c->orderedPoint, FixedVector::FromFloats(2.0f, 3.0f));
  c->newOrder = false;
  c->waiting = true;
  // The repeated order leaves newOrder off, so the think step has nothing new to take up, yet it
  // still ends the wait. It is also recorded, which makes three records: the attack and two walks.
  c->OrderMove(F(2.0), F(3.0));
  EXPECT_FALSE(c->newOrder);
  EXPECT_FALSE(c->waiting);
  ASSERT_EQ(log.Records->size(), before + 3);
  // The comparison starts at the second element, where the command stands: command 7, the
  // commander's id 7, then the target's category and its id 9. The two sevens are a coincidence of
  // the id chosen above.
  EXPECT_EQ(CommandRecord(log.Records->at(before).begin() + 1, log.Records->at(before).end()),
            (CommandRecord{7, 7, kCategoryArmedStructure, 9}));
  EXPECT_EQ((*log.Records)[before + 2][1], 6);
  // The log is shared by the whole process, so it is cleared here and its recording does not reach
  // into other tests.
  log.Reset();
}

TEST_F(CommanderUnitTest, AnOrderAwaitedByTheTutorialReportsItsActionNearTheHint) {
  CommanderUnit* c = MakeCommander(3);
  host().awaitedTutorialAction = CommanderUnit::kWalkOrderAction;
  c->OrderMove(F(2.0), F(3.0));  // no hint shown: the hint text again
  EXPECT_EQ(host().tutorialNotices, std::vector<int32_t>{CommanderUnit::kWalkOrderHintText});
  // The target is the commander itself, which will do here because the notice depends on the order
  // and not on what is attacked.
  c->OrderAttack(c, false);
  EXPECT_EQ(host().tutorialNotices.size(), 2u) << "an attack is not the walk the step waits for";
  EXPECT_TRUE(host().reportedTutorialActions.empty());
}

// The walk order the tutorial waits for counts only close to the hint: a
// squared distance below 600 (about 24.5 cells) reports it and takes the
// hint away; farther off the hint text shows again.
TEST_F(CommanderUnitTest, TheTutorialsWalkOrderCountsOnlyWithinReachOfTheHint) {
  testing::ScopedBattleData data;
  engine::Prefabs::Register("test/movehint", [](engine::Transform* parent) {
    return engine::GameObject::Create("move hint", parent);
  });
  // The hint's prefab has to be in the model bundle under this asset name before ShowMoveHint is
  // called, or there would be no hint to measure from.
  data.WriteModelBundle({{std::string(FixedMath::AssetName(18)), "test/movehint"}});
  struct Case {
    float x;
    bool reported;
  };
  // The hint at (0, 0, 0): 24.4^2 = 595.36, 24.5^2 = 600.25.
  for (const Case k : {Case{24.4f, true}, Case{24.5f, false}}) {
    SCOPED_TRACE(k.x);
    CommanderUnit* c = MakeCommander(3);
    host().awaitedTutorialAction = CommanderUnit::kWalkOrderAction;
    host().reportedTutorialActions.clear();
    host().tutorialNotices.clear();
    CommanderUnit::ShowMoveHint(0.0f, 0.0f, 0.0f);
    ASSERT_NE(CommanderUnit::GetMoveHint(), nullptr);
    // The distance runs from the ordered point to the hint, not from the commander. Measured from
    // (5, 5) it would be 50 squared in both cases, and the second would be reported too.
    c->OrderMove(Fixed::FromFloat(k.x), F(0.0));
    EXPECT_EQ(host().reportedTutorialActions.size(), k.reported ? 1u : 0u);
    EXPECT_EQ(CommanderUnit::GetMoveHint() == nullptr, k.reported) << "the hint goes once reported";
    EXPECT_EQ(host().tutorialNotices.size(), k.reported ? 0u : 1u);
    // The hint is static and shared by all commanders, so destroying the commander does not remove
    // it. After the second case it is still shown and has to be taken away here.
    CommanderUnit::HideMoveHint();
    engine::Object::DestroyImmediate(c->gameObject());
  }
}

// In range of its ordered target, a commander attacks from open ground; on a
// wall cell it never starts an attack.
TEST_F(CommanderUnitTest, ACommanderOnAWallCellDoesNotAttackATargetInRange) {
  for (const bool onWall : {false, true}) {
    SCOPED_TRACE(onWall ? "on a wall cell" : "on open ground");
    // A new map for each case gives open ground again. The wall has to be written after this call,
    // which would otherwise replace the grid it stands in.
    MakeMap(20, 20);
    if (onWall) {
      auto& grid = *BattleWorld::Instance().GetNavigationGrid1();
      // The navigation grid has two cells to a map unit, so the commander's 5.0 falls at cell 10
      // on both axes; the block from 9 to 11 covers that cell and its neighbours.
      for (int32_t i = 9; i <= 11; ++i) {
        for (int32_t j = 9; j <= 11; ++j) grid(i, j) = PathFinder::WallCell;
      }
    }
    CommanderUnit* c = MakeCommander(3);
    auto* target = Spawn<CombatEntity>("target", [](CombatEntity& e) {
      e.category = kCategoryArmedStructure;
      e.SetMaxHealth(F(100.0));
    });
    target->SetPosition(F(6.0), F(5.0));
    c->ChangeState(BattleUnit::kStateThinking);
    c->OrderAttack(target, true);
    c->Think();
    const bool attacking = c->GetState() == BattleUnit::kStateAttacking || c->GetState() == BattleUnit::kStateAltAttack;
    EXPECT_EQ(attacking, !onWall) << c->GetState();
    // Both objects go before the next pass, or the old target would still stand at (6, 5) next to
    // the new one.
    for (engine::GameObject* o : {c->gameObject(), target->gameObject()}) engine::Object::DestroyImmediate(o);
  }
}

TEST_F(CommanderUnitTest, ARemovedCommanderLeavesTheRegistryUnderTheKeyItRegisteredWith) {
  CommanderUnit* c = MakeCommander(3);
  // The guest flag is part of the registry key and is read when the commander registers, so it
  // must be set before the first Step.
  c->SetGuest(true);
  c->Step();  // the start registers it
  const std::string key = NotifierRegistry::CommanderKey(false, true, 3);
  EXPECT_EQ(c->GetRegistryKey(), key);
  engine::Object::DestroyImmediate(c->gameObject());
  // A registry still holding the commander would reach freed memory here.
  NotifierRegistry::Instance().Notify(key, NotifierRegistry::kStepMessage);
}


// The skill states' script actions: 23 applies the armed skill's entry
// around the commander, 24 shows its effect, 28 moves the commander's object
// toward its target.
class CommanderSkillScriptTest : public CommanderUnitTest {
 protected:
  static constexpr int32_t kShieldSkill = 40;
  void SetUp() override {
    CommanderUnitTest::SetUp();
    BattleEntity::simulationRunning = true;
    BattleSettings::ShieldsEnabled = true;
    // A shield support on the caster itself (target mode 1), a flat 30.
    auto entry = std::make_shared<CombatDataEntry>();
    entry->Id = kShieldSkill;
    entry->Kind = CombatDataKind::Kind5;
    entry->TargetMode = 1;
    entry->AmountMode = 1;
    CombatDataLevel level;
    level.Id = 1;
    // Matches the level 1 that Play passes to UseSkill, as the entry's id matches the skill in the
    // slot.
    level.Level = 1;
    level.Amount = F(30.0);
    entry->Levels = std::vector<CombatDataLevel>{level};
    CombatDataRegistry::Instance().GetEntries()[kShieldSkill] = entry;
  }
  void TearDown() override {
    BattleSettings::ShieldsEnabled = false;
    CommanderUnitTest::TearDown();
  }
  // A commander whose skill plays the state-20 script below.
  CommanderUnit* MakeSkilled(int32_t commanderId, const std::string& script) {
    auto* c = Spawn<CommanderUnit>("commander", [commanderId, script](CommanderUnit& u) {
      u.commanderId = commanderId;
      u.pathAgentMode = PathAgent::kModeHunt;
      // The slot's state is the number the script text begins with: UseSkill enters state 20, and
      // the actions listed under 20 play.
      u.skillSlots[0] = {kShieldSkill, 20};
      u.scriptText = script;
    });
    c->SetPosition(F(5.0), F(5.0));
    c->RegisterInWorld();
    return c;
  }
  // The skill armed, then a few battle frames play its state's script.
  void Play(CommanderUnit& c) {
    c.UseSkill(kShieldSkill, 1);
    for (int i = 0; i < 3; ++i) {
      Step(1.0f / 30.0f);
      BattleStep::Run();
    }
  }
};

// Both start at 90 of 100 and get 30. Commander 11 drops to 30 of 30, its maximum included;
// commander 3 would reach 90 + 30 = 120 and stops at its maximum of 100.
TEST_F(CommanderSkillScriptTest, ActionTwentyThreeSetsCommanderElevensShieldToTheAmountAndTopsUpOthers) {
  const std::string script = "20;act=23,t=0,name=fx,idx=0;act=25,t=0,idx=7";
  CommanderUnit* eleven = MakeSkilled(11, script);
  eleven->SetMaxShield(F(100.0));
  eleven->SetShield(F(90.0));
  CommanderUnit* other = MakeSkilled(3, script);
  other->SetMaxShield(F(100.0));
  other->SetShield(F(90.0));
  Play(*eleven);
  Play(*other);
  // Commander 11: both set to the level's amount, even below what it had.
  EXPECT_EQ(eleven->GetShield(), F(30.0));
  EXPECT_EQ(eleven->GetMaxShield(), F(30.0));
  // Any other: the amount added, up to its maximum.
  EXPECT_EQ(other->GetShield(), F(100.0));
  EXPECT_EQ(other->GetMaxShield(), F(100.0));
}

TEST_F(CommanderSkillScriptTest, ActionTwentyFourShowsTheEffectChildAndTwentyEightTweensTowardTheTarget) {
  GraphicsSettings::Instance().SetBattleEffectsShown(true);
  CommanderUnit* c = MakeSkilled(3, "20;act=24,t=0,name=spark,anchor=self;act=28,t=0,dur=0.5,ease=0");
  // The child bears the name given in action 24 and starts inactive, so the action has a child to
  // switch on and takes no effect from the pool.
  engine::GameObject* spark = engine::GameObject::Create("spark", c->transform());
  spark->SetActive(false);
  // Without a sensor target the tween has nothing to move toward.
  Play(*c);
  EXPECT_TRUE(spark->activeSelf());
  EXPECT_FALSE(ScriptTween::IsTweening(c->gameObject()));
  auto* target = Spawn<CombatEntity>("target");
  target->SetPosition(F(5.5), F(5.0));
  auto* sensor = HuntingSensorOf(c->GetOwnSensor());
  ASSERT_NE(sensor, nullptr);
  sensor->SetTarget(target);
  ASSERT_EQ(sensor->GetTarget(), target);
  // The first Play left the commander in the skill's state; moving it out lets the second one
  // enter state 20 anew and play the script from its start.
  c->ChangeState(7);
  Play(*c);
  // The tween lasts 0.5 s and Play covers 0.1 s of it, so it is still running when asked.
  EXPECT_TRUE(ScriptTween::IsTweening(c->gameObject()));
}

// A skill's script swaps the commander's model for one of the model bundle
// (custom action 3); the same name again keeps the model it has.
class CommanderModelSwapTest : public DataTest {
 protected:
  static constexpr int32_t kSkill = 41;
  static constexpr int32_t kModelBundle = 10;
  void SetUp() override {
    ClientSession::Restart();  // before the data fixture sets its services up
    DataTest::SetUp();
    ResetBattleState();
    BattleWorld& world = BattleWorld::Instance();
    // This fixture builds on the data fixture and not on the battle one, so it lays out the world
    // itself: 20 x 20 occupancy cells and a navigation grid twice as fine.
    world.SetGrid(std::make_shared<BattleWorld::OccupancyGrid>(20, 20));
    world.SetNavigationGrids(std::make_shared<BattleWorld::NavigationGrid>(40, 40, uint8_t{10}));
    BattleEntity::simulationRunning = true;
    engine::Prefabs::Register("prefabs/skill_model", [](engine::Transform* parent) {
      return engine::GameObject::Create("SkillModel", parent);
    });
    engine::AssetBundleWriter writer;
    // The first name is the one the script's action 3 asks for; the second leads to the factory
    // registered above.
    writer.AddPrefab("mdl_skill", "prefabs/skill_model");
    writer.AddTextAsset("1|models", "");
    writer.SetMainAsset("1|models");
    WriteBundle(kModelBundle, writer);
    auto entry = std::make_shared<CombatDataEntry>();
    entry->Id = kSkill;
    entry->Kind = CombatDataKind::Kind5;
    entry->TargetMode = 1;
    CombatDataLevel level;
    level.Id = 1;
    level.Level = 1;
    entry->Levels = std::vector<CombatDataLevel>{level};
    CombatDataRegistry::Instance().GetEntries()[kSkill] = entry;
  }
  void TearDown() override {
    DataTest::TearDown();
    ResetBattleState();
    ClientSession::Restart();
  }
  CommanderUnit* MakeSkilled(const std::string& script) {
    engine::GameObject* go = engine::GameObject::Create("commander");
    // The object stays inactive until the id, the slot and the script are filled in, so the
    // commander becomes active with its setup complete.
    go->SetActive(false);
    auto* c = go->AddComponent<CommanderUnit>();
    c->commanderId = 3;
    c->pathAgentMode = PathAgent::kModeHunt;
    c->skillSlots[0] = {kSkill, 20};
    c->scriptText = script;
    go->SetActive(true);
    c->SetPosition(F(5.0), F(5.0));
    c->RegisterInWorld();
    return c;
  }
  void Play(CommanderUnit& c) {
    c.UseSkill(kSkill, 1);
    for (int i = 0; i < 3; ++i) {
      Step(1.0f / 30.0f);
      BattleStep::Run();
    }
  }
  // As a member it is built before SetUp and destroyed after TearDown, so the host outlasts
  // everything the tests create in between.
  TestBattleHost host_;
};

TEST_F(CommanderModelSwapTest, ActionThreeSwapsInTheNamedModelOnceAndAnUnknownNameLeavesNone) {
  CommanderUnit* c = MakeSkilled("20;act=3,t=0,name=mdl_skill");
  Play(*c);
  engine::GameObject* model = c->GetModel();
  ASSERT_NE(model, nullptr);
  // The model carries the asset name from the action, not the name SkillModel its factory gave it.
  EXPECT_EQ(model->name(), "mdl_skill");
  EXPECT_EQ(model->transform()->parent(), c->transform());
  // Held as a Ref and not as a bare pointer: a new model could be allocated at the address of a
  // destroyed one and then pass for the same object.
  const engine::Ref<engine::GameObject> first(model);
  Play(*c);
  EXPECT_EQ(c->GetModel(), first.Get()) << "the same name keeps its model";

  CommanderUnit* other = MakeSkilled("20;act=3,t=0,name=mdl_missing");
  Play(*other);
  EXPECT_EQ(other->GetModel(), nullptr);
}

}  // namespace
}  // namespace game
