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

namespace engine {
class AudioSource;
class Camera;
class GameObject;
class Shader;
class Transform;
}  // namespace engine

namespace game {

class BattleAbility;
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

// The touch input's aim of an ability, on the ability's camera.
struct AbilityAim {
  bool present = false;  // no input: nothing below is set
  engine::Vector3 start;
  engine::Vector3 hover;
  bool touchBegan = false;
  bool touchReleased = false;
  // A single touch held since an earlier frame, and the frame's drag: the
  // previous minus the current screen position, in pixels.
  bool touchHeld = false;
  float dragX = 0.0f;
  float dragY = 0.0f;
};

class BattleHost {
 public:
  virtual ~BattleHost() = default;
  // The installed host; the plain host while none is. Null installs it again.
  static BattleHost& Current();
  static void Install(BattleHost* host);

  // ---- the game around the battle ----
  virtual game::GameMode GameMode() const = 0;
  virtual bool InBattlePhase() const = 0;  // the client's battle state is past its set-up
  // Makes the client's battle state if it is not there yet: the scene's
  // objects are gathered only once it is.
  virtual void PrepareBattleState() = 0;
  virtual bool InEarlyTutorial() const = 0;  // its steps up to 14, in which damage is scaled
  virtual bool TutorialDone() const = 0;     // finished or skipped
  virtual int32_t TutorialStep() const = 0;
  // The first tutorial battle runs and its step waits for the action code;
  // the waited-for action is done.
  virtual bool TutorialAwaitsAction(int32_t code) const = 0;
  virtual void ReportTutorialAction(int32_t code) = 0;
  virtual bool InFirstTutorialBattle() const = 0;
  virtual int32_t TutorialExpectedAction() const = 0;
  virtual void RunTutorialUpdates(int32_t times) = 0;  // its per-frame machine, that many times
  virtual void ContinueTutorialAfterStrike() = 0;      // the strike it waited for is done
  virtual int64_t BattleStatsValue(std::string_view key) const = 0;  // a named counter; 0 when absent
  virtual BattleFigures Figures() const = 0;

  // ---- the record: report and replay ----
  virtual std::vector<PlacedUnitSnapshot> PlacementMarks() const = 0;  // copied when recording starts
  // The report's values the client's models own (the loot on offer, the
  // players, the defending base, the count tables): written when a report
  // is built, put back (with the marks) when one is loaded.
  virtual void CollectReport(BattleReport& report) const = 0;
  virtual void ApplyReport(const BattleReport& report) = 0;
  // A replay has used up its stored frames: whether it ends now, given
  // whether the battle's time is up; the replay bar shows its end.
  virtual bool ReplayEnds(bool timeUp) = 0;
  // A recorded deployment built again by the client's models; null when it
  // cannot be. A recorded activation of an army group.
  virtual BattleUnit* DeployReplayedTroop(const ReplayDeploy& deploy) = 0;
  virtual CombatEntity* DeployReplayedCommander(const ReplayDeployCommander& deploy) = 0;
  virtual void ActivateGroup(int32_t groupId) = 0;

  // ---- the base the battle is fought over ----
  virtual CombatEntity* FindBaseEntity(int32_t id) const = 0;  // the layout's entity of a placement id
  virtual int32_t BaseBuildingType(int32_t id) const = 0;      // 0 without one
  // A count of the shown base's owner (the opponent's while another base is shown).
  virtual int32_t ShownBaseCount(int32_t id) const = 0;
  virtual std::shared_ptr<const CombatLevelRow> StructureLevelRow(int32_t type, int32_t level) const = 0;
  virtual int32_t LobbyStructureLevel(int32_t type) const = 0;
  // The world position of the shown base's first building of a type; false without one.
  virtual bool BaseBuildingPosition(int32_t type, engine::Vector3& position) const = 0;
  virtual void OnTriggerFired(CombatEntity& trigger) = 0;  // a map's trigger zone

