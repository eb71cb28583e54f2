#pragma once
// A fighting unit on the battle map (world category 3; commanders derive
// from it with category 4): every troop the player deploys, every defender
// of the attacked base, every summoned unit.
//
// Each battle step a unit runs, in this order: its timed attack-speed buffs
// on the script clock, the combat entity's step (the state script whose
// unit events attack, heal and launch), then its behaviour (UnitBehaviour):
// thinking, walking along its path agent's route, attacking.
//
// Field names follow the battle core's: `seeker` is the defending side,
// `movementLayer` the movement layer, `targetLayers` the sensor preference,
// `kind` the sensor kind, `attackDamage` the base damage and the combat
// entity's speed value the attack interval.
//
// Hold mode: while attackMode is 4 on an attacking category-3 unit whose
// hunting sensor is not yet locked, the unit walks slowly with short range,
// a wide area and fixed shot values; its first launch locks the sensor and
// so ends hold mode.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/object/Ref.h"
#include "engine/text/OrderedMap.h"
#include "game/core/Fixed.h"
#include "game/battle/core/SensorKind.h"
#include "game/battle/core/FixedVector.h"
#include "game/battle/units/CombatEntity.h"
#include "game/data/BattleSettingsValues.h"
#include "game/data/rows/TroopType.h"

namespace engine {
class Transform;
}

namespace game {

struct BattleMapItem;

class EntityModelView;
class PathAgent;
class TargetSensor;
class FocusTargetPicker;
class TrailGroup;
class UnitSensor;

class BattleUnit : public CombatEntity {
 public:
  BattleUnit* AsBattleUnit() override { return this; }
  // States.
  static constexpr int32_t kStateUnregistered = 0;
  static constexpr int32_t kStateWalking = 1;
  static constexpr int32_t kStateWalkingAlt = 3;  // entered by abilities; walks like 1
  static constexpr int32_t kStateAttacking = 5;
  static constexpr int32_t kStateThinking = 7;
  static constexpr int32_t kStateThinkingAlt = 11;  // entered by abilities; thinks like 7
  static constexpr int32_t kStateHoldWalk = 12;
  static constexpr int32_t kStateAltAttack = 13;
  static constexpr int32_t kStateRegenerating = 15;
  static constexpr int32_t kStateCollecting = 16;
  static constexpr int32_t kStateToItem = 17;

  // Hold-mode values; class-wide settings the battle settings table
  // overwrites on every load (BattleSettingsValues').
  static inline Fixed& HoldDodgeRating = BattleSettingsValues::HoldDodgeRating;
  static inline Fixed& HoldSpeed = BattleSettingsValues::HoldSpeed;
  static inline Fixed& HoldAreaRadius = BattleSettingsValues::HoldAreaRadius;
  static inline Fixed& HoldRange = BattleSettingsValues::HoldRange;
  static inline int32_t& HoldParamA = BattleSettingsValues::HoldParamA;
  static inline int32_t& HoldDamageKind = BattleSettingsValues::HoldDamageKind;

  // The message a unit sends to the first target it goes for.
  static constexpr const char* kTargetNoticeMessage = "OnTargetedByUnit";
  // Move orders closer than this on both axes have arrived (raw 1126).
  static constexpr Fixed kOrderArrival = Fixed::FromRaw(1126);

  // A copy of the effect bundle's prefab (in the spawner's list 3) whose
  // battle unit takes the value as its level; a copy without a battle unit
  // is kept and its value dropped (logged). Null for a missing prefab.
  static engine::GameObject* SpawnEffectWithValue(std::string_view name, int32_t value = 0);

  // ---- battle entity overrides ----
  // Category 3.
  void Init() override;
  // Untargetable units start so; the attack mode at start is kept.
  void OnStart() override;
  void Step() override;
  // A plain unit that fell, with nothing left to show or wear: its step only
  // counts its time alive, which nothing reads but a commander's.
  bool StepIsIdle() const override;
  // Removal: an attacker of the grave types leaves its grave; the sensors
  // and path agent leave the world, the object the spawned units' list.
  void OnRemoved() override;
  // A dead unit whose death list (its state-4 actions) has played out, from
  // the tick after its death on; its step then removes its object, so a
  // fallen unit leaves the field.
  bool DeathPlayedOut() const;
  // Death unregisters the sensors and the path agent at once.
  void EnterState() override;

