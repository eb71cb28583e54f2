#include "game/battle/units/GroundHeightFollower.h"

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/BattleStateReset.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/units/BattleUnit.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

// One battle update of 0.1 s (raw 205, a hair above: 0.3 s is three updates).
constexpr Fixed kDelta = Fixed::FromRaw(205);

class FollowerTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ResetBattleState();
    BattleEntity::simulationRunning = true;  // the battle steps the followers
  }
  void TearDown() override {
    ResetBattleState();
    BattleEntity::simulationRunning = false;
    RuntimeTest::TearDown();
  }
  struct Walker {
    BattleUnit* unit;
    GroundHeightFollower* follower;
  };
  static Walker NewWalker(FixedVector at) {
    engine::GameObject* go = engine::GameObject::Create("commander", nullptr);
    BattleUnit* unit = go->AddComponent<BattleUnit>();
    unit->SetPosition(at);
    return {unit, go->AddComponent<GroundHeightFollower>()};
  }
  // One frame: the engine's, then the battle's update with the delta.
  void Update() {
    Step(0.1f);
    BattleClock::Advance(kDelta);
    GroundHeightFollower::StepAll();
  }
  static float Height(const Walker& w) { return w.follower->transform()->position().y; }
};

TEST_F(FollowerTest, AWalkerClimbsToItsTileInThreeTenthsOfASecondAndSinksWhenItStands) {
  // Tile (5, 5) of type 6 (height 3), then a second object on the same key:
  // the first counts.
  BattleWorld::Instance().mapTiles = {{FixedVector::FromFloats(5.5f, 5.5f), 6}, {FixedVector::FromFloats(5.2f, 5.9f), 2}};
  Walker w = NewWalker(FixedVector::FromFloats(5.1f, 5.1f));
  Update();  // Start and the first update: nothing walked yet
  EXPECT_FLOAT_EQ(Height(w), 0.0f);
  std::vector<float> heights;
  for (int i = 1; i <= 4; ++i) {
    w.unit->SetPosition(FixedVector::FromFloats(5.1f + 0.1f * static_cast<float>(i), 5.1f));
    Update();
    heights.push_back(Height(w));
  }
  EXPECT_NEAR(heights[0], 1.0f, 0.01f);
  EXPECT_NEAR(heights[1], 2.0f, 0.01f);
  EXPECT_FLOAT_EQ(heights[2], 3.0f) << "reached after 0.3 s";
  EXPECT_FLOAT_EQ(heights[3], 3.0f) << "held at the tile's height";
  Update();  // standing
  EXPECT_NEAR(Height(w), 2.0f, 0.01f);
  for (int i = 0; i < 4; ++i) Update();
  EXPECT_FLOAT_EQ(Height(w), 0.0f) << "never below the ground";
}

TEST_F(FollowerTest, TheSharedTileMapGoesWithTheLastFollowerAndIsBuiltAgainForTheNextBattle) {
  BattleWorld::Instance().mapTiles = {{FixedVector::FromFloats(1.5f, 1.5f), 20}};  // no such tile type
  Walker a = NewWalker(FixedVector::FromFloats(1.1f, 1.1f));
  Walker b = NewWalker(FixedVector::FromFloats(1.1f, 1.1f));
  Update();
  EXPECT_EQ(GroundHeightFollower::InstanceCount(), 2);
  EXPECT_TRUE(GroundHeightFollower::HasTileMap());
  a.unit->SetPosition(FixedVector::FromFloats(1.3f, 1.1f));
  Update();
  EXPECT_FLOAT_EQ(Height(a), 0.0f) << "an unknown tile type is logged and flat";
  engine::Object::Destroy(a.follower->gameObject());
  Update();
  EXPECT_TRUE(GroundHeightFollower::HasTileMap()) << "one follower is left";
  engine::Object::Destroy(b.follower->gameObject());
  Update();
  EXPECT_EQ(GroundHeightFollower::InstanceCount(), 0);
  EXPECT_FALSE(GroundHeightFollower::HasTileMap());

  BattleWorld::Instance().mapTiles = {{FixedVector::FromFloats(1.5f, 1.5f), 2}};  // height 1
  Walker c = NewWalker(FixedVector::FromFloats(1.1f, 1.1f));
  Update();
  c.unit->SetPosition(FixedVector::FromFloats(1.3f, 1.1f));
  Update();
  Update();
  EXPECT_NEAR(Height(c), 0.0f, 0.01f) << "standing again";
  c.unit->SetPosition(FixedVector::FromFloats(1.4f, 1.1f));
  Update();
  EXPECT_NEAR(Height(c), 1.0f, 0.01f) << "the new battle's tiles";
}

TEST(FollowerKeyTest, TheKeyIsTheIntegerPartsOnA160ColumnMap) {
  EXPECT_EQ(GroundHeightFollower::TileKey(Fixed::FromFloat(3.9f), Fixed::FromFloat(7.2f)), 487);
  EXPECT_EQ(GroundHeightFollower::TileKey(Fixed::FromFloat(0.0f), Fixed::FromFloat(159.5f)), 159);
  EXPECT_EQ(GroundHeightFollower::TileKey(Fixed::FromFloat(300.0f), Fixed::FromFloat(0.0f)), int16_t(48000 - 65536));
}

}  // namespace
}  // namespace game
