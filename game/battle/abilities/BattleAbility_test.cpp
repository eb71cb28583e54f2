/*
 * Checks two things an ability fixes at set-up: the world position computed from its target point,
 * and the level Init settles on in and out of the wave-defence mode.
 */
#include "game/battle/abilities/BattleAbility.h"

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleSettings.h"
#include "game/battle/core/BattleTestFixture_test.h"

namespace game {
namespace {

// (The view an ability takes in the client: the client's BattleAbility_test.)
class BattleAbilityTest : public BattleTest {
 protected:
  // MapRoot is static and would carry over into the next test, so it is cleared before the base
  // fixture goes down.
  void TearDown() override {
    BattleSettings::MapRoot.Reset();
    BattleTest::TearDown();
  }
  // Asks for level 2 without a caster, so a level other than 2 in a test must come from the mode.
  BattleAbility* MakeAbility(int32_t type, bool ownCamera) {
    engine::GameObject* go = engine::GameObject::Create("ability");
    auto* a = go->AddComponent<BattleAbility>();
    a->view->usesOwnCamera = ownCamera;
    a->Init(type, 2, nullptr);
    return a;
  }
};

// The root only shifts: ground (2, 3) is local (2, 0, 3), and adding (10, 1, -4) gives (12, 1,
// -1).
TEST_F(BattleAbilityTest, TargetPointGoesThroughTheMapRoot) {
  engine::GameObject* root = engine::GameObject::Create("map root");
  root->transform()->SetPosition({10.0f, 1.0f, -4.0f});
  BattleSettings::MapRoot = root->transform();
  BattleAbility* a = MakeAbility(106, false);
  a->SetTargetPoint({F(2), F(3)});
  EXPECT_EQ(a->targetPoint, (FixedVector{F(2), F(3)}));
  EXPECT_FLOAT_EQ(a->targetWorldPosition.x, 12.0f);
  EXPECT_FLOAT_EQ(a->targetWorldPosition.y, 1.0f);
  EXPECT_FLOAT_EQ(a->targetWorldPosition.z, -1.0f);
}

// A wave-defence cast takes the mode's ability level; its replay the level
// its record carries, whatever the mode holds by then.
TEST_F(BattleAbilityTest, AWaveCastTakesTheModesLevelAndItsReplayTheRecordedOne) {
  host().mode = GameMode::UnitScreen;
  host().waveAbilityLevel = 3;
  EXPECT_EQ(MakeAbility(106, false)->level, 3) << "cast in the fight";
  // From here Init is in a replay, so the mode's level 3 no longer replaces the 2 passed in.
  BattleCommandLog::Instance().State = CommandLogState::Replaying;
  EXPECT_EQ(MakeAbility(106, false)->level, 2) << "replayed at the record's level";
  host().mode = GameMode::Campaign;
  BattleCommandLog::Instance().State = CommandLogState::Idle;
  EXPECT_EQ(MakeAbility(106, false)->level, 2) << "outside the mode, the level given";
}

}  // namespace
}  // namespace game