  // ---- combat entity overrides ----
  // The health keys raise maximum and current health by amount percent (a
  // key already held first lowers them by the new percentage), the shield
  // key the shield likewise; the attack range and move speed keys refresh
  // the sensor range and the agent's speed.
  void SetBuff(int32_t key, std::shared_ptr<StatEffect> buff) override;
  void RemoveBuff(int32_t key) override;
  // The unit's animation events (OnAnimationEvent).
  bool OnScriptAction(const ScriptAction& action) override;
  // The end of an attack list takes one attack interval off the clock and
  // starts the list again.
  void OnListEnd(int32_t state) override;
  Fixed GetPathAgentSpeed() override { return GetMoveSpeed(moveSpeed); }
  // What its shots take: the area radius, hit mode (projectile value A),
  // motion kind (value C), damage kind, bonus kind (the attack mode), bonus
  // factor (value D) and the two ratings.
  bool GetUnitShotValues(UnitShotValues& values) override;
  CombatEntity* PickFocusTarget() override;
  void SetFocusEntity(CombatEntity* entity) override { focusEntity = entity; }
  void ReactToAttacker(BattleUnit& attacker) override { OnAttackedBy(&attacker); }
  Fixed GetEvasionValue() override { return GetDodgeRating(); }
  // The current target of the primary sensor, or of the secondary one when
  // there is no primary sensor; none without sensors.
  CombatEntity* GetSensorTarget() const override;
  CombatEntity* GetSensorSightedTarget() const;

  // ---- registration ----
  // State 7, the sensor of the unit's side (movement layers 0 and 1), the
  // path agent when the prefab names a mode, then the spawn hook.
  virtual void RegisterInWorld();
  // The commanders that climb walls (each carries a height follower).
  static bool IsWallCommander(int32_t id);
  // State 7 and, without one, a walking agent (mode 1).
  void CreatePathAgent();
  // State 0 unless dead; sensors and agent leave the world.
  void Unregister();
  virtual void OnSpawnHook() {}
  // Run when a building's slot puts the unit on the field, and when a
  // garrisoned unit is spawned again into its garrison (value 0); the
  // garrison entry itself: nothing here.
  virtual void OnDeployHook(int32_t /*value*/) {}
  // The garrison exit: a unit sitting in a garrison (MarkGarrisoned) leaves
  // it, with its own move speed back, no garrison range bonus, and its
  // sensor among the side-2 sensors again, and thinks anew. The building is
  // null when a destroyed building lets its garrison out. Nothing for a unit
  // in no garrison.
  virtual void ExitGarrison(engine::GameObject* building);
  void SetRangeBonus(Fixed v) { extraRange = v; }
  void MarkGarrisoned() { garrisoned = true; }
  bool IsGarrisoned() const { return garrisoned; }

  // ---- stats ----
  // Attackers add the battle's damage bonus percentage unless their damage
  // is fixed; then the attack buff; doubled early in the tutorial (step 14
  // or below).
  Fixed GetAttackDamage();
  void SetAttackDamage(Fixed damage) { attackDamage = damage; }
  static Fixed GetTutorialDamageFactor();
  bool IsInHoldMode() const;
  Fixed GetAttackRange();
  Fixed GetAreaRadius() const;
  int32_t GetProjectileParamA() const;
  int32_t GetDamageKind() const;
  Fixed GetProjectileParamD() const;
  Fixed GetHitRating();
  Fixed GetSecondRating();
  Fixed GetDodgeRating();
  // The base with the move speed buff applied, from moveSpeed.
  virtual Fixed GetMoveSpeed(Fixed base);
  Fixed GetStepFactor();
  void ConsumeAttackTime();

