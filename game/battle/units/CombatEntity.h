#pragma once
// The battle entity that can be hurt: the base of every fighting object on
// the battle map (map structures, armed structures, units, commanders, walls
// and traps). It holds the entity's battle id and type id, health and an
// optional shield, a table of buffs by key, event handlers by key, and the
// clock and cursor of its state script.
//
// Each battle tick it runs its start once, advances its script clock, keeps
// its footprint markers and runs the due actions of its current state. Damage
// arrives as a DamageMessage through TakeDamage (directly, or by the engine's
// send-message call with kDamageMessage): buffs, armour multipliers, the
// shield and health are applied, a death is recorded in the command log, and
// while a replay runs a hit never kills (deaths then come from the log).
//
// Buff keys: 1 attack, 3 and 4 health, 5 shield, 6 a unit stat, 8 damage
// reduction, 10 disabled, 11 evasion, 12 and 18 hit value, 13 critical
// chance, 16 invulnerable, 17 vulnerability. An inactive buff is removed
// lazily by the next getter of its key.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/text/OrderedMap.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/BuffKey.h"
#include "game/battle/core/DamageMessage.h"
#include "game/core/Fixed.h"
#include "game/data/rows/TroopType.h"
#include "game/battle/core/ScriptActionCode.h"
#include "game/battle/core/StatEffect.h"

namespace game {

class BattleUnit;
class EntityModelView;
class HealthBarView;
class TransientMarker;
struct UnitShotValues;

class CombatEntity : public BattleEntity {
 public:
  using Handler = std::function<void(CombatEntity&)>;
  // Handlers are kept by handle, so that the one added can be removed again.
  using HandlerRef = std::shared_ptr<const Handler>;

  static constexpr int32_t kStateDead = 4;
  static constexpr int16_t kListEnded = 32767;
  // The send-message name of the damage intake.
  static constexpr const char* kDamageMessage = "TakeDamage";
  // The child whose local position the health bar takes.
  static constexpr const char* kHealthBarAnchorName = "healthbar";

  CombatEntity();
  ~CombatEntity() override;

  // ---- battle entity overrides ----
  void OnStart() override;
  void Step() override;
  void OnRemoved() override;
  CombatEntity* AsCombatEntity() override { return this; }
  // While the script's actions run, only remembers the newest request.
  void ChangeState(int32_t newState) override;
  void ExitState(int32_t newState) override;
  void EnterState() override;
  // Marks the entity destroyed at once, then destroys its object.
  void DestroySelf();

