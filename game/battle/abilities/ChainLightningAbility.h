#pragma once
// The caster's timed special attack of the empowered attack, without its
// damage change; in addition each of the caster's attacks in that time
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
#include "game/battle/abilities/TapAimedAbility.h"
#include "game/battle/core/Fixed.h"

namespace game {

class BattleUnit;
class CombatEntity;

class ChainLightningAbility : public TapAimedAbility {
 public:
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

  Fixed remaining;
  Fixed lastChainTime;
  Fixed radius;
  Fixed power;
  bool expired = false;
  bool finished = false;
  int32_t chainLength = 3;
  int32_t chainsLeftA = 3;
  int32_t chainsLeftB = 3;
  std::vector<Bolt> bolts;
  // Battle seconds until the empowered phase ends after the last chain; a
  // negative value for none pending.
  Fixed endTimer = Fixed::FromRaw(-Fixed::kOneRaw);

  void Begin() override;
  void Step() override;
  // The caster attacked from its attach point: a chain when the counter
  // of its turn side allows.
  void OnCasterAttack(const std::string& attachName);
  // The entities of the chain that starts at the first target.
  std::vector<CombatEntity*> BuildChain(CombatEntity& first) const;

 private:
  BattleUnit* CasterUnit() const;
  int32_t& Counter();
  void StepBolts(Fixed dt);
};

}  // namespace game
