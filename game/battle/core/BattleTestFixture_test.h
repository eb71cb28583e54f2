#pragma once
// Shared test support for the battle: a fresh runtime, the client's session
// and the battle restarted, a test host (the plain host's answers unless a
// test sets others), and spawning of entities the way a prefab builder does
// it (prefab fields set before the entity wakes).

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
#include "game/battle/core/TestBattleHost_test.h"
#include "game/battle/units/WallGrid.h"
#include "game/core/ClientSession.h"
#include "game/core/GraphicsSettings.h"
#include "game/core/ObjectPool.h"
#include "testing/RuntimeFixture.h"

namespace game {

inline Fixed F(double v) { return Fixed::FromFloat(static_cast<float>(v)); }
inline Fixed R(int64_t raw) { return Fixed::FromRaw(raw); }

// T on a new object; `setup` runs before the entity wakes, as a prefab
// builder sets its fields. Parts beside the fixture spawn through it too.
template <class T>
T* SpawnEntity(const std::string& name, const std::function<void(T&)>& setup = {}) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->SetActive(false);
  T* e = go->AddComponent<T>();
  if (setup) setup(*e);
  go->SetActive(true);
  return e;
}

class BattleTest : public ::testing::Test, protected engine::RuntimePart {
 protected:
  void SetUp() override {
    StartRuntime();
    // The session's flow installs the client's host: the test's stays.
    BattleHost& host = BattleHost::Current();
    ClientSession::Restart();
    BattleHost::Install(&host);
    ResetBattle();
  }
  void TearDown() override {
    StopRuntime();  // destroys the scene objects first
    ClientSession::Restart();
    ResetBattle();
  }
  // A new battle, as between two battles of one test: the pooled effects go
  // with the old one.
  static void ResetBattle() {
    ResetBattleState();
    ObjectPool::ResetToStart();
  }

  // The battle's host while the test runs, with what the battle showed so
  // far taken into its records.
  TestBattleHost& host() {
    host_.TakeShown();
    return host_;
  }

  // T on a new object; `setup` runs before the entity wakes.
  template <class T>
  T* Spawn(const std::string& name, const std::function<void(T&)>& setup = {}) {
    return SpawnEntity<T>(name, setup);
  }

  // A world with an occupancy grid of w x h and navigation grids of twice
  // that, all walkable.
  static void MakeMap(int32_t w, int32_t h) {
    BattleWorld& world = BattleWorld::Instance();
    world.SetGrid(std::make_shared<BattleWorld::OccupancyGrid>(w, h));
    world.SetNavigationGrids(std::make_shared<BattleWorld::NavigationGrid>(2 * w, 2 * h, uint8_t{10}));
  }

 private:
  TestBattleHost host_;
};

}  // namespace game
