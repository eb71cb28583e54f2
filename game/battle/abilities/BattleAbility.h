#pragma once
// Base of every special ability a player casts in a battle. Each ability
// type is a component on its own prefab; AbilityRegistry instantiates it,
// calls Init and then SetTargetPoint or SetTargetEntity, and keeps it
// active until it ends itself. The base owns what all types share: type id,
// level, caster and target, and what the client shows while it runs (its
// AbilityView): the switch to the ability's own camera, the suspension of
// the battle's windows and the ability's optional panel, which the client
// takes on as it plays the view event Begin queues and gives back as it
// plays the one OnDestroy queues.
//
// During a battle (BattleEntity::simulationRunning) the registry runs Begin
// at activation and Step once per simulation step; outside a battle the
// engine's Start and Update messages run them.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Coroutine.h"
#include "game/battle/abilities/AbilityView.h"
#include "game/battle/core/FixedVector.h"
#include "game/core/Fixed.h"

namespace engine {
class AudioSource;
class Camera;
class Renderer;
class Shader;
}  // namespace engine

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class BattleEntity;
class CombatEntity;
struct CombatDataLevel;

// A renderer of a weapon's own models and the shader its material had
// before the thermal look.
struct MaterialSwapRecord {
  engine::Ref<engine::Renderer> renderer;
  std::shared_ptr<engine::Shader> shader;
};

// What a weapon with its own view changed on its own objects, kept to give
// it back when the view ends (the client keeps the scene's look it lowered).
struct WeaponViewState {
  bool on = false;
  bool thermalOn = false;
  engine::Ref<engine::GameObject> hiddenObject;
  // Cached once found.
  std::shared_ptr<engine::Shader> thermalShader;
  std::vector<MaterialSwapRecord> materialRecords;
};

class BattleAbility : public engine::MonoBehaviour {
 public:
  // A shader by name, null without one: the client's look-up.
  using ShaderFinder = std::function<std::shared_ptr<engine::Shader>(const std::string&)>;
  // Prefix of every panel prefab's resource path.
  static constexpr const char* kPanelFolder = "Abilities/Panels/";

  // ---- prefab settings ----
  // What the client shows of it, its view settings among it; its view
  // events share it, so it outlives the ability while one is queued.
  const std::shared_ptr<AbilityView> view = std::make_shared<AbilityView>();
  bool capturesTouch = true;

  // ---- state ----
  FixedVector targetPoint;
  int32_t typeId = 0;
  int32_t level = 1;
  engine::Vector3 targetWorldPosition;
  engine::Ref<BattleEntity> targetEntity;
  engine::Ref<CombatEntity> caster;

  // ---- virtual operations ----
  // The common start; types override it and call the base (as a rule first).
  virtual void Begin();
  // One simulation step; the base does nothing.
  virtual void Step() {}
  // The common end, which queues the view's end (AbilityViewEnded); types
  // that own further objects destroy them, then call the base.
  void OnDestroy() override;
  virtual void HandleTouch() {}
  // Effect and visual of the current path point, for abilities that sweep
  // along a path.
  virtual void ApplyPathStep() {}
  virtual void PlayPathStepEffect() {}
  virtual void SetTargetPoint(FixedVector point);
  virtual void SetTargetEntity(BattleEntity* entity);
  // A strike shell of this ability landed at the world point.
  virtual void OnStrikeLanding(const engine::Vector3& /*point*/) {}

  // ---- plain operations ----
  void Init(int32_t type, int32_t abilityLevel, CombatEntity* castBy);
  // Resumes each suspended window at most once per ability.
  void ResumeWindows();
  int32_t GetTypeId() const { return typeId; }
  bool IsHubWindowResumed() const { return view->hubWindowResumed; }
  void InvokeStep() { Step(); }
  void InvokeOnDestroy() { OnDestroy(); }

  // True in the wave-defence mode, where its battle state decides levels and speed.
  static bool IsUnitScreenMode();
  // Types whose end in the wave-defence mode gives back the game speed the
  // battle state saved when it started them.
  bool RestoresGameSpeed() const;
  // The battle camera jumps and moves to the map's centre at once.
  static void CentreCameraOnMap();

  // ---- what the hand-held weapons with their own view share ----
  // Between the battle ground (x, 0, y) and world space, through the map
  // root (world space without one).
  static engine::Vector3 GroundToWorld(const engine::Vector3& ground);
  static FixedVector WorldToGround(const engine::Vector3& world);
  // A clip once on a source, while sound is on; nothing for an empty name.
  static void PlayClipOnce(engine::AudioSource* source, const std::string& clip);
  // In the wave-defence mode such a weapon starts at the last live ground
  // target, else at the last live air target of the world; the point
  // otherwise.
  static FixedVector UnitScreenStartPoint(FixedVector point);
  // The ground point under the camera's view centre, by a ray cast on the
  // scene's ground layer; false without a camera or a hit.
  static bool GroundUnderViewCentre(engine::Camera* camera, engine::Vector3& point);
  // Adds a step to a steering offset when the offset stays strictly inside
  // (-limit, limit); false (the offset kept) otherwise.
  static bool StepWithin(float& offset, float step, float limit);
  // The damage to every entity not dead within the radius of (x, y): on
  // the two side target lists, or on the category and side seeker lists,
  // each walked from its last registration.
  static void StrikeAround(Fixed x, Fixed y, Fixed radius, Fixed damage, bool sideTargets);

