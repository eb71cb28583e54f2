// The gatherer makes sure the client's battle state exists before it lists
// the scene's battle objects (its filters are in the target finder's tests).

#include "game/battle/core/BattleObjectGatherer.h"

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/TestBattleHost_test.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

class BattleObjectGathererTest : public engine::RuntimeTest {};

TEST_F(BattleObjectGathererTest, StartingPreparesTheBattleStateBeforeGathering) {
  TestBattleHost host;
  engine::GameObject::Create("tower")->AddComponent<BattleEntity>();
  engine::GameObject::Create("Wall_1")->AddComponent<BattleEntity>();

  auto* gatherer = engine::GameObject::Create("gatherer")->AddComponent<BattleObjectGatherer>();
  EXPECT_EQ(host.battleStatePrepared, 0) << "not before the start";
  Step(0.0f);
  EXPECT_EQ(host.battleStatePrepared, 1);
  EXPECT_EQ(gatherer->FoundObjects.size(), 2u);
  ASSERT_EQ(gatherer->LiveObjects.size(), 1u);
  EXPECT_EQ(gatherer->LiveObjects[0]->gameObject()->name(), "tower");
}

}  // namespace
}  // namespace game