  // ---- identity and plain values ----
  int32_t GetId() const { return id_; }
  void SetId(int32_t id) { id_ = id; }
  int32_t GetTypeId() const { return typeId_; }
  void SetTypeId(int32_t typeId) { typeId_ = typeId; }
  // A unit's type id is its troop type; a building's is its own type.
  TroopType GetTroopType() const { return TroopTypeOf(typeId_); }
  void SetTroopType(TroopType type) { typeId_ = TroopIndex(type); }
  engine::GameObject* GetModel() const { return model_.Get(); }
  // The view component of the model; null without a model or view.
  EntityModelView* GetModelView() const;
  void SetModel(engine::GameObject* model) { model_ = model; }
  // A view of its own that the entity's prefab gives it beside the model:
  // it shows the entity (tints, hiding, animations, stages) while the
  // battle's rules, which look at the model, stay as they are without one.
  // The model's own view comes first.
  void SetPresentationView(EntityModelView* view);
  bool HasPresentationView() const { return presentationView_.Get() != nullptr; }
  const std::string& GetModelName() const { return modelName_; }
  void SetModelName(std::string name) { modelName_ = std::move(name); }
  bool IsTargetable() const { return targetable_; }
  void SetTargetable(bool targetable) { targetable_ = targetable; }
  Fixed GetSpeed() const { return speed_; }
  void SetSpeed(Fixed speed) { speed_ = speed; }
  Fixed GetEvasion() const { return evasion_; }
  void SetEvasion(Fixed evasion) { evasion_ = evasion; }
  void SetDisabled(bool disabled) {
    disabled_ = disabled;
    WakeStep();
  }
  bool GetHoldFlag() const { return holdFlag_; }
  void SetHoldFlag(bool hold) { holdFlag_ = hold; }
  // A building whose construction has not begun: in a battle it stands but
  // takes no part.
  bool IsUnfinished() const { return unfinished_; }
  void SetUnfinished(bool unfinished) { unfinished_ = unfinished; }
  // A replay's entity whose health runs out is kept out of the destroyed
  // state (the log's records decide its end).
  bool GetKeepAlive() const { return keepAlive_; }
  void SetKeepAlive(bool keepAlive) { keepAlive_ = keepAlive; }
  // How full a storage is shown, 0 to 1.
  float GetFillLevel() const { return fillLevel_; }
  void SetFillLevel(float level) { fillLevel_ = level; }
  // The loot effects of resources 1 to 3: prefabs of the effect bundle
  // (empty for none), each spawned once, as a child at the entity's origin,
  // when its resource is first looted.
  std::array<std::string, 3> lootEffectPrefabs;
  void ShowLootEffect1() { ShowLootEffect(0); }
  void ShowLootEffect2() { ShowLootEffect(1); }
  void ShowLootEffect3() { ShowLootEffect(2); }
  void ShowLootEffect(size_t resource);
  engine::GameObject* GetLootEffect(size_t resource) const { return lootEffects_.at(resource).Get(); }
  bool GetDamageableWhileLinked() const { return damageableWhileLinked_; }
  void SetDamageableWhileLinked(bool damageable) { damageableWhileLinked_ = damageable; }
  void SetModelRotation(float x, float y, float z, float w);
  // 0, 1 or 2: chooses the damage multipliers.
  int32_t GetArmourClass() const { return armourClass_; }
  void SetArmourClass(int32_t armourClass);
  // Combat entities in existence whose armour class is 0, the only class a
  // healer heals: with none, a healer's walk over its lists finds nothing.
  // Counted per thread, as the engine objects of a thread are its own.
  static int64_t ArmourClassZeroCount() { return armourClassZero_; }
  int32_t GetLevel() const { return level_; }
  void SetLevel(int32_t level) { level_ = level; }
  // A further value of the entity that commander items raise (key 4).
  virtual Fixed GetAuxValue() { return auxValue_; }
  void SetAuxValue(Fixed value) { auxValue_ = value; }
  // 0, 1 or 2, from the troop row's class value 1, 2 or 3 at unit set-up;
  // the rallies choose their unit groups by it.
  int32_t troopClass = 0;
  uint8_t GetFootprintWidth() const { return footprintWidth_; }
  uint8_t GetFootprintDepth() const { return footprintDepth_; }
  void SetFootprint(uint8_t width, uint8_t depth) {
    footprintWidth_ = width;
    footprintDepth_ = depth;
  }
  // False until the start ran: hits before it are ignored.
  bool IsReady() const { return ready_; }
  HealthBarView* GetHealthBar() const { return healthBar_.Get(); }
  // ---- the target indicator of the battle items ----
  // Without an indicator, one of the kind (0 repair, 1 rebuild, others
  // heal) above the entity, at its width (at most 5); an entity that has one
  // keeps it.
  void SetIndicator(int32_t kind);
  void DestroyIndicator();
  engine::GameObject* GetIndicator() const { return indicator_.Get(); }
  // ---- effects and markers ----
  // The pooled hit effect at the entity (at its view offset and parented
  // when attached); nothing for an empty name or a priority of 0 or less.
  void ShowHitEffect(const std::string& name, int32_t priority, bool attach);
  engine::GameObject* GetHitEffect() const { return hitEffect_.Get(); }
  // The miss (A) and critical (B) markers, 3 above the entity.
  void ShowSpawnMarkerA();
  void ShowSpawnMarkerB();
  // The pooled overhead effect (a heal, a repair) at the health bar.
  void SpawnOverheadEffect();
  static constexpr const char* kOverheadEffectPrefab = "Effects/overhead_heal";
  engine::Vector3 GetViewOffset() const { return viewOffset_; }
  void SetViewOffset(engine::Vector3 offset) { viewOffset_ = offset; }
  // Effect objects attached to the entity, by prefab name.
  engine::OrderedMap<std::string, std::vector<engine::Ref<engine::GameObject>>>& GetEffects() { return effects_; }
  // The two footprint marker objects (either may be absent).
  void SetFootprintMarkers(engine::GameObject* a, engine::GameObject* b) {
    footprintMarkers_[0] = a;
    footprintMarkers_[1] = b;
    WakeStep();
  }

