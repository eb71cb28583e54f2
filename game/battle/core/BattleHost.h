#pragma once
// What the battle asks of the game it runs in. The client's flow implements
// it (FlowBattleHost) and installs it at start-up and again where a battle
// or a replay starts; a battle without a client (tests, the demo battle, the
// battle checker) runs on the plain host (PlainBattleHost), whose answers
// are those of a client that is not there: no game mode, the tutorial done,
// no base, no scene, nothing shown.
//
// The battle calls it; the host never steps the battle. Values the host
// hands out are read where the battle needs them, so a client that changes
// them mid-battle is seen at once, as the battle always saw it. What the
// battle only shows does not come here: it queues it (BattleViewEvents).
// So does an ability's view, from its start (AbilityViewTaken) to its end
// (AbilityViewEnded): its events share the ability's view record
// (AbilityView), so the end, and what the ability queued before it, play
// in full after the ability is gone. What the battle reads back of the
// view (the aim, the hub shown) the client writes into the battle
// (Battle).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/battle/core/BattleItemRegistry.h"
#include "game/battle/core/BattleReport.h"
#include "game/battle/core/FixedVector.h"
#include "game/battle/core/GameMode.h"
#include "game/data/rows/TroopType.h"

namespace engine {
class AudioSource;
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class BattleUnit;
class CombatEntity;
class TargetSensor;
struct AuraSlotEntry;
struct CombatLevelRow;
struct ReplayDeploy;
struct ReplayDeployCommander;

// The figures of the current battle that the flow keeps; a report carries
// the last three.
struct BattleFigures {
  int32_t deploySeconds = 30;      // the preparation phase
  int32_t timeLimitSeconds = 210;  // the recorded battle's time
  int32_t modifierId = 1;          // the battle modifier row (stat offsets)
  int32_t environmentPreset = 1;
};

// The scene objects the battle's effects play on; null when the scene has
// none.
struct BattleScene {
  engine::Camera* mainCamera = nullptr;
  engine::AudioSource* audio = nullptr;  // the shared source of one-shot sounds
  std::array<int32_t, 6> layers{};       // the scene's layers by slot
  engine::Transform* worldRoot = nullptr;  // a commander placed on the map is its direct child
};

class BattleHost {
 public:
  virtual ~BattleHost() = default;
  // The installed host; the plain host while none is (null installs it).
  static BattleHost& Current();
  static void Install(BattleHost* host);

  // ---- the game around the battle ----
  virtual game::GameMode GameMode() const = 0;
  virtual bool InBattlePhase() const = 0;  // past the client's battle set-up
  virtual void PrepareBattleState() = 0;   // the scene's objects are gathered once it is made
  virtual bool InEarlyTutorial() const = 0;  // steps up to 14: damage is scaled
  virtual bool TutorialDone() const = 0;     // finished or skipped
  virtual int32_t TutorialStep() const = 0;
  // The first tutorial battle's step waits for an action code; it is done.
  virtual bool TutorialAwaitsAction(int32_t code) const = 0;
  virtual void ReportTutorialAction(int32_t code) = 0;
  virtual bool InFirstTutorialBattle() const = 0;
  virtual int32_t TutorialExpectedAction() const = 0;
  virtual void RunTutorialUpdates(int32_t times) = 0;  // the tutorial's per-frame machine
  virtual void ContinueTutorialAfterStrike() = 0;
  virtual int64_t BattleStatsValue(std::string_view key) const = 0;  // 0 when absent
  virtual BattleFigures Figures() const = 0;

  // ---- the record: report and replay ----
  virtual std::vector<PlacedUnitSnapshot> PlacementMarks() const = 0;  // copied when recording starts
  // The report's values the client's models own (loot on offer, players,
  // defending base, count tables): written into a report, put back from one.
  virtual void CollectReport(BattleReport& report) const = 0;
  virtual void ApplyReport(const BattleReport& report) = 0;
  // A replay used up its frames: whether it ends now (the bar shows its end).
  virtual bool ReplayEnds(bool timeUp) = 0;
  // Recorded deployments built again by the client's models (null when they
  // cannot be), and a recorded activation of an army group.
  virtual BattleUnit* DeployReplayedTroop(const ReplayDeploy& deploy) = 0;
  virtual CombatEntity* DeployReplayedCommander(const ReplayDeployCommander& deploy) = 0;
  virtual void ActivateGroup(int32_t groupId) = 0;

