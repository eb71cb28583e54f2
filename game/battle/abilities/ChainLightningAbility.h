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
#include "game/battle/abilities/EmpoweredAttackAbility.h"
#include "game/battle/core/Fixed.h"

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
  int32_t chainsLeftA = 3;
  int32_t chainsLeftB = 3;
  std::vector<Bolt> bolts;
  // Battle seconds until the empowered phase ends after the last chain; a
  // negative value for none pending.
  Fixed endTimer = Fixed::FromRaw(-Fixed::kOneRaw);

  void Begin() override;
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
};

}  // namespace game