  // ---- look target ----
  void SetLookTargetEntity(CombatEntity* entity) {
    lookTargetEntity_ = entity;
    lookAtEntity_ = true;
  }
  void SetLookTargetPoint(engine::Vector3 point) {
    lookTargetPoint_ = point;
    lookAtEntity_ = false;
    lookAtPoint_ = true;
  }
  CombatEntity* GetLookTargetEntity() const { return lookTargetEntity_.Get(); }
  engine::Vector3 GetLookTargetPoint() const { return lookTargetPoint_; }
  bool IsLookingAtEntity() const { return lookAtEntity_; }
  bool IsLookingAtPoint() const { return lookAtPoint_; }

  // ---- health and shield (shields exist only while BattleSettings::ShieldsEnabled) ----
  Fixed GetMaxHealth() const { return maxHealth_; }
  void SetMaxHealth(Fixed v) { maxHealth_ = v; }
  void SetHealth(Fixed v) { health_ = v; }
  // Drops an expired health buff (kBuffHealth) first.
  Fixed GetHealth();
  // The value GetHealth would return, without dropping anything: for
  // readers (the state hash) that must not change the battle.
  Fixed PeekHealth() const;
  Fixed GetMaxShield() const;
  void SetMaxShield(Fixed v);
  void SetShield(Fixed v);
  // Drops an expired shield buff (kBuffShield) first.
  Fixed GetShield();
  void RefreshHealthBar();
  void RefreshHealthBarOnly() { RefreshHealthBar(); }
  // Raises event 0, then updates the bar.
  void RefreshHealthBarAfterDamage();

  // ---- buffs ----
  // The health keys add the buff's amount to maximum and current health (a
  // replaced buff's amount is taken off first), the shield key likewise to
  // the shield. Keys are BuffKey values.
  virtual void SetBuff(int32_t key, std::shared_ptr<StatEffect> buff);
  StatEffect* GetBuff(int32_t key) const;
  // No effect on health or shield.
  virtual void RemoveBuff(int32_t key);
  Fixed ApplyAttackBuff(Fixed value);     // kBuffAttackDamage
  Fixed ApplyBuff6(Fixed value);          // kBuffAttackRange
  bool IsDisabled();                      // kBuffStun, else the disabled flag
  bool IsDisabledForward() { return IsDisabled(); }
  Fixed GetBuffedEvasion();               // kBuffEvasion
  Fixed ApplyBuff13(Fixed value);         // kBuffSecondRating
  Fixed ApplyBuff12Or18(Fixed value);     // kBuffHitRating, then kBuffHitRatingAbility

  // ---- damage ----
  virtual void TakeDamage(const DamageMessage& message);
  // The armour multiplier without the damage-kind table.
  static float ArmourMultiplier(int32_t damageKind, int32_t armourClass, bool shielded);

