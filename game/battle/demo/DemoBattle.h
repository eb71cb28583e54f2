#pragma once
// A headless battle on the demo content: a defended base placed on a square
// map, attacking units deployed by a plan, and the battle run frame by frame
// until it ends. One frame is the engine runtime's Step(1/30), the plan's
// deployments of that frame, then the battle's step (BattleStep::Run).
//
// While recording, the plan spawns each unit and records its deployment in
// the command log; while replaying a report, the plan spawns nothing and the
// replay's deployment hooks spawn the units from their records, through the
// same spawn function. The battle ends when every defence (armed structures
// and repair stations; walls do not count) is destroyed, when no attacking
// unit is left and the plan is used up, or when the battle time (the
// host's time limit, on the battle clock) is up.
//
// The battle plays on a host of its own (the plain host otherwise): the
// units the battle spawns of its own (a drop-in's payload, the risen, the
// converted) come through SpawnBattleUnit live and in a replay alike, a
// field trap stands on a building of the field-trap type, and removed
// attackers leave graves.
//
// Everything that changes the battle is Fixed arithmetic and BattleRandom;
// the ids come from the order of placement and deployment only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "game/core/Fixed.h"
#include "game/battle/core/FixedVector.h"
#include "game/battle/demo/DemoBattleContent.h"

namespace game {

class ArmedStructure;
class BattleUnit;
class CombatEntity;
class HiddenTrap;
class MapStructure;
class RepairStation;
class TargetDummy;
class Wall;

// One deployment of the plan: the troop type at the point in that frame
// (frames count from 0).
struct DemoDeploy {
  int32_t frame = 0;
  int32_t troopType = 0;
  FixedVector point;
};

// A base on a square map, the attackers' plan and standing target dummies.
struct DemoScenario {
  int32_t mapSide = 64;  // occupancy cells; navigation twice that
  std::vector<DemoDefence> base;
  std::vector<DemoDeploy> plan;
  std::vector<FixedVector> dummies;
  // Units of the defending side standing at the start (their frames unused).
  std::vector<DemoDeploy> defenders;
};

struct DemoBattleResult {
  int32_t frames = 0;
  int32_t defencesLeft = 0;
  int32_t attackersLeft = 0;
  bool attackersWon = false;
  // The health the defences lost, in whole points, as a percentage of their
  // whole health (walls do not count), and the stars it earns.
  int32_t destructionPercent = 0;
  int32_t stars = 0;
  uint64_t finalHash = 0;
  friend bool operator==(const DemoBattleResult&, const DemoBattleResult&) = default;
};

// A whole battle played by DemoBattle::Play.
struct DemoPlay {
  bool refused = false;  // the report to replay was refused
  DemoBattleResult result;
  std::vector<uint64_t> hashes;  // the state hash after every frame
  std::string report;            // the recorded battle's report; empty for a replay
};

class DemoBattle {
 public:
  static constexpr float kFrameSeconds = 1.0f / 30.0f;  // battle delta raw 68
  static constexpr int32_t kSeed = 4464;
  static constexpr int32_t kUnitLevel = 0;

  // The placed base, in layout order.
  struct Base {
    std::vector<ArmedStructure*> towers;
    std::vector<RepairStation*> stations;
    std::vector<Wall*> walls;
    std::vector<MapStructure*> structures;  // revealing, trap and producer structures
    std::vector<HiddenTrap*> traps;
  };

  // The content must outlive the battle; its prefabs must be registered.
  explicit DemoBattle(const DemoBattleContent& content) : content_(content) {}
  // Takes its replay hooks back.
  ~DemoBattle();
  DemoBattle(const DemoBattle&) = delete;
  DemoBattle& operator=(const DemoBattle&) = delete;

  // ---- set-up ----
  // A world with an occupancy grid of side x side and navigation grids of
  // twice that, all walkable.
  static void MakeMap(int32_t side);
  // Places the rows on the map (ids from 1 in row order, unless `firstId`
  // says otherwise): footprint, position and values, then every entity's
  // start, then the map structures and traps take their after-spawn set-up,
  // the defences arm and each repair station gets its worker. A row whose
  // prefab is missing is skipped with an error line.
  Base PlaceBase(const std::vector<DemoDefence>& rows, int32_t firstId = 1);
  // The troop of the type from its row at the point, set up as the unit
  // model sets one up (TroopStats) without a side's bonuses and registered
  // in the world: under the next unit id, or under `id` (the next id then
  // follows it). Null (with an error line) for a type without row or
  // prefab. Unit ids count from 1 in each demo battle.
  BattleUnit* SpawnUnit(int32_t type, FixedVector point, bool defending = false);
  BattleUnit* SpawnUnit(int32_t type, FixedVector point, int32_t id, int32_t level, bool defending);
  // A unit the battle spawns of its own (a drop-in's payload, a risen or a
  // converted unit) under the next unit id, live and in a replay alike.
  BattleUnit* SpawnBattleUnit(int32_t type, FixedVector point, int32_t level, bool defending);
  // The building type under a placed entity: the field-trap type for a
  // field trap, else 0.
  int32_t BaseBuildingType(int32_t id) const;
  // A standing target dummy under the next unit id with its target sensor.
  TargetDummy* SpawnDummy(FixedVector point);
  // Map, base, dummies and defending units of the scenario.
  void Setup(const DemoScenario& scenario);

