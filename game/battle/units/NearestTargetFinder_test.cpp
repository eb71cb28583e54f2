// The nearest-target finder over the battle object gatherer: range, sides,
// destroyed entities, the unit's own target and the recorded target of a
// replay.

#include "game/battle/units/NearestTargetFinder.h"

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/core/Battle.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/core/BattleObjectGatherer.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

// Tests place their units and structures first, then call Gather and Find, because the finder
// fills its hostile list only once. Distances are measured from the attacker at the origin.
class NearestTargetFinderTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    Battle::Restart();
    // The attacker has seeker false, so units made with defends true are on the other side.
    engine::GameObject* self = Unit("attacker", 0.0f, false);
    unit_ = self->GetComponent<BattleUnit>();
    // An attack range of 3 plus the margin of 5 gives a reach of 8 in these tests.
    unit_->SetAttackRange(Fixed::FromFloat(3.0f));
    finder_ = self->AddComponent<NearestTargetFinder>();
  }
  void TearDown() override {
    Battle::Restart();
    RuntimeTest::TearDown();
  }
  static engine::GameObject* Unit(const char* name, float x, bool defends) {
    engine::GameObject* o = engine::GameObject::Create(name);
    o->AddComponent<BattleUnit>()->seeker = defends;
    o->transform()->SetPosition({x, 0.0f, 0.0f});
    return o;
  }
  // A bare CombatEntity with no BattleUnit is what makes the object a structure. The distance x is
  // laid along the z axis, while units stand along the x axis.
  static engine::GameObject* Structure(const char* name, float x) {
    engine::GameObject* o = engine::GameObject::Create(name);
    o->AddComponent<CombatEntity>();
    o->transform()->SetPosition({0.0f, 0.0f, x});
    return o;
  }
  void Gather() {
    engine::GameObject::Create("gatherer")->AddComponent<BattleObjectGatherer>();
    Step(0.0f);
  }
  BattleEntity* Find() { return finder_->FindTarget(*unit_); }

  BattleUnit* unit_ = nullptr;
  NearestTargetFinder* finder_ = nullptr;
};

// The friend at 1.0 is closest but on the attacker's side, and 8.1 lies past the reach of 8. That
// leaves 3.0 and 7.9 as the two candidates, and 3.0 wins.
TEST_F(NearestTargetFinderTest, TheNearestHostileWithinRangePlusFive) {
  engine::GameObject* near = Unit("near", 3.0f, true);
  Unit("edge", 7.9f, true);
  Unit("out", 8.1f, true);
  Unit("friend", 1.0f, false);
  Gather();
  EXPECT_EQ(Find(), near->GetComponent<BattleEntity>());
  EXPECT_FLOAT_EQ(finder_->Range, 8.0f);
  EXPECT_EQ(finder_->Candidates.size(), 2u);
}

TEST_F(NearestTargetFinderTest, StructuresAreHostileToAttackersButWallsNever) {
  // The wall is nearer than the tower, so it would win if it counted. Its suffix shows that a name
  // need not equal kWallName exactly to be a wall.
  Structure("Wall_3", 1.0f);
  engine::GameObject* tower = Structure("tower", 2.0f);
  Gather();
  EXPECT_EQ(Find(), tower->GetComponent<BattleEntity>());
}

TEST_F(NearestTargetFinderTest, ADestroyedEntityLeavesTheListForGood) {
  engine::GameObject* a = Unit("a", 2.0f, true);
  engine::GameObject* b = Unit("b", 4.0f, true);
  Gather();
  EXPECT_EQ(Find(), a->GetComponent<BattleEntity>());
  a->GetComponent<BattleEntity>()->ChangeState(4);
  EXPECT_EQ(Find(), b->GetComponent<BattleEntity>());
  // The entity in state 4 is dropped from Hostiles itself, not just passed over. As the list is
  // not filled again, going back to state 1 does not return it.
  EXPECT_EQ(finder_->Hostiles.size(), 1u);
  a->GetComponent<BattleEntity>()->ChangeState(1);
  EXPECT_EQ(Find(), b->GetComponent<BattleEntity>());
}

TEST_F(NearestTargetFinderTest, NothingInRangeAndTheReplaysRecordedTarget) {
  Unit("far", 20.0f, true);
  Gather();
  EXPECT_EQ(Find(), nullptr);
  // At 50 this unit is far out of reach, so only the recorded target can explain the result.
  engine::GameObject* recorded = Unit("recorded", 50.0f, true);
  finder_->SetRecordedTarget(recorded->GetComponent<BattleEntity>());
  BattleCommandLog::Instance().State = CommandLogState::Replaying;
  // Planted by hand so that the size check below would show a rebuilt list.
  finder_->Candidates.push_back({recorded, 1.0f});
  EXPECT_EQ(Find(), recorded->GetComponent<BattleEntity>());
  EXPECT_EQ(finder_->Candidates.size(), 1u);  // no search was made
}

}  // namespace
}  // namespace game
