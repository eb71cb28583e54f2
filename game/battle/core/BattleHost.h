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
// them mid-battle is seen at once, as the battle always saw it.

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

  // The installed host; the plain host while none is.
  static BattleHost& Current();
  // Null installs the plain host again.
  static void Install(BattleHost* host);

  // ---- the game around the battle ----
  virtual game::GameMode GameMode() const = 0;
  // The client's battle state is past its set-up (a battle is being fought).
  virtual bool InBattlePhase() const = 0;
  // Makes the client's battle state if it is not there yet: the scene's
  // objects are gathered only once it is.
  virtual void PrepareBattleState() = 0;
  // The tutorial's early steps (up to 14), in which damage is scaled.
  virtual bool InEarlyTutorial() const = 0;
  // The tutorial is finished (or skipped), and its current step.
  virtual bool TutorialDone() const = 0;
  virtual int32_t TutorialStep() const = 0;
  // The first tutorial battle runs and its step waits for the action code.
  virtual bool TutorialAwaitsAction(int32_t code) const = 0;
  // The waited-for action is done.
  virtual void ReportTutorialAction(int32_t code) = 0;
  // The tutorial's notice of a string-table text.
  virtual void ShowTutorialNotice(int32_t textId) = 0;
  // A named counter of the battle statistics; 0 when absent.
  virtual int64_t BattleStatsValue(std::string_view key) const = 0;
  virtual BattleFigures Figures() const = 0;

  // ---- the record: report and replay ----
  // The battlefield's marks, copied when recording starts.
  virtual std::vector<PlacedUnitSnapshot> PlacementMarks() const = 0;
  // The report's values that the client's models own (the loot on offer,
  // the players, the defending base, the count tables): written when a
  // report is built, put back (with the marks) when one is loaded.
  virtual void CollectReport(BattleReport& report) const = 0;
  virtual void ApplyReport(const BattleReport& report) = 0;
  // A replay has used up its stored frames: whether it ends now, given
  // whether the battle's time is up; the replay bar shows its end.
  virtual bool ReplayEnds(bool timeUp) = 0;
  // A replay reached the start of a recorded ability of the type: the
  // replay bar's notice of it.
  virtual void ShowReplayAbilityNotice(int32_t abilityType) = 0;
  // A recorded deployment, built again by the client's unit models; null
  // when it cannot be.
  virtual BattleUnit* DeployReplayedTroop(const ReplayDeploy& deploy) = 0;
  virtual CombatEntity* DeployReplayedCommander(const ReplayDeployCommander& deploy) = 0;
  // A recorded activation of an army group.
  virtual void ActivateGroup(int32_t groupId) = 0;

  // ---- the base the battle is fought over ----
  // The base layout's building entity of a placement id.
  virtual CombatEntity* FindBaseEntity(int32_t id) const = 0;
  // The type of the shown base's building of an id; 0 without one.
  virtual int32_t BaseBuildingType(int32_t id) const = 0;
  // A count of the shown base's owner (the opponent's while another base
  // is shown).
  virtual int32_t ShownBaseCount(int32_t id) const = 0;
  // A structure type's combat level row; null without one.
  virtual std::shared_ptr<const CombatLevelRow> StructureLevelRow(int32_t type, int32_t level) const = 0;
  // The level a lobby battle gives a structure type.
  virtual int32_t LobbyStructureLevel(int32_t type) const = 0;
  // A map's trigger zone fired.
  virtual void OnTriggerFired(CombatEntity& trigger) = 0;

  // ---- units the client's unit model spawns ----
  // The ability's units: at ground (x, z) under the ability registry's ids,
  // or at the point under the unit counter's; null when none is spawned.
  virtual engine::GameObject* SpawnAbilityUnit(int32_t type, int32_t levelOverride, float x, float z) = 0;
  virtual engine::GameObject* SpawnAbilityUnitAt(int32_t type, FixedVector position, int32_t prefabLevel) = 0;

  // ---- commander auras ----
  // The aura descriptions of a commander's skill slot; null without any.
  virtual std::shared_ptr<const AuraSlotEntry> CommanderSlotEntry(int32_t commanderId, int32_t level) const = 0;
  // The player holds a progress record of the commander.
  virtual bool HasCommanderRecord(int32_t commanderId) const = 0;
  // The slot table's battle flag: 1 while a battle of a mode that sets it
  // is set up; a commander that does not seek then wakes its aura.
  virtual int32_t SlotBattleFlag() const = 0;

  // ---- the scene ----
  virtual BattleScene Scene() const = 0;
  virtual void PlaySound(const std::string& name) = 0;

  // ---- abilities ----
  // The ability takes the view (its camera, the windows it suspends, its
  // panel), gives back its windows, and gives the view back when it ends
  // (unless a panel holds it).
  virtual void BeginAbilityView(BattleAbility& ability) = 0;
  virtual void ResumeAbilityWindows(BattleAbility& ability) = 0;
  virtual void EndAbilityView(BattleAbility& ability) = 0;
  // The battle camera jumps and moves to a world point.
  virtual void CentreCamera(const engine::Vector3& point) = 0;
  // One frame of the battle camera's ease to a height, `t` seconds after
  // the ease began (done after one second).
  virtual void EaseCameraHeight(float height, float t) = 0;
  virtual AbilityAim Aim() const = 0;
  // Frozen aim points stay where they are; cleared ones start again.
  virtual void FreezeAim(bool frozen) = 0;
  virtual void ClearAim() = 0;
  // The wave-defence mode's ability level, and its ability-running flag.
  virtual int32_t WaveAbilityLevel() const = 0;
  // The wave-defence battle state's phase (0 outside it) and its
  // spawn-doubling value: while that is not 0, every unit its periodic
  // spawning places gets a second one beside it.
  virtual int32_t WavePhase() const = 0;
  virtual int32_t SpawnDoubling() const = 0;
  virtual void SetSpawnDoubling(int32_t value) = 0;
  // Sets up a unit an ability dropped onto the field as a battle unit of
  // the troop row: unit type, ground point, battle id, the preview flag of
  // the wave-defence mode and the level. False when the row is missing (or
  // no client builds units); the unit is then left as it was.
  virtual bool SetUpSummonedUnit(BattleUnit& unit, int32_t troopRowId, int32_t unitType, FixedVector point,
                                 int32_t battleId, bool preview, int32_t level) = 0;
  virtual void SetAbilityInProgress(bool inProgress) = 0;
  // The ability's panel: the aim arrow (shown from `from` towards `to`,
  // hidden, confirmed), the aim count, the aiming's end (the panel gives
  // the battle view back), and the ability the panel belongs to (null
  // without a panel or ability).
  virtual void ShowAimArrow(BattleAbility& ability, FixedVector to, FixedVector from) = 0;
  virtual void HideAimArrow(BattleAbility& ability) = 0;
  virtual void ConfirmAimArrow(BattleAbility& ability) = 0;
  virtual void ShowAimCount(BattleAbility& ability, int32_t points) = 0;
  virtual void EndAiming(BattleAbility& ability) = 0;
  virtual BattleAbility* PanelAbility(const BattleAbility& ability) const = 0;
  // The battle's abilities are reset: no panel holds the view any more.
  virtual void ReleaseAbilityPanels() = 0;

  // ---- abilities that run by themselves ----
  // A sound of the scene's sound player by its number.
  virtual void PlaySoundById(int32_t soundId) = 0;
  // The battle's first live commander unit of that commander id; null
  // without one.
  virtual BattleUnit* FindBattleCommander(int32_t commanderId) const = 0;
  // The floating indicator of that kind over the structure's building:
  // shown (created or replaced) or hidden.
  virtual void SetStructureIndicator(CombatEntity& structure, bool shown, int32_t kind) = 0;
  // The ability's own camera gives the view back before the ability ends:
  // its object off, the world labels, the deployment touches and the main
  // camera back, then its windows resumed.
  virtual void ReturnAbilityView(BattleAbility& ability) = 0;
  // Sets up a unit the battle spawned from its prefab for an ability: the
  // troop row of the troop id, the unit type, the point, the battle id and
  // the level, no preview and no flags. False when the client cannot (no
  // row, no unit models): the unit is then left as spawned.
  virtual bool SetUpAbilityUnit(BattleUnit& unit, int32_t troopId, int32_t unitType, FixedVector point,
                                int32_t battleId, int32_t level) = 0;
  // ---- units: graves, drop-in payloads, quality ----
  // The client settings' graphics level, 0 to 2.
  virtual int32_t GetGraphicsLevel() const = 0;
  // The battle's hub window is open (in a replay, the replay's control
  // window): only then do removed attackers leave graves.
  virtual bool HomeHubShown() const = 0;
  // A drop-in unit's payload unit of a type, with its value and level, on
  // the releasing unit's side, counted unless notCounted, flagged when its
  // spawn flags were set; none during a replay (the deploy record spawns it).
  virtual engine::GameObject* SpawnPayloadUnit(int32_t type, int32_t value, int32_t level, bool defendingSide,
                                               bool notCounted, bool flagged, FixedVector position) = 0;
  // ---- hand-held weapons with their own view ----
  // The client settings' effects level (0 or 1): such a weapon saves it,
  // runs at 0 and gives the saved level back.
  virtual int32_t EffectsLevel() const = 0;
  virtual void SetEffectsLevel(int32_t level) = 0;
  // The screen fader's view-switch overlay, in its first (on) or second mode.
  virtual void PlayOverlay(bool on) = 0;
  // The ability's panel: the seconds left, and its firing or idle look.
  virtual void ShowAbilityTimeLeft(BattleAbility& ability, float seconds) = 0;
  virtual void PlayAbilityFiring(BattleAbility& ability, bool firing) = 0;
  // The first tutorial battle runs, and the action code the tutorial
  // expects: a hand-held weapon of that battle waits for its own code.
  virtual bool InFirstTutorialBattle() const = 0;
  virtual int32_t TutorialExpectedAction() const = 0;
  // The tutorial's per-frame machine run that many times in a row.
  virtual void RunTutorialUpdates(int32_t times) = 0;
  // The guide window's overlay hidden, or shown again, while the window is open.
  virtual void ShowGuideOverlay(bool shown) = 0;
  // The world position of the shown base's first building of a type; false
  // without one.
  virtual bool BaseBuildingPosition(int32_t type, engine::Vector3& position) const = 0;
  // The ability's panel closes with its flash and then ends the ability;
  // false without a panel to do it.
  virtual bool PlayAbilityClosingFlash(BattleAbility& ability) = 0;
  // The tutorial goes on after the strike it waited for.
  virtual void ContinueTutorialAfterStrike() = 0;

  // ---- a weapon's own view: the scene's look while it runs ----
  // The scene's environment effect switch: its mode (EffectMode; Off
  // without a switch) and a new mode with the intensity of the effect it
  // starts (nothing without a switch).
  virtual int32_t SceneEffectMode() const = 0;
  virtual void SetSceneEffectMode(int32_t mode, int32_t value) = 0;
  // The engine's graphics quality level, and another one applied.
  virtual int32_t QualityLevel() const = 0;
  virtual void ApplyQualityLevel(int32_t level) = 0;
  // The scene's texture swapper lends its texture, or gives it back;
  // nothing without one.
  virtual void SwapSceneTexture(bool apply) = 0;
  // A shader by name; null when there is none.
  virtual std::shared_ptr<engine::Shader> FindShader(const std::string& name) const = 0;

  // ---- unit prefabs ----
  // A unit prefab of the wall-climbing troop type gets the client's wall
  // climber, which raises the unit's object onto the walls it crosses. It
  // moves only the scene object, so a battle without a client does without.
  virtual void AttachWallClimber(engine::GameObject& unitObject) = 0;

  // ---- map items ----
  // The pickups lying on the map that units may collect, in the client's
  // order: each with a live object and its map position.
  virtual std::vector<MapItemEntry> MapItems() const = 0;

  // ---- the battle set-up's sensors ----
  // The target sensors the battle set-up keeps for the units it placed (a
  // garrison's), in its order; the vanish ability scans them after the
  // world's lists.
  virtual std::vector<std::shared_ptr<TargetSensor>> SetupSensors() const = 0;
};

}  // namespace game
