#include "game/battle/units/Wall.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/core/BattleStateReset.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/ScriptKeys.h"
#include "game/battle/core/TestBattleHost_test.h"
#include "game/battle/core/WorldRegistration.h"
#include "game/battle/units/MapPrefabs_test.h"
#include "game/data/DataTestFixture_test.h"
#include "game/data/PrefabSpawner.h"

namespace game {
namespace {

inline Fixed H(double v) { return Fixed::FromFloat(static_cast<float>(v)); }

// Walls with the piece models of levels 1 and 10 in the wall bundle.
class WallTest : public DataTest {
 protected:
  static constexpr int32_t kWallBundle = 8;

  void SetUp() override {
    DataTest::SetUp();
    ResetBattleState();
    engine::Prefabs::Register("test/piece", [](engine::Transform* parent) {
      return engine::GameObject::Create("piece", parent);
    });
    std::vector<std::pair<std::string, std::string>> entries;
    for (const char* level : {"1", "10"}) {
      for (const std::string& name : {std::string(Wall::kPostBase) + level + Wall::kPostSuffix,
                                      std::string(Wall::kStraightBase) + level,
                                      std::string(Wall::kHalfBase) + level + Wall::kHalfSuffix}) {
        entries.emplace_back(name, "test/piece");
      }
    }
    WriteBundle(kWallBundle, testing::EffectBundleOf(entries));
  }
  void TearDown() override {
    DataTest::TearDown();
    ResetBattleState();
  }

  Wall* MakeWall(int32_t level = 1, double health = 100) {
    engine::GameObject* go = engine::GameObject::Create("wall");
    go->SetActive(false);
    Wall* w = go->AddComponent<Wall>();
    w->SetLevel(level);
    w->SetMaxHealth(H(health));
    go->SetActive(true);
    w->Step();  // started
    return w;
  }
  static std::vector<int32_t> PiecesOf(const Wall& w) {
    std::vector<int32_t> shown;
    for (int32_t i = 0; i < Wall::kPieceCount; ++i) {
      if (w.GetPiece(i) != nullptr) shown.push_back(i);
    }
    return shown;
  }

