#pragma once
// Starts battle abilities by type id and keeps the active ones. Activation
// records the cast in the command log (command 8, so a replay casts it
// again), instantiates the type's prefab and initialises its BattleAbility;
// the main scene's tick steps every active ability once per simulation
// step. The registry also ends abilities, resets them after a battle,
// routes the battle's touch input to abilities that capture it, keeps the
// effect objects abilities spawn and hands out ids for entities they create.
//
// One instance per battle (Battle); as a client model it is put back to its
// start (DestroyAll) when all models are reset at a new sign-in.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/core/ModelBase.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/core/Fixed.h"
#include "game/battle/core/FixedVector.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

class BattleAbility;
class BattleEntity;
class CombatEntity;

class AbilityRegistry {
 public:
  // Prefix of every ability prefab's resource path.
  static constexpr const char* kPrefabFolder = "Abilities/";
  // Prefix of the prefabs of the structures abilities place.
  static constexpr const char* kStructureFolder = "Abilities/Structures/";
  static constexpr std::array<int32_t, 4> kInitialEntityIds = {10100, 10200, 10300, 10400};
  // Game time (battle seconds) that must pass between two casts of the
  // throttled types.
  static constexpr Fixed kThrottleSeconds = Fixed::FromRaw(1638);  // Fixed::FromFloat(0.8f)
  static constexpr const char* kShakeTweenName = "shake";

  static AbilityRegistry& Instance();

  // ---- fields ----
  std::vector<engine::Ref<BattleAbility>> active;
  std::vector<engine::Ref<engine::GameObject>> effects;
  std::array<int32_t, 4> entityIdCounters = kInitialEntityIds;
  bool summonGuard = false;
  // Battle ids of the units spawned for abilities: read, then incremented.
  static constexpr int32_t kFirstSpawnId = 20000;
  int32_t spawnCounter = kFirstSpawnId;
  // Owned by the one ability type that clears and reads it.
  int32_t modeValue = 0;
  // Battle time of the last accepted throttled cast.
  Fixed lastThrottledUse;
  // ---- rally orders ----
  // The order numbers the rallies (and decoys) tag their move orders with,
  // and the order number of the rally that commands each unit group (0:
  // none).
  int32_t orderCounter = 0;
  int32_t class1Owner = 0;
  int32_t class23Owner = 0;

  const std::vector<engine::Ref<BattleAbility>>& GetActive() const { return active; }

  // ---- activation ----
  void Activate(int32_t typeId, int32_t level, FixedVector point, CombatEntity* caster);
  // x from the point's x, y from its z.
  void ActivateAt(int32_t typeId, int32_t level, const engine::Vector3& worldPoint, CombatEntity* caster);
  // Never throttled; a null entity is refused.
  void ActivateOnEntity(int32_t typeId, int32_t level, BattleEntity* entity, CombatEntity* caster);
  // The replay of one command-8 record [tick, 8, type, level, x, y, caster
  // id]. A record of another code or shape, or with values outside their
  // ranges, is refused with an error line and casts nothing.
  bool ReplayRecord(const CommandRecord& record);

  // A unit attacked from its attach point: every active chain lightning
  // hears of it.
  void ForwardToType159(const std::string& attachName);

  // Tells each active ability of the camera strike type where one of its
  // shells landed (world position).
  void NotifyStrikeLanding(float x, float y, float z);
  static constexpr int32_t kCameraStrikeType = 154;

  // ---- stepping and ending ----
  void Update();
  // The step of the abilities that go on while the world is stopped, in
  // place of Update for a stopped world.
  void UpdateWhileWorldStopped();
  void EndAbility(BattleAbility* ability);
  void RemoveAbility(BattleAbility* ability);
  void Reset();
  // At the start of every game mode; the ability units' ids start again
  // too, so a replay in the same process gives them the recorded ids.
  void ResetIdCounters() {
    entityIdCounters = kInitialEntityIds;
    spawnCounter = kFirstSpawnId;
  }
  void DestroyAll();

  // ---- touch ----
  bool IsCapturingTouch() const;
  void DispatchTouch();

  // ---- effects and tweens ----
  void ShakeObject(engine::Component* object, float time, const engine::Vector3& amount);
  void PauseAllTweens();
  void ResumeAllTweens();
  engine::GameObject* SpawnEffect(const std::string& name, const engine::Vector3& position,
                                  const engine::Quaternion& rotation);
  void DestroyEffects();

  // The prefab name of a type id, or none.
  static std::optional<std::string> GetAssetName(int32_t typeId);
  // The ability on the type's prefab, loaded, not instantiated: where the
  // types that replay through commands of their own apply a record. Null
  // when the prefab is missing.
  static BattleAbility* LoadPrefabAbility(int32_t typeId);

  // Back to the start state, throttle included.
  static void ResetToStart();

 private:
  // The model-reset entry; AbilityRegistry::Reset is the end of a battle.
  class Model : public ModelBase {
   public:
    void Reset() override;
  };
  friend class Battle;
  AbilityRegistry() = default;
  // Steps 3 to 5 of an activation: the ability made and initialised, or null.
  BattleAbility* Create(int32_t typeId, int32_t level, CombatEntity* caster);
  void Enter(BattleAbility* ability);
  void Detach(BattleAbility* ability);
};

}  // namespace game
