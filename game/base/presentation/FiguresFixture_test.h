#pragma once
// Test support only: the API fixture with the base view's part and the home
// base's figures: army camps (type 4, kind 5, 3x3) and flying-model buildings (types 770
// and 771, kind 16, 2x2; and the action bar's showcase type 752, kind 16,
// 1x1), the demo troop rows, the building model rows (770 flies "flyer",
// 771 and 752 the close-up model), a world root, and every figure prefab of the effect bundle standing for one
// battle unit with a model child. The main scene's periodic step is pushed
// out of the way so that each test steps the spawn manager itself.

#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/base/BaseView.h"
#include "game/base/BaseViewFixture_test.h"
#include "game/base/Building.h"
#include "game/base/SpawnManager.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/BuiltInBundle_test.h"
#include "game/data/PrefabSpawner.h"
#include "game/models/SceneObjects.h"
#include "game/models/UnitLevelIndex.h"
#include "game/models/UnitStatsModel.h"
#include "game/scene/MainSceneController.h"

namespace game::testing {

class FiguresTest : public ApiTest, protected BaseViewPart {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    StartBaseView(*this);
    ResetTables();
    WriteTables({TablePacker::Pack("troops", DemoTable("troops")),
                 TablePacker::Pack("building_models", TableGrid{{"770", "flyer"}, {"771", "closeup_model"}, {"752", "closeup_model"}})},
                {{4, 5, 1, 3, {4}, 2}, {770, 16, 1, 2, {2}, 1}, {771, 16, 1, 2, {2}, 1}, {752, 16, 1, 1, {1}, 1}});
    WriteUnitPrefabBundle("prefabs/base_figure", "Figure",
                          {"Rifleman", "Grenadier", "Engineer", "base_visitor_1", "base_visitor_2", "base_visitor_3",
                           "base_walker", "base_builder", "flyer", "closeup_model"},
                          true);
    engine::Prefabs::Register(std::string(Building::kDisplayAnchorPrefab), [](engine::Transform* parent) {
      return engine::GameObject::Create("anchor", parent);
    });
    savedInterval_ = MainSceneController::housekeepingInterval;
    MainSceneController::housekeepingInterval = 1.0e9f;
    root_ = engine::GameObject::Create(std::string(SceneObjects::kWorldRootName));
    SceneObjects::objectRoot = root_;
    BattleWorld& world = BattleWorld::Instance();
    world.SetGrid(std::make_shared<BattleWorld::OccupancyGrid>(50, 50));
    world.SetNavigationGrids(std::make_shared<BattleWorld::NavigationGrid>(100, 100, uint8_t{10}));
    UnitStatsModel::Instance().Clear();
    UnitLevelIndex::Instance().Reset();
  }
  void TearDown() override {
    BaseView::Instance().DestroyAll();
    MainSceneController::housekeepingInterval = savedInterval_;
    engine::Object::DestroyImmediate(root_);
    engine::Prefabs::Unregister(Building::kDisplayAnchorPrefab);
    StopBaseView();  // the battle's world with it
    ApiTest::TearDown();
  }
  // Frames of 0.25 s (below the engine's cap on one frame's time).
  void StepSeconds(float seconds) {
    for (float t = 0.0f; t < seconds - 1.0e-4f; t += 0.25f) Step(0.25f);
  }
  static SpawnManager& Spawns() { return SpawnManager::Instance(); }
  static std::vector<BattleUnit*> UnitsOf(const engine::GameObject* parent) {
    std::vector<BattleUnit*> found;
    for (int i = 0; i < parent->transform()->childCount(); ++i) {
      if (auto* u = parent->transform()->GetChild(i)->gameObject()->GetComponent<BattleUnit>()) found.push_back(u);
    }
    return found;
  }
  engine::GameObject* root_ = nullptr;
  float savedInterval_ = 0.5f;
};

}  // namespace game::testing