  // ---- the base the battle is fought over ----
  virtual CombatEntity* FindBaseEntity(int32_t id) const = 0;  // by placement id
  virtual int32_t BaseBuildingType(int32_t id) const = 0;      // 0 without one
  virtual int32_t ShownBaseCount(int32_t id) const = 0;        // of the shown base's owner
  virtual std::shared_ptr<const CombatLevelRow> StructureLevelRow(int32_t type, int32_t level) const = 0;
  virtual int32_t LobbyStructureLevel(int32_t type) const = 0;
  // The shown base's first building of a type; false without one.
  virtual bool BaseBuildingPosition(int32_t type, engine::Vector3& position) const = 0;
  virtual void OnTriggerFired(CombatEntity& trigger) = 0;  // a map's trigger zone

  // ---- units the client's models spawn and set up (null / false: none) ----
  // At ground (x, z) under the ability registry's ids, or at the point under
  // the unit counter's.
  virtual engine::GameObject* SpawnAbilityUnit(TroopType type, int32_t levelOverride, float x, float z) = 0;
  virtual engine::GameObject* SpawnAbilityUnitAt(TroopType type, FixedVector position, int32_t prefabLevel) = 0;
  // A drop-in's payload on the releasing side; none in a replay (its record spawns it).
  virtual engine::GameObject* SpawnPayloadUnit(TroopType type, int32_t value, int32_t level, bool defendingSide,
                                               bool notCounted, bool flagged, FixedVector position) = 0;
  // An ability's unit set up from its troop row (summoned: with the
  // wave-defence preview flag); left as it was when false.
  virtual bool SetUpSummonedUnit(BattleUnit& unit, int32_t troopRowId, TroopType unitType, FixedVector point,
                                 int32_t battleId, bool preview, int32_t level) = 0;
  virtual bool SetUpAbilityUnit(BattleUnit& unit, int32_t troopId, TroopType unitType, FixedVector point,
                                int32_t battleId, int32_t level) = 0;
  virtual BattleUnit* FindBattleCommander(int32_t commanderId) const = 0;  // the first live one
  // A commander's aura slot entry, its progress record, the slot table's
  // battle flag (set: a commander that does not seek wakes its aura).
  virtual std::shared_ptr<const AuraSlotEntry> CommanderSlotEntry(int32_t commanderId, int32_t level) const = 0;
  virtual bool HasCommanderRecord(int32_t commanderId) const = 0;
  virtual int32_t SlotBattleFlag() const = 0;
  // The one-shot flag the commander skills' screen sets before one
  // commander variant's healing drop: the drop lands in its other look, and
  // a kind-5 caster's drop clears it.
  virtual bool SpecialEffectFlag() const = 0;
  virtual void ClearSpecialEffectFlag() = 0;
  // The main scene's facing flag: while it is set every walker turns to
  // each straight segment, type 18 too. A battle's mode clears it as it
  // starts, so a battle without a client keeps it clear.
  virtual bool FacingFlag() const { return false; }

  // ---- the wave-defence mode: ability level, phase, spawn doubling ----
  virtual int32_t WaveAbilityLevel() const = 0;
  virtual int32_t WavePhase() const = 0;  // 0 outside it
  // The battle is a wave-defence stage's, fought or replayed: the mode's
  // rules follow the battle's own kind, which a replay keeps from its
  // recording, not the screen's mode (a replay's is the replay).
  virtual bool WaveDefenceBattle() const { return GameMode() == game::GameMode::UnitScreen; }
  // The battle mode's own step, after every world tick and on its clock
  // (a stage's waves, timed drops and paced deployments), so that a replay
  // at any speed steps it as the battle did.
  virtual void StepBattleMode() {}
  // A drop tap of the recording (code 47) in its replay.
  virtual void CollectReplayedDrop(int32_t /*dropId*/) {}
  // A stage turn of a wave-defence run's recording (codes 49 to 52, tick,
  // code and arguments as recorded) in its replay.
  virtual void ReplayStageTurn(const std::vector<int64_t>& /*record*/) {}
  // A counted unit fell: the mode's stage keeps the count of the enemies it
  // has left. A battle of another kind keeps no such count.
  virtual void LowerLiveUnitCount(const BattleUnit& /*unit*/) {}
  // While not 0, every unit its periodic spawning places gets a second one.
  virtual int32_t SpawnDoubling() const = 0;
  virtual void SetSpawnDoubling(int32_t value) = 0;
  virtual void SetAbilityInProgress(bool inProgress) = 0;

  // ---- the scene, the map's pickups (live, with map positions, in the
  // client's order), the set-up's target sensors (the vanish ability scans
  // them after the world's lists) ----
  virtual BattleScene Scene() const = 0;
  virtual std::vector<MapItemEntry> MapItems() const = 0;
  virtual std::vector<std::shared_ptr<TargetSensor>> SetupSensors() const = 0;
};

}  // namespace game
