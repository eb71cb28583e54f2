// A commander's skill shot: instant or drawn by the action's motion kind,
// at the skill target or point, and heard by the commander when it lands.
#include <gtest/gtest.h>

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/core/BattleProjectile.h"
#include "game/battle/core/ProjectileFactory.h"
#include "game/battle/core/ProjectileTestFixture_test.h"
#include "game/battle/core/ScriptKeys.h"
#include "game/battle/units/CommanderUnit.h"

namespace game {
namespace {

constexpr int32_t kSkill = 140;

// The motion kind decides the path: 0 lands at once, 1 flies. The name has to go in as text, since
// the factory throws on anything else.
ScriptAction SkillAction(const std::string& prefab, int16_t motionKind) {
  ScriptAction a;
  a.Add(std::string(ScriptKeys::Name), prefab);
  a.Add(std::string(ScriptKeys::MotionKind), motionKind);
  a.Add(std::string(ScriptKeys::Vector), engine::Vector3{4.0f, 0.0f, 0.0f});
  return a;
}

class ProjectileUnitActionTest : public ProjectileTest {
 protected:
  // The skill point (6, 5) lies apart from the commander's own place (2, 2), so a shot that landed
  // on the shooter would fail the target check.
  CommanderUnit* Commander() {
    auto* c = Spawn<CommanderUnit>("commander");
    c->SetPosition(F(2), F(2));
    c->skillPoint = FixedVector::FromFloats(6, 5);
    return c;
  }
};

TEST_F(ProjectileUnitActionTest, MotionKindZeroLandsAtOnceAndTheCommanderHearsOfIt) {
  RegisterProjectile("skill_shot");
  CommanderUnit* commander = Commander();
  int heard = 0;
  BattleProjectile* heardFrom = nullptr;
  // Added before firing, because an instant shot lands inside FireUnitAction and a later handler
  // would miss it. The entity passed in has to be the projectile: for another kind of sender the
  // cast gives null and the comparison with p fails.
  commander->AddEventHandler(7, [&](CombatEntity& e) {
    ++heard;
    heardFrom = dynamic_cast<BattleProjectile*>(&e);
  });
  BattleProjectile* p =
      ProjectileFactory::Instance().FireUnitAction(commander, SkillAction("skill_shot", 0), kSkill, 2, {1, 0, 1});
  ASSERT_NE(p, nullptr);
  // The pool key joins prefix and prefab name, here "pooled_skill_shot"; find gives null for a key
  // without a pool.
  EXPECT_NE(ProjectileFactory::Instance().GetPools().find(std::string(ProjectileFactory::kPoolPrefix) + "skill_shot"),
            nullptr);
  EXPECT_EQ(p->GetState(), BattleProjectile::kStateArrived);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(heardFrom, p);
  EXPECT_EQ(p->hitMode, BattleProjectile::kHitAreaAtPoint) << "no skill target: the skill point";
  EXPECT_EQ(p->targetGroundPoint, commander->skillPoint);
  EXPECT_EQ(p->combatDataId, kSkill);
  EXPECT_EQ(p->combatDataLevel, 2);
  EXPECT_EQ(p->effectSource.Get(), commander);
}

TEST_F(ProjectileUnitActionTest, AnotherMotionKindFliesFromTheStartPointAndALaterShooterTakesItsOwnHandlers) {
  RegisterProjectile("skill_shot");
  CommanderUnit* first = Commander();
  int firstHeard = 0;
  first->AddEventHandler(7, [&](CombatEntity&) { ++firstHeard; });
  BattleProjectile* p =
      ProjectileFactory::Instance().FireUnitAction(first, SkillAction("skill_shot", 1), kSkill, 1, {1, 0, 1});
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetState(), BattleProjectile::kStateFlying);
  EXPECT_EQ(p->motionKind, 1);
  EXPECT_EQ(p->startPoint, (engine::Vector3{1, 0, 1}));
  // The shot itself carries the commander's handler, which is how the commander hears of the
  // landing.
  EXPECT_EQ(p->CountEventHandlers(7), 1u);
  // No battle frame has been stepped, so the shot goes back to the pool in mid-flight, without
  // having landed.
  p->Recycle();
  // The pooled shot fired again by a commander without handlers.
  CommanderUnit* second = Commander();
  BattleProjectile* again =
      ProjectileFactory::Instance().FireUnitAction(second, SkillAction("skill_shot", 0), kSkill, 1, {1, 0, 1});
  // The pool's only projectile is free again, so the same object comes back. It lands at once, and
  // a handler left over from the first commander would have raised firstHeard to 1.
  ASSERT_EQ(again, p);
  EXPECT_EQ(firstHeard, 0) << "the first commander does not hear the second's shot";
}

TEST_F(ProjectileUnitActionTest, TheCommandersFireActionShootsFromItsAnchorUnlessItsSkillTargetIsGone) {
  RegisterProjectile("skill_shot");
  CommanderUnit* commander = Commander();
  ScriptAction action = SkillAction("skill_shot", 1);
  action.Add(std::string(ScriptKeys::Action), int16_t{CommanderUnit::kActionFireSkill});
  action.Add(std::string(ScriptKeys::Anchor), std::string(CombatEntity::kAnchorSelf));
  commander->activeSkillId = kSkill;
  auto* gone = Spawn<CommanderUnit>("gone");
  commander->skillTarget = gone;
  commander->skillHasTarget = true;
  // Destroyed immediately, so the reference is already dead when the action runs, while
  // skillHasTarget still says there is a target.
  engine::Object::DestroyImmediate(gone->gameObject());
  EXPECT_FALSE(commander->OnScriptAction(action));
  // PeekNextId reads the counter without taking an id, so 0 means that no shot was numbered.
  EXPECT_EQ(ProjectileFactory::Instance().PeekNextId(), 0) << "nothing fired at a target that is gone";

  // With the flag cleared the dead reference no longer blocks the action: one shot takes id 0 and
  // the counter moves to 1.
  commander->skillHasTarget = false;
  commander->OnScriptAction(action);
  ASSERT_EQ(ProjectileFactory::Instance().PeekNextId(), 1);
  const auto* pool =
      ProjectileFactory::Instance().GetPools().find(std::string(ProjectileFactory::kPoolPrefix) + "skill_shot");
  ASSERT_NE(pool, nullptr);
  // Pools keep creation order and a single shot was made, so the front is that shot.
  BattleProjectile* p = pool->front().Get();
  EXPECT_EQ(p->startPoint, commander->transform()->position());
  EXPECT_EQ(p->combatDataId, kSkill);
}

}  // namespace
}  // namespace game
