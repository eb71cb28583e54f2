/*
 * Calls Tick by hand on a building that counts its production updates, with a BattleEntity on the
 * same object because Tick looks for it there. The player data loader is shared, so its state is
 * reset before and after each test.
 */
#include "game/flow/ResourceBuilding.h"

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "game/base/PlayerDataLoader.h"
#include "game/battle/core/BattleEntity.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

class CountingBuilding : public ResourceBuilding {
 public:
  // Replaces the empty base method, so that each production step becomes visible.
  void UpdateProduction() override { ++updates; }
  int updates = 0;
};

class ResourceBuildingTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    PlayerDataLoader::ResetForTesting();
    engine::GameObject* object = engine::GameObject::Create("farm");
    entity_ = object->AddComponent<BattleEntity>();
    building_ = object->AddComponent<CountingBuilding>();
    auto record = std::make_shared<MapObjectData>();
    record->id = 12;
    record->state = Building::kStateIdle;
    building_->Init(record);
  }
  void TearDown() override {
    PlayerDataLoader::ResetForTesting();
    RuntimeTest::TearDown();
  }
  BattleEntity* entity_ = nullptr;
  CountingBuilding* building_ = nullptr;
};

TEST_F(ResourceBuildingTest, ActsOnEveryEleventhCall) {
  for (int i = 0; i < 10; ++i) building_->Tick();
  EXPECT_EQ(building_->updates, 0);
  EXPECT_NE(entity_->GetState(), 6);
  building_->Tick();
  EXPECT_EQ(building_->updates, 1);
  EXPECT_EQ(entity_->GetState(), 6);
  EXPECT_EQ(building_->callCounter(), 0);
  // Starting from a counter of 0, another full round of eleven calls is needed for the second
  // update.
  for (int i = 0; i < 11; ++i) building_->Tick();
  EXPECT_EQ(building_->updates, 2);
}

TEST_F(ResourceBuildingTest, ABusyBuildingStillResetsItsCounter) {
  // A state other than idle makes Tick return after the counter reset but before the production
  // update.
  building_->SetState(1);
  for (int i = 0; i < 11; ++i) building_->Tick();
  EXPECT_EQ(building_->updates, 0);
  EXPECT_EQ(building_->callCounter(), 0);
}

TEST_F(ResourceBuildingTest, TheResourceCollectStateIsFetchedOnce) {
  auto record = building_->GetCollectState();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->buildingId, 12);
  EXPECT_EQ(building_->GetCollectState(), record);
  // The building and the loader share one record, so a change made through either is seen by both.
  EXPECT_EQ(PlayerDataLoader::Instance().GetCollectState(12), record);
}

}  // namespace
}  // namespace game