  // ---- spawn-time setters ----
  void SetAttackRange(Fixed v) { attackRange = v; }
  void SetAreaRadius(Fixed v) { areaRadius = v; }
  void SetProjectileParamA(int32_t v) { projectileParamA = v; }
  void SetDamageKind(int32_t v) { damageKind = v; }
  void SetHitRating(Fixed v) { hitRating = v; }
  void SetSecondRating(Fixed v) { secondRating = v; }
  void SetRegenRate(Fixed v) { regenRate = v; }
  void SetExtraRange(Fixed v) { extraRange = v; }
  void SetStationary(bool v) { stationary = v; }
  void HideSideMarker() { showsSideMarker = false; }
  // Also lets the agent walk routes that end at a blocking entity.
  void IgnoreBlockers();
  // The anchor the secondary (hunting) sensor keeps to.
  void SetLeash(CombatEntity* anchor, Fixed radius);

  // ---- plain getters ----
  PathAgent* GetPathAgent() const { return pathAgent.get(); }
  const std::shared_ptr<TargetSensor>& GetPrimarySensor() const { return primarySensor; }
  const std::shared_ptr<TargetSensor>& GetSecondarySensor() const { return secondarySensor; }
  // The secondary sensor on the defending side, else the primary one.
  TargetSensor* GetOwnSensor() const { return (seeker ? secondarySensor : primarySensor).get(); }
  UnitSensor* GetOwnHuntingSensor() const;
  bool IsStationary() const { return stationary; }
  int32_t HasMoveOrder() const { return moveOrderActive; }
  CombatEntity* GetMoveOrderTarget() const { return moveOrderTarget.Get(); }
  FixedVector GetMoveOrderPoint() const { return moveOrderPoint; }
  Fixed GetRegenRate() const { return regenRate; }
  // The previous chase target of the hunting sensor; null otherwise.
  CombatEntity* GetPreviousTarget() const;

  // ---- path agent glue (false without an agent) ----
  bool RequestPath(FixedVector point);
  bool RequestPathToEntity(CombatEntity* entity);
  // The navigation cell under the unit holds a wall (standing or opened).
  bool IsOnWallCell() const;
  // One walking step of the agent outside the battle step; true when the
  // agent was following a route (false without an agent).
  bool StepAlongPath();
  // State 1, or 12 at the hold speed in hold mode.
  void StartMoving();


  // ---- orders and targeting ----
  // order 0 clears the order; any other value is the giver's order number.
  void SetMoveTarget(int32_t order, CombatEntity* target, FixedVector point, bool forced);
  void ClearMoveTarget() { SetMoveTarget(0, nullptr, FixedVector::Zero, false); }
  void RetargetTo(CombatEntity* entity);
  // Retaliation against an attacker on the unit's own layer.
  void OnAttackedBy(CombatEntity* attacker);
  void NotifyTarget(engine::Transform* target);
  // State 5 or 13 against the sensor's target; true when the state changed.
  bool BeginAttack();
  void StartTargetList(std::vector<int32_t> ids);
  void ReturnToLeashAnchor();

  // ---- attack events ----
  virtual void OnLaunchEvent(const ScriptAction& action);
  // Type 14's second target: the first live, unhurt-to-death entity of the
  // other side within the attack range plus the primary sensor's squared
  // range, other than that sensor's target; null for none.
  CombatEntity* PickChainTarget() const;
  // The model event (code 20): a new model named by the action (one of its
  // '#'-separated variants by battle id) replaces the old one; then the
  // targetability shown and the burrowing step. Ignored for type 16; its
  // answer is always false.
  virtual bool OnModelChanged(const ScriptAction& action);
  void HealAllies();
  void AreaAttack();
  // Type 17: burrowed (untargetable, faster) while walking, surfaced while
  // attacking; times run on the battle clock.
  void UpdateBurrow();
  // The burrower's view: surfaced while targetable, burrowed otherwise.
  void UpdateBurrowVisual();
  // The attack mode a burrower starts a battle in.
  static constexpr int32_t kBurrowerAttackMode = 7;
  static constexpr int32_t kSurfacedAnimation = 8;
  static constexpr int32_t kBurrowedAnimation = 7;