  TestBattleHost host_;
};

// The shape code of each neighbour mask, and the pieces it shows: a lone
// wall only the post, a wall between two on the x axis only the straight x
// segment, a corner the post and one half segment per neighbour.
TEST_F(WallTest, TheMaskChoosesTheShapeAndThePiecesFollowIt) {
  struct Case {
    int32_t mask;
    int32_t code;
    std::vector<int32_t> pieces;
  };
  const Case cases[] = {
      {0, 1, {0}}, {3, 2, {1}}, {12, 4, {2}}, {10, 81, {0, 4, 6}}, {15, 121, {0, 3, 4, 5, 6}},
  };
  Wall* w = MakeWall();
  for (const Case& c : cases) {
    w->SetShapeByMask(c.mask);
    EXPECT_EQ(w->GetShapeCode(), c.code) << c.mask;
    EXPECT_EQ(PiecesOf(*w), c.pieces) << c.mask;
    for (int32_t i : c.pieces) {
      EXPECT_EQ(w->GetPiece(i)->transform()->parent(), w->transform()) << c.mask << " " << i;
    }
  }
  // The last piece created is the entity's model.
  EXPECT_NE(w->GetModel(), nullptr);
}

// Levels 0 and 1 build names with 1, levels above the maximum with 10.
TEST_F(WallTest, ModelNamesCarryTheClampedLevel) {
  struct Case {
    int32_t level;
    int32_t modelLevel;
  };
  for (const Case c : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{10, 10}, Case{12, 10}}) {
    Wall* w = MakeWall(c.level);
    EXPECT_EQ(w->GetModelLevel(), c.modelLevel) << c.level;
    const std::string level = std::to_string(c.modelLevel);
    EXPECT_EQ(w->PieceModelName(0), "wall" + level + "_post") << c.level;
    EXPECT_EQ(w->PieceModelName(2), "wallstraight" + level) << c.level;
    EXPECT_EQ(w->PieceModelName(5), "wall" + level + "_half") << c.level;
  }
}

// Segments point toward +x before they are turned; map y runs along world
// z, and a positive turn takes +x toward -z (y - 1).
TEST_F(WallTest, EachPieceIsTurnedTowardItsNeighbour) {
  Wall* w = MakeWall();
  w->ApplyShape(0b1111111);
  const struct {
    int32_t piece;
    engine::Vector3 direction;
  } cases[] = {{1, {1, 0, 0}}, {2, {0, 0, -1}}, {3, {-1, 0, 0}}, {4, {1, 0, 0}}, {5, {0, 0, -1}}, {6, {0, 0, 1}}};
  for (const auto& c : cases) {
    const engine::Vector3 d = w->GetPiece(c.piece)->transform()->rotation() * engine::Vector3{1, 0, 0};
    EXPECT_NEAR(d.x, c.direction.x, 1e-5f) << c.piece;
    EXPECT_NEAR(d.z, c.direction.z, 1e-5f) << c.piece;
  }
  // The group move turns every piece a quarter and gives the rotations back.
  const engine::Quaternion before = w->GetPiece(1)->transform()->localRotation();
  w->SpinPieces();
  w->SpinPieces();
  const engine::Vector3 spun = w->GetPiece(1)->transform()->rotation() * engine::Vector3{1, 0, 0};
  EXPECT_NEAR(spun.x, -1.0f, 1e-5f) << "two quarter turns";
  w->RestorePieces();
  EXPECT_EQ(w->GetPiece(1)->transform()->localRotation(), before);
}

// A wall target while activated; destruction and deactivation drop it, and
// deactivation leaves a destroyed wall destroyed.
TEST_F(WallTest, ActivationMakesTheWallATargetUntilItFallsOrStops) {
  BattleWorld& world = BattleWorld::Instance();
  Wall* w = MakeWall();
  EXPECT_FALSE(w->enabled()) << "an idle wall does not step itself";
  w->Activate();
  w->Activate();
  ASSERT_EQ(world.GetCategory6Records().size(), 1u);
  EXPECT_EQ(world.GetCategory6Records()[0]->Entity(), w);
  w->ChangeState(Wall::kStateActive);
  EXPECT_TRUE(w->enabled());
  w->Deactivate();
  EXPECT_EQ(w->GetState(), 0);
  EXPECT_TRUE(world.GetCategory6Records().empty());

  w->Activate();
  w->ChangeState(CombatEntity::kStateDead);
  EXPECT_TRUE(world.GetCategory6Records().empty());
  w->Deactivate();
  EXPECT_EQ(w->GetState(), CombatEntity::kStateDead);
}

// A model event replaces the pieces by one model; post and half names take
// the wall's level; the same name again changes nothing.
TEST_F(WallTest, AModelEventReplacesThePiecesByTheNamedModel) {
  Wall* w = MakeWall(12);
  w->ApplyShape(81);
  ScriptAction event;
  event.Add(std::string(ScriptKeys::Name), std::string("ruin3_post"));
  w->OnModelEvent(event);
  EXPECT_EQ(w->GetModelName(), "wall10_post");
  EXPECT_TRUE(PiecesOf(*w).empty());
  engine::GameObject* model = w->GetModel();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->name(), "wall10_post");
  w->OnModelEvent(event);
  EXPECT_EQ(w->GetModel(), model);
}

// The inventory bonus raises maximum and current health in 64 bits.
TEST_F(WallTest, TheInventoryBonusRaisesHealthWithoutSaturating) {
  struct Case {
    double health;
    int32_t percent;
    double expected;
  };
  for (const Case c : {Case{100, 50, 150}, Case{100, 0, 100}, Case{9100, 15, 10465}, Case{20000, 15, 23000}}) {
    host_.shownBaseCounts[CombatEntity::kHealthBonusCountId] = c.percent;
    Wall* w = MakeWall(1, c.health);
    EXPECT_EQ(w->GetMaxHealth(), H(c.expected)) << c.health << " " << c.percent;
    EXPECT_EQ(w->GetHealth(), H(c.expected)) << c.health << " " << c.percent;
  }
}

// The map spawns its walls into the spawner's fifth list; a removed wall
// leaves it and the others stay.
TEST_F(WallTest, ARemovedWallLeavesTheSpawnersFifthList) {
  engine::Prefabs::Register("test/listed_wall", [](engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create("listed", parent);
    go->AddComponent<Wall>();
    return go;
  });
  WriteBundle(PrefabSpawner::kEffectBundle, testing::EffectBundleOf({{"ListedWall", "test/listed_wall"}}));
  engine::GameObject* gone = PrefabSpawner::SpawnIntoList5("ListedWall");
  engine::GameObject* kept = PrefabSpawner::SpawnIntoList5("ListedWall");
  ASSERT_NE(gone, nullptr);
  ASSERT_NE(kept, nullptr);
  ASSERT_EQ(PrefabSpawner::SpawnedList(5).size(), 2u);
  engine::Object::DestroyImmediate(gone);
  ASSERT_EQ(PrefabSpawner::SpawnedList(5).size(), 1u);
  EXPECT_EQ(PrefabSpawner::SpawnedList(5)[0].Get(), kept);
  PrefabSpawner::ClearSpawnedList(5);
}

}  // namespace
}  // namespace game
