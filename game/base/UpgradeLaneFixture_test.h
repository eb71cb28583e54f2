/*
 * Prepares a small base for tests. SetUp writes unit and level tables, then initialises the level
 * index and registers two label prefabs. MakeLane then creates a building and StartLane puts an
 * upgrade in progress by writing into the shared index. Tests read the outcome through Part and
 * Shown, which look inside the lane bubble, and through Queued, which counts network commands.
 * TearDown resets the index and the prefabs before the base fixture's own teardown.
 */
#pragma once
// Test support only: research buildings with upgrade lanes on the own base.
// Units 3, 7 and 12 hold lanes 1, 2 and 3 (types 5, 6 and 63 show them), the
// lane bubble's prefab and the building's work timer.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/WallClock.h"
#include "game/base/BaseViewFixture_test.h"
#include "game/base/UpgradeLaneBuilding.h"
#include "game/base/WorldLabelManager.h"
#include "game/core/GameClock.h"
#include "game/models/UnitLevelIndex.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/ProgressBar2D.h"

namespace game::testing {

// Units 3, 7 and 12 (lanes 1, 2 and 3) at level 1 of two; their level 2 takes
// 120 s and needs a research building of level 1.
inline constexpr int32_t kUpgradeSeconds = 120;
// A unit's position is its lane minus one, which StartLane relies on: lane 3 reads entry 2, unit
// 12.
inline constexpr int32_t kLaneUnits[3] = {3, 7, 12};

class UpgradeLaneTest : public BaseViewTest {
 protected:
  void SetUp() override {
    BaseViewTest::SetUp();
    TableGrid troops, levels;
    for (int32_t unit : kLaneUnits) {
      // Cells are strings, and a column a test does not need stays "0".
      std::vector<std::string> troop(38, "0");
      troop[0] = std::to_string(unit);
      troop[3] = "icon_" + std::to_string(unit);
      troops.push_back(troop);
      for (int32_t number : {1, 2}) {
        std::vector<std::string> level(14, "0");
        level[0] = std::to_string(unit);
        level[1] = std::to_string(number);
        // Both level rows carry the same time, so StartLane can count from one constant.
        level[12] = std::to_string(kUpgradeSeconds);
        level[13] = "1";
        levels.push_back(level);
      }
    }
    // Earlier tables are dropped before the new ones are written, and InitLevels follows the
    // write.
    ResetTables();
    GameDataRegistry::DropLevelTables();
    WriteTables({TablePacker::Pack("troops", troops), TablePacker::Pack("upgrade_levels", levels)},
                {{5, 6, 1, 3, {1}, 2}, {6, 6, 1, 3, {1}, 2}, {63, 6, 1, 3, {1}, 2}});
    UnitLevelIndex::Instance().InitLevels();
    // The bubble and the building's own work timer.
    engine::Prefabs::Register(LabelPath(UpgradeLaneBuilding::kBubbleLabelKind), [](engine::Transform* parent) {
      PrefabBuilder b("Bubble", parent);
      // The children take their names from the building's own constants, the names tests pass to
      // Part.
      b.Label(std::string(UpgradeLaneBuilding::kTimeChild), {0, 20}, {80, 20});
      b.Image(std::string(UpgradeLaneBuilding::kIconChild), {-50, 0}, {30, 30});
      b.Image(std::string(UpgradeLaneBuilding::kFrameChild), {0, 0}, {120, 40});
      b.Element<ProgressBar2D>(std::string(UpgradeLaneBuilding::kFillChild), {0, 0}, {80, 10});
      b.Button(std::string(UpgradeLaneBuilding::kFinishChild), {0, 20}, {80, 20});
      return b.root();
    });
    engine::Prefabs::Register(LabelPath(Building::kTimerLabelKind), [](engine::Transform* parent) {
      return engine::GameObject::Create("Timer", parent);
    });
  }
  void TearDown() override {
    // StartLane writes into an instance that outlives the test, so it is initialised again here.
    UnitLevelIndex::Instance().InitLevels();
    engine::Prefabs::ResetForTesting();
    BaseViewTest::TearDown();
  }
  // Composes the same path as WorldLabelManager::CreateLabel, so a prefab registered under it is
  // the one built; kind 20 gives "WorldLabels/Label20".
  static std::string LabelPath(int32_t kind) {
    return std::string(WorldLabelManager::kLabelPrefabPrefix) + std::to_string(kind);
  }

  // A wrong type is reported with EXPECT, as ASSERT cannot be used in a function that returns a
  // value; the test goes on with null.
  static UpgradeLaneBuilding* MakeLane(int32_t id, int32_t type, int32_t state = Building::kStateIdle) {
    auto* building = dynamic_cast<UpgradeLaneBuilding*>(Make(id, type, 1, state));
    EXPECT_NE(building, nullptr) << "type " << type;
    return building;
  }
  static int64_t Now() { return GameClock::NowMilliseconds(); }
  // The lane's unit started so long ago that `remaining` seconds are left.
  static void StartLane(int32_t lane, int32_t remaining) {
    UnitLevelIndex& index = UnitLevelIndex::Instance();
    const auto slot = static_cast<size_t>(lane - 1);
    index.LaneUnit[slot] = kLaneUnits[slot];
    index.LaneStartTime[slot] = Now() - int64_t{1000} * (kUpgradeSeconds - remaining);
  }
  static void SetClock(int64_t ms) { engine::WallClock::SetFixedUtcMillis(ms); }
  static size_t Queued(int32_t command) {
    const auto& commands = net().commands();
    return static_cast<size_t>(std::count_if(commands.begin(), commands.end(),
                                             [command](const auto& c) { return c->command == command; }));
  }
  template <class T>
  static T* Part(UpgradeLaneBuilding& building, std::string_view name) {
    engine::Transform* child = building.laneBubble()->transform()->Find(std::string(name));
    return child != nullptr ? child->gameObject()->GetComponent<T>() : nullptr;
  }
  // The name must belong to a child with an Element2D, since the result is used without a check.
  static bool Shown(UpgradeLaneBuilding& building, std::string_view name) {
    return Part<Element2D>(building, name)->IsVisible();
  }
};


}  // namespace game::testing