  // ---- the range ring ----
  // Selection opens the unit's range ring (once) and deselection closes it;
  // the ring slot yields none while a battle is fought.
  virtual void ShowRangeRing() { ShowMarker(); }
  virtual void HideRangeRing() { HideMarker(); }
  // The range marker: opened once at the unit with the attack range as its
  // radius (none while a battle runs), and let fade out.
  void ShowMarker();
  void HideMarker();
  // The attack effect (the model's trails) on in the attacking states 5 and
  // 13, off in every other; the enter-state hook runs it.
  void UpdateModelAnimation(int32_t state);
  void OnShow() override { ShowRangeRing(); }
  void OnHide() override { HideRangeRing(); }
  engine::Ref<engine::GameObject> rangeRing;

  // ---- the behaviour step ----
  // The standard unit behaviour; commanders replace it.
  virtual std::pair<bool, int32_t> Behave();

  // ---- prefab and set-up values ----
  // Registered with the world as a seeker (the defending side) instead of as
  // a target.
  bool seeker = false;
  // A unit of the player's forces in the wave-defence battle.
  bool playerSide = false;
  // Set with playerSide on the forces the wave-defence battle respawns for
  // the player; kept apart from it as the records carry both.
  bool friendly = false;
  // A wave-defence enemy that leaves no drop when it dies; no unit of the
  // demo content is marked so.
  bool noDropFlag = false;
  // 0 moves on the ground, 1 flies, 2 is not registered with the world.
  int32_t movementLayer = 0;
  bool stealth = false;
  bool detector = false;
  // Handed to the sensors: 0 ground, 1 air, 2 ground then air, 3 air then
  // ground.
  int32_t targetLayers = 0;
  // Handed to the sensors: 4 a fixed target radius, 5 the healer sensor, 7
  // map-object targeting.
  SensorKind kind = SensorKind::Default;
  Fixed attackDamage = Fixed::FromRaw(Fixed::kOneRaw);
  // Set on units that abilities create: no bonus, buff or factor.
  bool fixedDamage = false;
  int32_t projectileParamA = 0;
  int32_t damageKind = 0;
  // The motion kind of its shots (0 instant).
  int32_t projectileParamC = 0;
  Fixed areaRadius = Fixed::FromRaw(Fixed::kOneRaw);
  Fixed attackRange = Fixed::FromRaw(2 * Fixed::kOneRaw);
  Fixed hitRating = Fixed::FromRaw(100 * Fixed::kOneRaw);
  Fixed secondRating;
  // Non-zero: registration creates the path agent with this mode.
  int32_t pathAgentMode = 0;
  Fixed moveSpeed = Fixed::FromRaw(Fixed::kOneRaw);
  int32_t attackMode = 0;
  Fixed projectileParamD = Fixed::FromRaw(Fixed::kOneRaw);
  bool untargetable = false;
  bool hasSpawnHook = false;
  bool notCounted = false;
  uint8_t spawnFlags = 0;
  bool useAlternateAttack = false;
  Fixed stepFactor = Fixed::FromRaw(Fixed::kOneRaw);
  bool stationary = false;
  Fixed extraRange;
  Fixed regenRate;
  bool showsSideMarker = true;
  std::map<int32_t, std::vector<std::string>> soundsByState;
  // A figure of the home base (trained units walking to their camp): it
  // takes no part in any battle.
  bool homeBase = false;
  // The unit's model look is put back after a change of look; the home
  // base's walking figures clear it.
  bool restoresLook = true;

