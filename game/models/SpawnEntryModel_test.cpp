/*
 * Checks which types the model accepts, how ids advance, how Shuffle orders its slots with and
 * without the random service, and how entries reach base objects. The model is a shared instance,
 * so the fixture empties it and restarts the client session around each test; the expected ids
 * rely on numbering that begins at 0.
 */
#include "game/core/ClientSession.h"
#include "game/models/SpawnEntryModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "game/core/RandomService.h"
#include "game/data/MapObjectData.h"
#include "game/models/BaseGrid.h"

namespace game {
namespace {

class SpawnEntryModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Model().Reset();
    ClientSession::Restart();
  }
  void TearDown() override {
    Model().Reset();
    ClientSession::Restart();
  }
  static SpawnEntryModel& Model() { return SpawnEntryModel::Instance(); }
};

TEST_F(SpawnEntryModelTest, OnlyTypesOneSevenEightAndNineAreKept) {
  Model().Add(PickupType::Item, 1, 2, 3, 4);
  // The refused item left the counter alone, so the next entry gets id 0.
  EXPECT_EQ(Model().nextId(), 0);
  Model().Add(PickupType::BuildingBound, 1, 2, 3, 4);
  ASSERT_NE(Model().TryGet(0), nullptr);
  EXPECT_EQ(Model().TryGet(0)->kind, PickupType::BuildingBound);
  EXPECT_TRUE(Model().HasBuildingBound());
  EXPECT_FALSE(Model().HasType8());
  Model().Spawn(42, 0, 0, 0);  // no such entry: still records a type-9 entry
  // One building-bound entry plus the one Spawn recorded.
  EXPECT_EQ(Model().nextId(), 2);
  EXPECT_TRUE(Model().HasType(PickupType::BattlePoints));
  Model().Reset();
  Model().Add(PickupType::Resource1, 0, 0, 0, 0);
  EXPECT_NE(Model().TryGet(0), nullptr);  // ids restart at 0
}

TEST_F(SpawnEntryModelTest, WithoutTheRandomServiceEveryStepSwapsWithSlotZero) {
  // Two entries fill two of four slots. The swaps give 0, 2, 0, 1, then the same again because two
  // zeros trade places, then 2, 0, 0, 1.
  Model().Add(PickupType::Resource1, 0, 0, 0, 0);
  Model().Add(PickupType::Resource1, 0, 0, 0, 0);
  // Starts 1, 2, 0, 0; k = 3, 2, 1 each swap with slot 0.
  EXPECT_EQ(Model().Shuffle(4), (std::vector<int32_t>{2, 0, 0, 1}));
  // Five ids for three slots show the cut at n. The steps are 3, 2, 1 and then 2, 3, 1.
  for (int i = 0; i < 3; ++i) Model().Add(PickupType::Resource1, 0, 0, 0, 0);
  // Next id 5, three slots: 1, 2, 3 -> swap(2, 0), swap(1, 0).
  EXPECT_EQ(Model().Shuffle(3), (std::vector<int32_t>{2, 3, 1}));
}

TEST_F(SpawnEntryModelTest, ARandomShuffleMovesEveryElement) {
  // Called only so that the service exists, which makes Shuffle draw numbers.
  RandomService::Instance();
  for (int i = 0; i < 6; ++i) Model().Add(PickupType::Resource1, 0, 0, 0, 0);
  for (int round = 0; round < 50; ++round) {
    const std::vector<int32_t> slots = Model().Shuffle(6);
    // Slot i started with i + 1, so finding that value there would mean the element had not moved.
    for (int32_t i = 0; i < 6; ++i) EXPECT_NE(slots[static_cast<size_t>(i)], i + 1) << "slot " << i;
    // Sorting shows that the numbers were only rearranged, with none lost or doubled.
    std::vector<int32_t> sorted = slots;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
  }
}

TEST_F(SpawnEntryModelTest, TypeSevenEntriesGiveTheirIdToTheBaseObjectTheyName) {
  BaseGrid::Placements placements;
  for (int32_t id : {11, 12}) {
    auto record = std::make_shared<MapObjectData>();
    record->id = id;
    placements.insert_or_assign(id, record);
  }
  // The grid gets a pointer to this local map, so the map has to outlive the AttachToBase calls
  // below.
  BaseGrid::Instance().placements = &placements;
  const auto spawnIdOf = [&](int32_t id) { return (*placements.find(id))->spawnId; };

  Model().AttachToBase();
  EXPECT_EQ(spawnIdOf(11), -1) << "no entries: nothing attached";

  Model().Add(PickupType::Resource1, 0, 11, 0, 0);   // id 0: not a base object, skipped
  // The two values name different existing objects, so reading the wrong one would mark 12 instead
  // of 11.
  Model().Add(PickupType::BuildingBound, 12, 11, 0, 0);  // id 1: the second value names the object
  Model().Add(PickupType::BuildingBound, 0, 99, 0, 0);   // id 2: no such object, logged
  Model().AttachToBase();
  EXPECT_EQ(spawnIdOf(11), 1);
  EXPECT_EQ(spawnIdOf(12), -1) << "the first value names nothing";
}

}  // namespace
}  // namespace game