  // ---- a weapon's own view: the scene's look while it runs ----
  // The scene's effect mode while the view runs, with its intensity, and
  // the intensity a saved mode gets back when it is one with an effect.
  static constexpr int32_t kViewEffectValue = 30;
  static constexpr int32_t kRestoredEffectValue = 100;
  // Broadcast to the map root and its children as the view starts and ends.
  static constexpr const char* kViewOnMessage = "OnWeaponViewOn";
  static constexpr const char* kViewOffMessage = "OnWeaponViewOff";
  // The ability's child switched off while the view runs, its two children
  // whose models take the thermal look, and that look's shader.
  static constexpr const char* kViewHiddenChild = "ViewHidden";
  static constexpr std::array<const char*, 2> kThermalParts = {"ThermalPartA", "ThermalPartB"};
  static constexpr const char* kThermalShaderName = "Battle/Thermal";
  // A renderer whose shader name ends in this word (glows drawn over the
  // models) is switched off under the thermal look.
  static constexpr std::string_view kThermalOffWord = "Additive";
  static bool IsOffUnderThermalLook(std::string_view shaderName);

  // On: the scene's effect mode and quality level lowered (the client
  // keeps them), the map told, the hidden child off, the thermal look on.
  // Off gives back what on changed; off without on changes nothing.
  void SwitchWeaponView(WeaponViewState& weaponView, bool on);
  // The scene's texture swapped and the thermal look shown, or both given
  // back; on again, or off without on, changes nothing.
  void SwitchThermalView(WeaponViewState& weaponView, bool on);
  // The thermal look as the client plays it, with its shaders: on, every
  // renderer under the two thermal parts drawn with the thermal shader (the
  // glows off), a part left as it is while the shader cannot be found; off,
  // each recorded renderer that is still there given back.
  static void DrawThermalLook(WeaponViewState& weaponView, engine::Transform& root, bool on,
                              const ShaderFinder& find);
  // Plays the ability's ThermalLookSwitched (a weapon view's abilities).
  virtual void ShowThermalLook(bool /*on*/, const ShaderFinder& /*find*/) {}

  // The caster's commander variant; -1 without a caster.
  int32_t CasterVariant() const;
  // The tutorial runs and is at that step.
  static bool InTutorialStep(int32_t step);

  // An ability that must go on while the battle world is stopped (the
  // tutorial's strike, which is what starts its stopped battle again).
  virtual bool StepsWhileWorldStopped() const { return false; }

  // ---- what a commander asks of the active abilities ----
  // Each active rush makes commander 11 move 2.5 times faster.
  virtual bool IsRush() const { return false; }
  // A trap laid for its caster, a commander: ended early (the trap
  // disarmed, the ability out of the registry) when that commander falls.
  virtual bool PlacesCommanderTrap() const { return false; }
  virtual void EndEarly() {}

  // ---- engine messages ----
  void Start() override;
  void Update() override;

 protected:
  // Abilities that run by themselves around their caster: they never take
  // the view, suspend a window or take the battle's touches.
  void RunsByItself();
  // The level row of the type id and level; null without one.
  const CombatDataLevel* LevelRow() const;
  // The caster is null or its object is gone.
  bool CasterLost() const;
  // A live caster with no health left.
  bool CasterDown() const;
  // The pooled effect of that name placed at a world point, or null.
  static engine::GameObject* PlaceEffect(const std::string& name, const engine::Vector3& point,
                                         engine::GameObject* parent);
  // A sound once through the scene's sound player, by its clip name; nothing
  // without a player (a headless battle) or while sound is off.
  static void PlaySound(const std::string& name);
  // The map root's transform applied to the ground point (x, 0, y).
  static engine::Vector3 GroundPosition(FixedVector point);
  // An area effect made for radius 5 stretched on the ground to `radius`,
  // its own x and z scale kept as factors and its height 1.
  static void ScaleAreaEffect(engine::GameObject* effect, float radius);
  // The aim points start again: the battle's copy of them at once, the
  // touch input's as the client plays the queued AimCleared.
  static void ClearAimPoints();
  // A sound once after `seconds` of frame time: only the view waits on it.
  engine::IEnumerator PlaySoundAfter(std::string name, float seconds);
  // The commander id of a live caster; 0 for none or a plain unit.
  int32_t CasterCommanderId() const;
  // A live caster of that commander id whose variant is not the commander's
  // default one (the casters that wear other effects).
  bool CasterInOtherVariant(int32_t commanderId) const;
};

}  // namespace game
