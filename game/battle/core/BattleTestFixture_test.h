#pragma once
// Shared test support for the battle: a fresh runtime with every battle
// singleton back at its start, and spawning of entities the way a prefab
// builder does it (prefab fields set before the entity wakes).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/object/GameObject.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/BattleRandom.h"
#include "game/battle/core/BattleSettings.h"
#include "game/battle/core/BattleStateReset.h"
#include "game/battle/core/BattleStep.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/NotifierRegistry.h"
#include "game/battle/core/StateScriptParser.h"
#include "game/battle/units/WallGrid.h"
#include "game/core/GraphicsSettings.h"
#include "game/base/BattleSetup.h"
#include "game/base/PlayerDataLoader.h"
#include "game/models/InventoryCounts.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/TutorialManager.h"
#include "game/models/CommanderSlotModel.h"
#include "game/models/CurrentEntryManager.h"
#include "game/models/FriendListService.h"
#include "game/models/UnitPlacementModel.h"
#include "game/core/ObjectPool.h"
#include "game/platform/AccountSession.h"
#include "testing/RuntimeFixture.h"

namespace game {

inline Fixed F(double v) { return Fixed::FromFloat(static_cast<float>(v)); }
inline Fixed R(int64_t raw) { return Fixed::FromRaw(raw); }

class BattleTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ResetBattle();
  }
  void TearDown() override {
    RuntimeTest::TearDown();  // destroys the scene objects first
    ResetBattle();
  }
  static void ResetBattle() {
    ResetBattleState();
    // The models a battle report is written from and read back into.
    UnitPlacementModel::ResetForTesting();
    GameFlowController::ResetForTesting();
    AccountSession::ResetForTesting();
    FriendListService::ResetForTesting();
    CommanderSlotModel::ResetForTesting();
    BattleSetup::ResetForTesting();
    CurrentEntryManager::ResetForTesting();
    PlayerDataLoader::ResetForTesting();
    InventoryCounts::ResetForTesting();
    // Test battles run past the tutorial, whose early steps scale damage.
    TutorialManager::ResetForTesting();
    TutorialManager::Instance().SetDone(true);
    ObjectPool::ResetForTesting();
  }

  // T on a new object; `setup` runs before the entity wakes.
  template <class T>
  T* Spawn(const std::string& name, const std::function<void(T&)>& setup = {}) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetActive(false);
    T* e = go->AddComponent<T>();
    if (setup) setup(*e);
    go->SetActive(true);
    return e;
  }

  // A world with an occupancy grid of w x h and navigation grids of twice
  // that, all walkable.
  static void MakeMap(int32_t w, int32_t h) {
    BattleWorld& world = BattleWorld::Instance();
    world.SetGrid(std::make_shared<BattleWorld::OccupancyGrid>(w, h));
    world.SetNavigationGrids(std::make_shared<BattleWorld::NavigationGrid>(2 * w, 2 * h, uint8_t{10}));
  }
};

}  // namespace game