  // ---- the battle ----
  // Starts recording with the seed; the plan deploys the attackers.
  void StartRecording(std::vector<DemoDeploy> plan, int32_t seed = kSeed);
  // Loads the report and starts its replay; the plan (the recorded one)
  // only tells when it is used up. False when the report is refused.
  bool StartReplay(const std::string& report, std::vector<DemoDeploy> plan);
  void Frame();
  // A frame in a client's frame loop, whose scene ticks the world in its
  // update: the runtime's step of `seconds` with the world held still, the
  // frame's deployments, then `commands` (a driver's casts), then `steps`
  // battle steps (a fast replay's), `onTick` after each (the client takes
  // what the step showed there).
  void ClientFrame(float seconds, int32_t steps, const std::function<void()>& commands,
                   const std::function<void()>& onTick);
  bool IsOver() const;
  // Frames until the battle is over (or maxFrames), calling onTick with the
  // state hash (BattleStep::StateHash) after every frame.
  DemoBattleResult Run(const std::function<void(uint64_t)>& onTick = {}, int32_t maxFrames = 100000);
  DemoBattleResult Result() const;
  int32_t frames() const { return frame_; }
  Fixed battleTime() const { return battleTime_; }
  // The attacking units deployed so far, in deployment order.
  const std::vector<engine::Ref<BattleUnit>>& attackers() const { return attackers_; }
  int32_t DefencesLeft() const;
  int32_t AttackersLeft() const;
  // The health the defences lost (a destroyed one all of it, in whole
  // points) over their whole health, in percent, truncated.
  int32_t DestructionPercent() const;
  // The battle's stars: the main-building star (the demo base has none),
  // the loot star (earned at once: the demo base holds no loot), and all
  // three when the destruction reaches 100 %.
  static int32_t Stars(int32_t destructionPercent);
  // The placed base and the deployed army.
  const Base& base() const { return base_; }

  // A whole battle in a world of its own, on the plain battle host: the
  // battle of this thread made anew (Battle::Restart), a fresh engine
  // runtime, the scenario set up, then recorded with the seed, or the replay
  // of `report` when one is given, for at most maxFrames; onFrame sees the
  // battle after every frame. Afterwards the runtime goes and the battle is
  // made anew again. No runtime may exist on the calling thread when it is
  // called; the content's prefabs must be registered (their effect bundle
  // under the application's data root). Threads play battles side by side.
  static DemoPlay Play(const DemoBattleContent& content, const DemoScenario& scenario,
                       const std::string* report = nullptr, int32_t seed = kSeed,
                       const std::function<void(const DemoBattle&)>& onFrame = {}, int32_t maxFrames = 100000);

  // ---- scenarios ----
  // The demo: the base of defences.csv and a small mixed attack.
  static DemoScenario DemoAttack(const DemoBattleContent& content);
  // The same prefabs as `structures` structures (one repair station in ten,
  // the rest towers; at most 80) in a block with `walls` walls (at most 301)
  // in rows between them on a 64 x 64 map, `units` attackers deployed in waves along the map's
  // edges, and `dummies` standing targets spread over the map. Depends on
  // the counts only.
  static DemoScenario LargeScenario(int32_t units, int32_t dummies = 0, int32_t structures = 80, int32_t walls = 300);

 private:
  void Track(BattleUnit* unit);
  // The plan's deployments due in this frame (recording only).
  void DeployDue();
  // A map structure or trap of the row (its prefab of one of those
  // classes), built and listed in the base; null for any other class.
  CombatEntity* PlaceWaitingEntity(const DemoDefence& row, const DemoPrefab& prefab, Base& base);

  const DemoBattleContent& content_;
  Base base_;
  std::vector<engine::Ref<ArmedStructure>> defences_;  // towers and stations
  std::vector<engine::Ref<HiddenTrap>> fieldTraps_;
  bool hooksSet_ = false;
  std::vector<DemoDeploy> plan_;
  size_t planCursor_ = 0;
  bool recording_ = false;
  std::vector<engine::Ref<BattleUnit>> attackers_;
  // Where the end test last found a defence and an attacker standing: it
  // looks there first, as that one mostly stands on.
  mutable size_t standingDefence_ = 0;
  mutable size_t standingAttacker_ = 0;
  int32_t nextUnitId_ = 1;
  int32_t frame_ = 0;
  Fixed battleTime_;
};

}  // namespace game
