#pragma once
// The figures of the home base that are not buildings: the player's army
// standing and strolling around the army camps, a newly trained unit walking
// to the least loaded camp, a visitor once a minute, walker groups crossing
// the base, and one model per flying-model building type that rises from its
// building and then flies its path; plus the close-up view of one special
// model. Every figure is a prefab with a battle unit, moved by the battle
// world's path agents, but none takes part in a battle.
//
// The main scene steps it (UpdateBuildingModels every frame, Tick every
// main-scene tick while the own base is shown); each scene rebuild clears it.
// Random choices draw from the engine's generator, never the battle's.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/text/OrderedMap.h"
#include "game/core/ModelBase.h"
#include "game/data/rows/TroopType.h"

namespace engine {
class Transform;
}

namespace game {

class BattleUnit;
class Building;

class SpawnManager : public ModelBase {
 public:
  static constexpr float kCloseUpSettleSeconds = 0.15f;
  static constexpr float kVisitorInterval = 60.0f;
  // At most this many figures of one unit type stand at the camps.
  static constexpr int32_t kMaxShownPerType = 20;
  static constexpr int32_t kCampTypeId = 4;
  static constexpr float kModelHeight = 6.0f;
  static constexpr float kModelRisePerFrame = 0.05f;
  static constexpr int32_t kTrainedSoundFlagged = 95;
  static constexpr int32_t kTrainedSoundOther = 96;
  // Prefab names of the effect bundle.
  static constexpr std::string_view kVisitorPrefix = "base_visitor_";
  static constexpr std::string_view kVisitorPrefixAlt = "base_visitor_alt_";
  static constexpr std::string_view kWalkerPrefab = "base_walker";
  // The model that has a close-up view, and the name of its rig anchor child.
  static constexpr std::string_view kCloseUpName = "closeup_model";
  static constexpr std::string_view kCloseUpRigResource = "Prefabs/closeup_rig";

  static SpawnManager& Instance() { return InstanceOf<SpawnManager>(); }
  // Clears the army-built and close-up flags (a new login).
  void Reset() override;

  // ---- driven by the main scene ----
  // Forgets the current scene's figures (the spawner's lists own the unit
  // objects); building models are destroyed.
  void Clear();
  // The visitor timer and the first build of the army display.
  void Tick();
  // Building models rise to their height, then fly their path.
  void UpdateBuildingModels();

  void SetEnabled(bool on);
  bool IsEnabled() const { return enabled_; }

  // ---- the army ----
  void RegisterCamp(const Building& camp);
  // The camps' figures go; the next tick builds them again.
  void RespawnArmy();
  // A unit trained in a building at (x, z) under the world root walks to
  // the least loaded camp (only once the army display is built).
  void SpawnTrainedUnit(TroopType unitType, float x, float z);
  // The index of the first camp of the smallest load; 0 without camps.
  int32_t FindLeastLoadedCamp() const;

  // ---- walkers and building models ----
  void SpawnWalkerGroups(int32_t groups);
  void SpawnWalkerGroup(engine::Transform* anchor, int32_t count);
  void StartWalkers() {}
  void AddBuildingModel(const Building& building);
  void RemoveBuildingModel(const Building& building);

  // ---- the close-up view ----
  void EnterCloseUp();
  // More than 0.15 s of game time since the close-up began.
  bool CanLeaveCloseUp() const;
  void LeaveCloseUp();
  // Opens the popup that ends the close-up: the popup registers it.
  using ScreenStep = void (*)();
  static inline ScreenStep openCloseUpExitStep = nullptr;
  // Told as a close-up begins (true, the HUD hides) and ends (false, it
  // shows again); the handle removes the listener.
  static int64_t AddCloseUpListener(std::function<void(bool active)> listener);
  static void RemoveCloseUpListener(int64_t handle);

  bool closeUpActive = false;
  float closeUpStartTime = 0.0f;  // game time when the close-up began
  engine::Ref<engine::GameObject> closeUpRig;
  engine::Ref<engine::GameObject> closeUpModel;

  // ---- state the tests and the walkers read ----
  float lastVisitorTime = 0.0f;
  int32_t nextWalkerId = 0;
  bool armyBuilt = false;
  std::vector<TroopType> pendingUnitTypes;
  engine::OrderedMap<int32_t, int32_t> campLoad;
  std::vector<engine::Ref<Building>> camps;
  std::vector<int32_t> campIds;
  engine::OrderedMap<TroopType, int32_t> shownPerType;
  std::vector<engine::Ref<BattleUnit>> units;
  std::vector<engine::Ref<BattleUnit>> buildingModels;

  static void ResetToStart();

 private:
  friend class ModelBase;
  SpawnManager() = default;

  void SpawnVisitor();
  void RecountArmy();
  void DistributeArmy();
  BattleUnit* SpawnUnit(TroopType unitType);
  void PlaceUnitInCamp(TroopType unitType, Building& camp);
  static void DestroyCampUnits(Building& camp);

  bool enabled_ = true;
};

}  // namespace game