  // ---- events (0 hit, 1 death, 2 trap trigger, 3 engage, 4 commander
  // removal, 5 and 6 unit events, 7 projectile landed) ----
  HandlerRef AddEventHandler(int32_t key, Handler handler);
  void AddEventHandler(int32_t key, HandlerRef handler);
  void RemoveEventHandler(int32_t key, const HandlerRef& handler);
  void ClearEventHandlers(int32_t key);
  void ClearAllEventHandlers() { eventHandlers_.clear(); }
  size_t CountEventHandlers(int32_t key) const {
    const auto it = eventHandlers_.find(key);
    return it == eventHandlers_.end() ? 0 : it->second.size();
  }
  void CopyEventHandlers(int32_t key, const CombatEntity& other);
  // Each handler of the key with this entity, in registration order.
  void RaiseEvent(int32_t key);

  // ---- script runner ----
  // The anchor words of the show-effect action: the entity itself, and the
  // entity with its rotation left out.
  static constexpr const char* kAnchorSelf = "self";
  static constexpr const char* kAnchorUpright = "upright";

  // Once per tick: runs the due actions of the current list, applies a state
  // change asked for meanwhile, then the after-script hook.
  void RunScript();
  // True ends the actions of this tick. Each action waits until its Time has
  // gathered on the script clock and then consumes it.
  bool RunAction(const ScriptActionList& list, const ScriptAction& action);
  // The override list while it is on, else the current state's list.
  const ScriptActionList* GetActionList() const;
  bool HasActionList(int32_t state) const;
  bool IsScriptFinished() const;
  Fixed GetStateDuration(int32_t state) const;
  Fixed GetStateDuration() const { return GetStateDuration(GetState()); }
  void ResetScript();
  // CombatEntity::Step has nothing left to do: the list ended (or there is
  // none, and its clock counts only while one runs), no state is queued and
  // no footprint marker waits to be shown. Until a state is entered, the
  // script reset or overridden, or a marker comes.
  bool ScriptAtRest() const;
  void SetScriptOverride(bool active, std::shared_ptr<const ScriptActionList> list);
  Fixed GetScriptTime() const { return scriptClock_; }
  void RewindScriptBySpeed() { scriptClock_ = scriptClock_ - speed_; }
  int16_t GetActionIndex() const { return actionIndex_; }
  int32_t GetPendingState() const { return pendingState_; }
  // For a unit a window plays outside the battle (the scene after a won
  // board battle): its animation time moves on by the delta, and it takes
  // the state change queued for it, then runs its state script's due
  // actions, which is what it shows. The battle never calls these.
  void AdvanceAnimationTime(Fixed delta) { scriptClock_ = scriptClock_ + delta; }
  void ApplyQueuedState();
  // One of the '#'-separated names, chosen by the battle id.
  std::string PickVariant(const std::string& text) const;
  // Throttles one effect name to one spawn per `interval` frames.
  static bool CanSpawnEffect(const std::string& name, int32_t interval);
  static void ResetEffectFramesForTesting();

  // ---- hooks for the subclasses ----
  virtual void AfterScript() {}
  // Action codes the runner does not handle; true ends the tick's actions.
  virtual bool OnScriptAction(const ScriptAction& /*action*/) { return false; }
  virtual void OnCustomAction(const ScriptAction& /*action*/) {}  // code 3: model swap
  virtual void OnFinishAction(const ScriptAction& /*action*/) {}  // code 19
  virtual void OnStopAction(const ScriptAction& /*action*/) {}    // code 26
  virtual void OnListEnd(int32_t /*state*/) {}
  virtual void OnListStopped(int32_t /*state*/) {}
  virtual void OnListFinished(int32_t /*state*/) {}
  virtual void OnShow() {}
  // Stops what the client's graphics level (0-2) leaves out of the look
  // (particles, animations); the client calls it as it plays the entity's
  // GraphicsLevelApplied.
  virtual void ShowAtGraphicsLevel(int32_t /*level*/) {}
  virtual void OnHide() {}
  void SelectVisibilityHook(bool show) {
    if (show) {
      OnShow();
    } else {
      OnHide();
    }
  }
  virtual void AfterSpawnSetup() {}
  // The move speed a path agent is created with.
  virtual Fixed GetPathAgentSpeed() { return Fixed::Zero; }
  // The evasion projectile hit rolls subtract.
  virtual Fixed GetEvasionValue() { return Fixed::Zero; }
  Fixed CallValueHook() { return GetEvasionValue(); }
  // The current target of a unit's sensors; none for other entities.
  virtual CombatEntity* GetSensorTarget() const { return nullptr; }