  // ---- set-up values of the unit models' spawners ----
  // The type the unit was spawned as; 1 for type 17 (burrowing behaviour).
  TroopType spawnType{};
  uint8_t behaviourFlag = 0;
  uint8_t markFlag = 0;
  // Spawned at level 6 or above.
  uint8_t highLevelFlag = 0;
  // The focus switch, on for a unit spawned as type 14: its shots go at its
  // focus entity (moved by its area hits), chosen by its FocusTargetPicker.
  uint8_t typeFourteenFlag = 0;
  // The wave-defence mode's giant enemies (the fifth wave's, and some
  // types'): area passes strike them with twenty times their radius.
  bool giantFlag = false;
  // The entity the unit's area hits last struck while its focus switch is on.
  engine::Ref<CombatEntity> focusEntity;
  // Type 14's chained shot: the launch after the first shot aims at
  // chainTarget, picked near the first target (none when no candidate was).
  bool chainShot = false;
  engine::Ref<CombatEntity> chainTarget;
  // The lobby troop key the unit was deployed under (its losses count there).
  int32_t lobbyTroopKey = 0;
  // Released by a building during the battle (a slot's deployment).
  bool deployedFromSlot = false;
  // Sits inside a garrison building (the run's respawn sets it).
  bool inGarrison = false;
  bool garrisoned = false;
  // The move speed a garrisoned unit leaves its garrison with.
  Fixed speedOutsideGarrison;
  // Plays the battle's deploy effect (a new object of its asset slot) at the
  // unit's world position, after it spawned.
  void SnapMarkerObject();

  // ---- set-up values of a commander (the roster's battle set-up) ----
  int32_t commanderId = 0;
  int32_t commanderVariant = 0;
  // The building post a base commander belongs to; 0 for none.
  int32_t postId = 0;
  Fixed itemValue3;
  // Skill ids whose level counts one higher when this unit uses them.
  int32_t boostedSkillA = 0;
  int32_t boostedSkillB = 0;
  int32_t boostedSkillC = 0;
  bool IsBoostedSkill(int32_t skillId) const {
    return skillId != 0 && (skillId == boostedSkillA || skillId == boostedSkillB || skillId == boostedSkillC);
  }
  // Voice kind to the lines the unit may say.
  std::map<int32_t, std::vector<std::string>> voiceTable;
  void SetVoiceTable(std::map<int32_t, std::vector<std::string>> table) { voiceTable = std::move(table); }
  // Run after a commander's set-up, before its after-spawn step.
  virtual void PrepareAfterSetup() {}

  // ---- behaviour state ----
  std::shared_ptr<TargetSensor> primarySensor;
  std::shared_ptr<TargetSensor> secondarySensor;
  std::shared_ptr<PathAgent> pathAgent;
  bool lastTargetable = true;
  bool waitingAtObstacle = false;
  bool followingList = false;
  std::vector<int32_t> targetList;
  int32_t targetListIndex = 0;
  bool notifyFirstTarget = true;
  engine::Ref<CombatEntity> guardTarget;
  // Battle time since the unit's first step.
  Fixed aliveTime;
  int32_t startAttackMode = 0;
  int32_t moveOrderActive = 0;
  int32_t savedAgentMode = 0;
  // 1 an order to an entity, 2 to a point.
  int32_t moveOrderKind = 0;
  bool moveOrderForced = false;
  engine::Ref<CombatEntity> moveOrderTarget;
  FixedVector moveOrderPoint;
  // While clear the unit skips its buffs and combat timing and is kept
  // untargetable.
  bool active = true;
  // Type 17: battle time since its first attack; -1.0 not started.
  Fixed burrowTimer = Fixed::FromRaw(-Fixed::kOneRaw);
  Fixed burrowRampTime;
  bool burrowInitialized = false;
  Fixed savedDodgeRating;