  // ---- units the client's models spawn and set up ----
  // The ability's units: at ground (x, z) under the ability registry's ids,
  // or at the point under the unit counter's; null when none is spawned.
  virtual engine::GameObject* SpawnAbilityUnit(int32_t type, int32_t levelOverride, float x, float z) = 0;
  virtual engine::GameObject* SpawnAbilityUnitAt(int32_t type, FixedVector position, int32_t prefabLevel) = 0;
  // A drop-in unit's payload of a type, with its value and level, on the
  // releasing unit's side, counted unless notCounted, flagged when its spawn
  // flags were set; none during a replay (the deploy record spawns it).
  virtual engine::GameObject* SpawnPayloadUnit(int32_t type, int32_t value, int32_t level, bool defendingSide,
                                               bool notCounted, bool flagged, FixedVector position) = 0;
  // A unit an ability dropped (summoned: with the wave-defence preview
  // flag) or spawned from its prefab, set up as a battle unit of the troop
  // row. False when the row or the client's unit models are missing: the
  // unit is then left as it was.
  virtual bool SetUpSummonedUnit(BattleUnit& unit, int32_t troopRowId, int32_t unitType, FixedVector point,
                                 int32_t battleId, bool preview, int32_t level) = 0;
  virtual bool SetUpAbilityUnit(BattleUnit& unit, int32_t troopId, int32_t unitType, FixedVector point,
                                int32_t battleId, int32_t level) = 0;
  virtual BattleUnit* FindBattleCommander(int32_t commanderId) const = 0;  // the first live one; null without
  // A wall-climbing troop's prefab gets the client's climber, which raises
  // the unit's object onto the walls it crosses (a battle without a client
  // does without).
  virtual void AttachWallClimber(engine::GameObject& unitObject) = 0;
  // Only then do removed attackers leave graves: the battle's hub window
  // is open (in a replay, the replay's control window).
  virtual bool HomeHubShown() const = 0;
  // The aura descriptions of a commander's skill slot (null without any);
  // the player holds its progress record; the slot table's battle flag (1
  // while a battle of a mode that sets it is set up: a commander that does
  // not seek then wakes its aura).
  virtual std::shared_ptr<const AuraSlotEntry> CommanderSlotEntry(int32_t commanderId, int32_t level) const = 0;
  virtual bool HasCommanderRecord(int32_t commanderId) const = 0;
  virtual int32_t SlotBattleFlag() const = 0;

  // ---- the wave-defence mode ----
  // Its ability level; its battle state's phase (0 outside it); its
  // spawn-doubling value (while not 0, every unit its periodic spawning
  // places gets a second one beside it); its ability-running flag.
  virtual int32_t WaveAbilityLevel() const = 0;
  virtual int32_t WavePhase() const = 0;
  virtual int32_t SpawnDoubling() const = 0;
  virtual void SetSpawnDoubling(int32_t value) = 0;
  virtual void SetAbilityInProgress(bool inProgress) = 0;

  // ---- the abilities' view: what the battle reads back from it ----
  // (What it only shows leaves it as BattleViewEvents.) The ability takes
  // the view: its camera, the windows it suspends and its panel, which
  // hands the ability its settings as it opens; and gives it back as it
  // ends (unless a panel holds it), with the battle speed.
  virtual void BeginAbilityView(BattleAbility& ability) = 0;
  virtual void EndAbilityView(BattleAbility& ability) = 0;
  // The ability the ability's panel belongs to: null without a panel.
  virtual BattleAbility* PanelAbility(const BattleAbility& ability) const = 0;
  // The panel closes with its flash and then ends the ability; false
  // without a panel to do it.
  virtual bool PlayAbilityClosingFlash(BattleAbility& ability) = 0;
  virtual AbilityAim Aim() const = 0;
  // The scene's state a weapon's own view saves and gives back: the client
  // settings' graphics level (0 to 2) and effects level (0 or 1), the
  // environment effect switch's mode (EffectMode; Off without a switch),
  // the engine's quality level; a shader by name (null when there is none).
  virtual int32_t GetGraphicsLevel() const = 0;
  virtual int32_t EffectsLevel() const = 0;
  virtual int32_t SceneEffectMode() const = 0;
  virtual int32_t QualityLevel() const = 0;
  virtual std::shared_ptr<engine::Shader> FindShader(const std::string& name) const = 0;

  // ---- the scene, the map's pickups, the set-up's sensors ----
  virtual BattleScene Scene() const = 0;
  // The pickups lying on the map that units may collect, in the client's
  // order: each with a live object and its map position.
  virtual std::vector<MapItemEntry> MapItems() const = 0;
  // The target sensors the battle set-up keeps for the units it placed (a
  // garrison's), in its order; the vanish ability scans them after the
  // world's lists.
  virtual std::vector<std::shared_ptr<TargetSensor>> SetupSensors() const = 0;
};

}  // namespace game