  // ---- what projectiles read from units (units override these) ----
  // The values a unit's shot takes at launch; false for entities that fire
  // no unit shots.
  virtual bool GetUnitShotValues(UnitShotValues& /*values*/) { return false; }
  // The pick of the unit's focus component; none when it picks nothing.
  virtual CombatEntity* PickFocusTarget() { return nullptr; }
  // An area hit of a focus unit moves its focus entity.
  virtual void SetFocusEntity(CombatEntity* /*entity*/) {}
  // A struck unit's reaction to the unit that hit it.
  virtual void ReactToAttacker(BattleUnit& /*attacker*/) {}
  // The code of this entity's death record: 41 for structures and walls, 42
  // for every other entity.
  int32_t DeathRecordCode() const;

  // ---- views and markers ----
  static constexpr const char* kStatusMarkerPrefab = "Effects/status_marker";
  // The child the overhead effect replaces.
  static constexpr const char* kOverheadChildName = "overhead";
  static constexpr std::array<const char*, 6> kEffectMarkerPrefabs = {
      kOverheadEffectPrefab,     "Effects/work_done",       "Effects/work_done_glow",
      "Effects/collect_resource1", "Effects/collect_resource2", "Effects/collect_resource3"};
  static constexpr std::array<const char*, 3> kStateMarkerPrefabs = {"Effects/state_marker1", "Effects/state_marker2",
                                                                     "Effects/state_marker3"};
  static constexpr const char* kSmallFootprintPrefab = "Effects/footprint_small";
  static constexpr const char* kLargeFootprintPrefab = "Effects/footprint_large";
  // Anchors of an attached effect: 0 none, 1 above the health bar, 3 at the
  // view offset; others at the prefab's own offset.
  static constexpr int32_t kAnchorNone = 0;
  static constexpr int32_t kAnchorOverhead = 1;
  static constexpr int32_t kAnchorViewOffset = 3;

