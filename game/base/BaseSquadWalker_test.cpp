#include "game/base/BaseSquadWalker.h"

#include <gtest/gtest.h>

#include <deque>

#include "game/battle/core/BattleTestFixture_test.h"
#include "game/battle/core/PathAgent.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/PathRequestManager.h"
#include "game/core/ClientSession.h"
#include "game/models/BaseGrid.h"

namespace game {
namespace {

// A squad of three on an open base: the leader at (5, 5), its followers
// half a cell apart behind it; free cells come from a script.
class BaseSquadWalkerTest : public BattleTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    BattleTest::SetUp();
    BaseGrid::Instance().randomRange = [this](int32_t, int32_t) {
      const bool scripted = !cells.empty();
      const engine::Vector3 c = scripted ? cells.front() : squad[0]->destination;
      if (!drewX_) {
        drewX_ = true;
        return static_cast<int32_t>(c.x);
      }
      drewX_ = false;
      if (scripted) cells.pop_front();
      return static_cast<int32_t>(c.z);
    };
    MakeMap(32, 32);
    for (int i = 0; i < 3; ++i) {
      BattleUnit* u = Spawn<BattleUnit>("walker", [](BattleUnit& b) { b.moveSpeed = F(2); });
      u->SetPosition(F(5 - 0.5 * i), F(5));
      u->CreatePathAgent();
      auto* w = u->gameObject()->AddComponent<BaseSquadWalker>();
      w->id = i + 1;
      w->squadSize = 3;
      w->indexInSquad = i;
      w->leader = i == 0;
      w->leaderObject = squad.empty() ? u->gameObject() : squad[0]->gameObject();
      if (i > 0) w->followedObject = squad[static_cast<size_t>(i - 1)]->gameObject();
      squad.push_back(w);
    }
  }
  void TearDown() override {
    BattleTest::TearDown();
    ClientSession::Restart();
  }
  static FixedVector Ground(const engine::Vector3& v) { return FixedVector::FromFloats(v.x, v.z); }
  static bool Near(BattleUnit* u, float x, float z) {
    return FixedVector::Distance(u->GetPosition(), FixedVector::FromFloats(x, z)) <= F(0.5);
  }

  std::deque<engine::Vector3> cells;
  bool drewX_ = false;
  std::vector<BaseSquadWalker*> squad;
};

TEST_F(BaseSquadWalkerTest, TheLeaderWalksToTheFarthestCellAndTheFollowersTrailIt) {
  // (14, 5) and (5, 14) are both 9 away: the later one wins.
  cells = {{8, 0, 5}, {14, 0, 5}, {5, 0, 14}, {20, 0, 20}, {3, 0, 3}, {5, 0, 24}};
  Step(0.05f);  // the walkers start: they take their units
  for (BaseSquadWalker* w : squad) w->PickDestination();
  BattleUnit* leader = squad[0]->unit.Get();
  BattleUnit* first = squad[1]->unit.Get();
  BattleUnit* second = squad[2]->unit.Get();
  ASSERT_NE(leader, nullptr);
  EXPECT_EQ(squad[0]->destination, (engine::Vector3{5, 0, 14}));
  EXPECT_TRUE(squad[1]->waiting && squad[1]->pending);

  // Nobody behind moves before the one ahead is a cell away.
  bool firstStarted = false;
  int frames = 0;
  for (; frames < 2000 && !firstStarted; ++frames) {
    const Fixed gap = FixedVector::Distance(leader->GetPosition(), first->GetPosition());
    Step(0.05f);
    firstStarted = !squad[1]->waiting;
    if (firstStarted) {
      EXPECT_GE(gap, F(0.9));  // it set out on the frame the gap reached a cell
    }
    EXPECT_TRUE(squad[2]->waiting);
  }
  ASSERT_TRUE(firstStarted);
  EXPECT_EQ(squad[1]->destination, (engine::Vector3{5, 0, 14}));

  // On arrival the leader takes the farthest of the next three from (5, 14):
  // (20, 20) at 16.2 against (3, 3) and (5, 24); the followers trail on.
  for (; frames < 4000 && !(squad[0]->destination == engine::Vector3{20, 0, 20} && Near(leader, 20, 20)); ++frames) {
    Step(0.05f);
  }
  EXPECT_EQ(squad[0]->destination, (engine::Vector3{20, 0, 20}));
  EXPECT_TRUE(Near(leader, 20, 20));
  for (; frames < 6000 && !(Near(first, 20, 20) && Near(second, 20, 20)); ++frames) Step(0.05f);
  EXPECT_TRUE(Near(first, 20, 20));
  EXPECT_TRUE(Near(second, 20, 20));
  EXPECT_EQ(squad[2]->destination, (engine::Vector3{20, 0, 20}));
  EXPECT_TRUE(cells.empty());
}

TEST_F(BaseSquadWalkerTest, AWalkerWithoutItsUnitPicksNothing) {
  cells = {{8, 0, 5}, {14, 0, 5}, {5, 0, 14}};
  Step(0.05f);
  squad[0]->unit.Reset();
  squad[0]->PickDestination();
  EXPECT_EQ(cells.size(), 3u);
  EXPECT_EQ(squad[0]->destination, engine::Vector3::zero);
}

}  // namespace
}  // namespace game
