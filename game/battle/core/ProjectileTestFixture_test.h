#pragma once
// Test support for code that fires projectiles: the battle fixture with a
// data root of its own, projectile prefabs registered by name and packed
// into the effect bundle the factory loads them from (by the demo content's
// registration), and the battle stepped once per frame the way a battle
// steps it.

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <random>
#include <utility>
#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/assets/Resources.h"
#include "engine/io/Application.h"
#include "engine/io/FileIO.h"
#include "engine/object/GameObject.h"
#include "game/battle/core/BattleProjectile.h"
#include "game/battle/core/BattleTestFixture_test.h"
#include "game/battle/core/ProjectileFactory.h"
#include "game/battle/demo/DemoBattleContent.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/ResourceLoader.h"
#include "game/data/ResourceNames.h"

namespace game {

// The projectiles of a battle test, as a part a fixture holds beside the
// battle fixture: a data root of the test's own, the projectile prefabs and
// the battle frames stepped on the fixture's runtime.
class ProjectilePart {
 public:
  using Configure = std::function<void(BattleProjectile&)>;

  static constexpr float kFrame = 0.25f;  // raw 512 of battle time
  static constexpr const char* kPrefabFolder = DemoBattleContent::kProjectileFolder;

  // After the battle fixture's set-up: the runtime it started steps the frames.
  void StartProjectiles(engine::RuntimePart& runtime) {
    runtime_ = &runtime;
    std::random_device rd;
    dir_ = (std::filesystem::temp_directory_path() /
            ("battle-projectiles-" + std::to_string(::getpid()) + "-" + std::to_string(rd()) + std::to_string(rd())))
               .string();
    ASSERT_TRUE(engine::FileIO::CreateDirectories(dir_));
    DemoBattleContent::ResetProjectilesForTesting();
    engine::Application::SetDataRoot(dir_);
    BattleEntity::simulationRunning = true;
  }
  // After the battle fixture's tear-down. The data root is the test's own,
  // which the runtime fixture leaves in place: the engine's services restart
  // once more, the application's folders with them. The projectiles'
  // templates belong to the runtime just gone.
  void StopProjectiles() {
    engine::RestartEngineServices();
    DemoBattleContent::ResetProjectilesForTesting();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // A projectile prefab of that name in the effect bundle; `script` is its
  // state script text (none when empty).
  void RegisterProjectile(const std::string& name, const std::string& script = "", Configure configure = {}) {
    ASSERT_TRUE(DemoBattleContent::RegisterProjectile(name, script, std::move(configure)));
  }

  // One battle frame: the engine frame, then the battle's step.
  void Frame() {
    runtime_->Step(kFrame);
    BattleStep::Run();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

 private:
  engine::RuntimePart* runtime_ = nullptr;
  std::string dir_;
};

class ProjectileTest : public BattleTest, protected ProjectilePart {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    StartProjectiles(*this);
  }
  void TearDown() override {
    BattleTest::TearDown();
    StopProjectiles();
  }
};

}  // namespace game