  // ---- walking to items, orientation, linked entities, state sounds ----
  // As StartMoving, with state 17 (starting toward a map item) for state 1.
  void StartMovingToItem();
  // Unless dead: turns the unit toward the direction, sets its own sensor's
  // range from GetAttackRange and lets the sensor search.
  void ApplyOrientation(FixedVector direction);
  // The orientation query and setter: the rotation facing a ground
  // direction, and turning the unit's model to it.
  virtual engine::Quaternion OrientationFor(FixedVector direction) const;
  virtual void SetOrientation(const engine::Quaternion& rotation);
  // Entities abilities link to the unit, by battle id. Nothing happens
  // without a model or for type 304.
  void AddLinkedEntity(CombatEntity* entity);
  void RemoveLinkedEntity(CombatEntity* entity);
  const engine::OrderedMap<int32_t, engine::Ref<CombatEntity>>& GetLinkedEntities() const { return linkedEntities; }
  bool HasLinkedEntity(int32_t id) const { return linkedEntities.contains(id); }
  // One of the state's sounds through the scene's sound player: the first,
  // or a random one while the random service is on; none with sounds off.
  void PlayStateSound(int32_t state);
  // The same for an action code of the sound table (a commander's walk
  // order 0, attack order 1, target lost 7).
  void PlayActionSound(int32_t code) { PlayStateSound(code); }
  engine::OrderedMap<int32_t, engine::Ref<CombatEntity>> linkedEntities;

  // ---- graves ----
  // Attackers of these types (and commanders) leave a grave where they are
  // removed; the conversion attack takes over only these types.
  static bool LeavesGrave(TroopType type);
  // One more fallen unit at the exact position.
  static void AddGrave(FixedVector position);

  // ---- animation events: raising, converting, the opening cone ----
  // The dispatch of the unit's animation event codes (17 launch, 20 model,
  // 29 heal, 30 area damage, 31 raise or convert); false for every code but
  // 20. Ignored for types 303 and 304 and while inactive.
  bool OnAnimationEvent(const ScriptAction& action);
  // Type 305 raises type-307 units from the graves within the area radius;
  // every other type converts units of the grave types within it, each on a
  // BattleRandom roll of 5 or more out of 0 to 9.
  void RaiseOrConvert();
  // The opening cone of the commander with id 14: its attack damage on the
  // sensor target's side within 30 degrees and the attack range, each hit
  // rolled on BattleRandom.
  void ConeAttack();
  // Set by a conversion: the unit is being taken over.
  bool convertedMark = false;
  bool coneAttackDone = false;
  // The commander id whose launch events arm the opening cone instead of
  // firing.
  static constexpr int32_t kConeCommanderId = 14;

  // ---- drop-in units (types 16 and 306) ----
  // Fixed child, clip and sound names of the drop vehicle and its sequence.
  static constexpr const char* kDropVehicleChild = "drop_vehicle";
  static constexpr const char* kSelfDestructChild = "self_destruct";
  static constexpr const char* kLandingClip = "landing";
  static constexpr const char* kDropInSound = "drop_in";
  static constexpr const char* kEffectChild = "effect";
  // The burrower's home-base child it hides; the drop vehicle's home-base
  // loop clip and the pad shown under it.
  static constexpr const char* kBurrowHomeChild = "burrow_trail";
  static constexpr const char* kHoverClip = "hover";
  static constexpr const char* kHomePadChild = "home_pad";
  // A model whose name holds this wears the (1, 1) skin on its second renderer.
  static constexpr const char* kSharedSkinMark = "_shared_skin";
  // The largest random shift of a ground or air unit's new model, each way.
  static constexpr float kModelShift = 0.4f;
  // The vehicle's descent from (0, 35, 0) while the unit is inactive.
  void UpdateDropIn();
  // The sequence on the battle clock: 1.1 s the camera shakes and the
  // self-destruct child shows, 2.5 s the payload is released and the unit
  // enters state 15, 14.5 s the unit is destroyed.
  void SelfDestructSequence();
  // The payload keys of the type's troop row at the level (five default
  // keys without a payload row), released one every 0.7 s.
  void ReleasePayload(bool defending, bool uncounted, bool flagged, int32_t level, FixedVector at);
  // Spawns the first key's unit and keeps the rest for 0.7 s later.
  void PayloadRoutine();
  // "type:value:x:y:z:level:defending:notCounted:flagged".
  static std::string FormatPayloadKey(int32_t type, int32_t value, FixedVector at, int32_t level, bool defending,
                                      bool uncounted, bool flagged);
  // The quality switch: the effect child on or off.
  virtual void SetEffectChildActive(bool on);

