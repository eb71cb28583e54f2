#pragma once
// The caster's timed special attack of the empowered attack (its phases),
// without its damage change; in addition each of the caster's attacks in that time
// casts a chain of bolts from its target to up to two further entities
// nearby, each bolt dealing the ability's power. The unit reports its
// attacks through AbilityRegistry::ForwardToType159.
//
// The bolts land on the battle clock, in the ability's steps, so that a
// replay deals the same damage at the same ticks.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/runtime/Coroutine.h"
#include "game/battle/abilities/EmpoweredAttackAbility.h"
#include "game/core/Fixed.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class BattleUnit;
class CombatEntity;

class ChainLightningAbility : public EmpoweredAttackAbility {
 public:
  ChainLightningAbility() {
    changesDamage = false;
    effectObjectName = kBoltEffectName;
  }

  static constexpr int32_t kTypeId = 159;
  static constexpr const char* kBoltEffectName = "ChainLightningBolt";
  static constexpr const char* kHitEffectName = "ChainLightningHit";
  static constexpr const char* kSoundName = "chain_lightning";
  // Heights at which a drawn bolt meets an entity.
  static constexpr float kBoltHeight = 1.5f;
  static constexpr float kTallBoltHeight = 2.5f;
  static constexpr float kBoltWidth = 0.5f;
  // A tall target is met higher up; the bolt's looks only.
  static bool IsTall(const CombatEntity& entity);

  // One bolt on its way: it hits `to` once its delay has run out.
  struct Bolt {
    engine::Ref<CombatEntity> to;
    int32_t index = 0;
    Fixed delay;
  };

  Fixed lastChainTime;
  Fixed radius;
  int32_t chainLength = 3;
  // Chains left to a caster without and with its turn flag set.
  int32_t chainsLeftUnturned = 3;
  int32_t chainsLeftTurned = 3;
  std::vector<Bolt> bolts;
  // Battle seconds until the empowered phase ends after the last chain; a
  // negative value for none pending.
  Fixed endTimer = Fixed::FromRaw(-Fixed::kOneRaw);

  // The bolts and hits drawn now; they go with the ability.
  std::vector<engine::Ref<engine::GameObject>> boltVisuals;

  void Begin() override;
  void OnDestroy() override;
  // The caster attacked from its attach point: a chain when the counter
  // of its turn side allows.
  void OnCasterAttack(const std::string& attachName);
  // The entities of the chain that starts at the first target.
  std::vector<CombatEntity*> BuildChain(CombatEntity& first) const;

 protected:
  // The bolts on their way, and the end of the chains.
  void OnPhaseStep(Fixed dt) override;

 private:
  int32_t& Counter();
  // Draws one bolt of a chain on engine time: the bolt from `from` to `to`
  // after its delay, the hit on `to` a moment later, both gone 0.7 s after
  // the chain began. Looks only: the damage lands in the steps.
  engine::IEnumerator DrawBolt(engine::Ref<engine::GameObject> from, engine::Ref<engine::GameObject> to, int32_t index,
                               bool fromTall, bool toTall, float delay);
};

}  // namespace game