  // A pooled effect parented to the entity at the anchor (the prefab's own
  // position is the offset); with a duration it goes after that many
  // seconds. Recorded under its name.
  void AttachEffect(const std::string& name, Fixed duration, int32_t anchor);
  // The pooled marker of that name at the entity (not parented), once:
  // nothing for an empty name or while one shows. Hiding destroys it.
  void ShowStatusMarker(const std::string& name);
  void HideStatusMarker();
  engine::GameObject* GetStatusMarker() const { return statusMarker_.Get(); }
  void RecordEffect(const std::string& name, engine::GameObject* object);
  // The objects recorded under the name; null for none.
  std::vector<engine::Ref<engine::GameObject>>* GetEffects(const std::string& name) { return effects_.find(name); }
  // Forgets the name's objects; they stay in the scene.
  void ForgetEffects(const std::string& name) { effects_.erase(name); }
  // The transient marker above the entity (half its width, at most 2.5),
  // shown anew when it exists.
  void ShowPing();
  TransientMarker* GetTransientMarker() const { return transientMarker_.Get(); }
  // The model view's hit tint on, or its tint restored.
  void SetHitTint(bool on);
  // The overhead effect in place of the entity's overhead child.
  void ReplaceOverheadEffect();
  void ShowEffectMarker1() { ShowEffectMarker(0); }
  void ShowEffectMarker2() { ShowEffectMarker(1); }
  void ShowEffectMarker3() { ShowEffectMarker(2); }
  void ShowEffectMarker4() { ShowEffectMarker(3); }
  void ShowEffectMarker5() { ShowEffectMarker(4); }
  void ShowEffectMarker6() { ShowEffectMarker(5); }
  void SetModelPartsActive(bool active);
  // Each state marker is made once and kept.
  void ShowStateMarker1() { ShowStateMarker(0); }
  void ShowStateMarker2() { ShowStateMarker(1); }
  void ShowStateMarker3() { ShowStateMarker(2); }
  engine::GameObject* GetStateMarker(size_t index) const { return stateMarkers_.at(index).Get(); }
  // The footprint markers (an ability's, a burn's): small under a width
  // below 4, else large; each form made once and kept (the step shows them
  // and removes them once the entity's health is gone).
  void ShowFootprintMarker() { ShowFootprintMarker(0); }
  void ShowSecondFootprintMarker() { ShowFootprintMarker(1); }
  // The form's marker goes and is forgotten.
  void HideFootprintMarker() { HideFootprintMarker(0); }
  void HideSecondFootprintMarker() { HideFootprintMarker(1); }
  engine::GameObject* GetFootprintMarker(size_t form) const { return footprintMarkers_[form].Get(); }
  // Which of its model's stage objects the entity shows (0 to 1): kept, and
  // handed to the model's stage display when it has one.
  void SetStageFraction(Fixed fraction);
  Fixed GetStageFraction() const { return stageFraction_; }
  // A combat entity has no effect anchor of its own.
  engine::GameObject* GetEffectAnchor() const { return nullptr; }

  // The target highlight the touch steering shows; view state only.
  void SetHighlighted(bool on) { highlighted_ = on; }
  bool IsHighlighted() const { return highlighted_; }

  // An entity that only shows what recorded commands decide (the bombing
  // run's aircraft) is no part of the battle's state: a replay applies the
  // commands without it, so the state hash leaves it out.
  bool IsInStateHash() const { return inStateHash_; }
  void LeaveOutOfStateHash() { inStateHash_ = false; }

  // ---- structure health bonuses and fill ----
  // value x (100 + percent) / 100 through float, with the product kept in
  // 64 bits: going through MultiplyByFloat would stop it at the 32-bit raw
  // limit and cap every health above about 1,048,576 there.
  static Fixed RaiseByPercent(Fixed value, int32_t percent);
  // The inventory count that raises the health of structures and walls.
  static constexpr int32_t kHealthBonusCountId = 14;
  // Maximum and current health raised by that count of the shown base's
  // owner (the opponent's while another base is shown); nothing at 0.
  void ApplyInventoryHealthBonus();
  // Maximum and current health raised by the battle's structure health
  // bonus, floored to whole health points; nothing at 0.
  void ApplyStructureHealthBonus();
  // How full a storage is: kept, and shown as the fill level.
  Fixed GetFillRatio() const { return fillRatio_; }
  void SetFillRatio(Fixed ratio);

 protected:
  // Records this entity's death while the command log records.
  void RecordDeath();
  // A destroyed wall lets the units attacking or walking to it move on.
  void ReleaseUnitsOnWall();
  // Stores the buff under the key, replacing one, with no other effect.
  void StoreBuff(int32_t key, std::shared_ptr<StatEffect> buff) { buffs_[key] = std::move(buff); }
  // Whether any buff is stored, active or not.
  bool HasBuffs() const { return !buffs_.empty(); }
  // The buff of a key; an inactive one is removed (without the subclass's
  // removal steps) and gives nullptr.
  StatEffect* ActiveBuff(int32_t key);
  // Ability buffs carry a percentage where other buffs carry an amount.
  static bool IsPercentBuff(const StatEffect* buff);
  // (1.0 + amount / 100) x value, the percentage form of ability buffs.
  static Fixed ByPercent(Fixed amount, Fixed value);