  // ---- the model ----
  // Layer-5 units stop their children's particles at graphics level 1, and
  // their animations too at level 2; both at the engine's texture limit 4.
  // The client shows them at its level (ShowAtGraphicsLevel).
  void ApplyQualitySettings();
  void ShowAtGraphicsLevel(int32_t level) override;
  void StopParticles();
  void StopAnimations();
  // The model's scale, its sphere collider's radius 3.0 and, unless x is
  // exactly 5, the health bar one unit higher.
  void ResizeModel(float x, float y, float z);
  // With scaleModel: 2.5 for types 201 and 401, else modelScale; the
  // collider's radius 3.0 and the bar's height times modelScale's y.
  void ApplyModelScale();
  // After a model change (not while collecting an item).
  virtual void OnModelReady() {}
  // Tells the model's view to hide (not visible) or show again; the view
  // treats the defending side's units apart.
  void SetModelVisible(bool visible);
  // The model's end effect; false without a model.
  bool ShowDeathMarker();
  // Logs for each effect prefab the units use whether it loads.
  static void CheckEffectPrefabs();
  // The skin of the unit's type and level on the model's renderers (a
  // decoy's on its first renderer and the renderers under it), and the
  // (1, 1) skin on the second of a model marked for it.
  void ApplySkinTextures();
  // The drop vehicle's first renderer wears the skin of the type and level.
  void ApplyDropVehicleSkin();
  static constexpr int32_t kQualityLayer = 5;
  static constexpr float kColliderRadius = 3.0f;
  bool scaleModel = false;
  engine::Vector3 modelScale{2.0f, 2.0f, 2.0f};
  // Set when the unit starts toward a map item; a model change while it
  // collects clears it.
  bool itemPickedFlag = true;
  // The map item the unit walks to or collects; items collected, from 1.
  std::shared_ptr<BattleMapItem> currentItem;
  int32_t itemCount = 1;
  // The pooled pickup effect over the unit (effects on).
  void ShowPickupEffect();
  static constexpr const char* kPickupEffectPrefab = "Effects/item_pickup";
  bool itemJustCollected = false;
  // Engine seconds of the last collection's model change.
  float itemTime = 0.0f;
  Fixed spawnDuration = Fixed::FromRaw(Fixed::kOneRaw);
  Fixed spawnTimer;
  // Battle time since the drop-in's sequence started; negative: none.
  Fixed dropInClock = Fixed::FromRaw(-Fixed::kOneRaw);
  int32_t dropInStage = 0;
  std::vector<std::string> payloadKeys;
  Fixed nextPayloadTime;
  engine::Ref<engine::GameObject> effectChild;
  // The shift the last model change gave the model and the view offset.
  engine::Vector3 modelShift;

 private:
  void StartMovingIn(int32_t walkingState);
  void RefreshLinks(EntityModelView& view);
  void ApplyAttackSpeedBuff(int32_t key, bool add, Fixed dt);
  void DropSensorsAndAgent();
  void ScaleHealthByBuff(Fixed fraction);
  // The model's trails run while the unit attacks.

  // The world tick the unit's death counts with.
  int64_t deathTick_ = 0;
  engine::Ref<TrailGroup> trails_;
  // The unit's tree count (Transform::subtreeChanges) at the last search for
  // its trails: a unit without them searches again only after its tree
  // changed.
  uint64_t trailsSearchedAt_ = ~uint64_t{0};
  // The unit's FocusTargetPicker, looked up again only after its tree
  // changed (every shot asks for it).
  FocusTargetPicker* FocusPicker();
  engine::Ref<FocusTargetPicker> focusPicker_;
  uint64_t focusPickerSearchedAt_ = ~uint64_t{0};
};

}  // namespace game