  // The actions of the runner.
  void PlayAnimation(const ScriptAction& action, bool crossFade);
  void StopAnimation(const ScriptAction& action);
  void ShowEffect(const ScriptAction& action);
  void HideEffect(const ScriptAction& action);
  void PlayScriptSound(const ScriptAction& action);
  void RotateChild(const ScriptAction& action);
  void MoveChild(const ScriptAction& action);
  void StopChildTweens(const ScriptAction& action);
  void ShakeChild(const ScriptAction& action);
  void LookAtTarget(const ScriptAction& action);
  void ShakeCamera(const ScriptAction& action);
  void SendScriptMessage(const ScriptAction& action);
  void RandomWait(const ScriptAction& action);
  void ScriptChangeState(const ScriptAction& action);

  Fixed scriptClock_;
  int16_t actionIndex_ = 0;
  bool runningScript_ = false;
  int32_t pendingState_ = kNoState;
  bool overrideActive_ = false;
  std::shared_ptr<const ScriptActionList> overrideList_;
  bool tweenStarted_ = false;

 private:
  void RemoveHealthAmount();
  void RemoveShieldAmount();
  void PlaceSpawnMarker(engine::GameObject* marker);

  engine::Ref<engine::GameObject> model_;
  engine::Ref<EntityModelView> presentationView_;
  std::string modelName_;
  int32_t id_ = 0;
  int32_t typeId_ = 0;
  int32_t armourClass_ = 1;
  static inline thread_local int64_t armourClassZero_ = 0;
  Fixed maxHealth_ = Fixed::FromRaw(100 * Fixed::kOneRaw);
  Fixed health_ = Fixed::FromRaw(10000 * Fixed::kOneRaw);
  bool holdFlag_ = false;
  bool inStateHash_ = true;
  bool unfinished_ = false;
  bool keepAlive_ = false;
  float fillLevel_ = 0.0f;
  std::array<bool, 3> lootEffectShown_{};
  std::array<engine::Ref<engine::GameObject>, 3> lootEffects_;
  Fixed maxShield_;
  Fixed shield_;
  Fixed evasion_;
  int32_t level_ = 1;
  Fixed auxValue_;
  uint8_t footprintWidth_ = 2;
  uint8_t footprintDepth_ = 2;
  bool damageableWhileLinked_ = false;
  engine::Ref<HealthBarView> healthBar_;
  engine::Ref<engine::GameObject> indicator_;
  engine::Ref<engine::GameObject> hitEffect_;
  int32_t hitEffectPriority_ = 0;
  bool targetable_ = true;
  bool disabled_ = false;
  Fixed speed_;
  std::map<int32_t, std::vector<HandlerRef>> eventHandlers_;
  bool ready_ = false;
  engine::Vector3 viewOffset_{-0.1f, 1.0f, -0.1f};
  std::map<int32_t, std::shared_ptr<StatEffect>> buffs_;
  Fixed healthBuffAmount_;
  Fixed shieldBuffAmount_;
  engine::OrderedMap<std::string, std::vector<engine::Ref<engine::GameObject>>> effects_;
  engine::Ref<CombatEntity> lookTargetEntity_;
  engine::Vector3 lookTargetPoint_;
  bool lookAtEntity_ = false;
  bool lookAtPoint_ = false;
  engine::Ref<engine::GameObject> footprintMarkers_[2];
  bool highlighted_ = false;

  // ---- views and markers ----
  void ShowEffectMarker(size_t index);
  void ShowStateMarker(size_t index);
  void ShowFootprintMarker(size_t form);
  void HideFootprintMarker(size_t form);
  // A pooled object parented to the entity at its origin.
  engine::GameObject* AttachPooled(std::string_view name);
  engine::Ref<engine::GameObject> statusMarker_;
  engine::Ref<TransientMarker> transientMarker_;
  std::array<engine::Ref<engine::GameObject>, 3> stateMarkers_;
  Fixed fillRatio_;
  Fixed stageFraction_;
};

}  // namespace game
