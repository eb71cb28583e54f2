#pragma once
// A commander skill that raises the attack damage of every attacking-side
// commander on the ground by a percentage for a duration, marks each with
// an effect and gives the damage back at the end. Each boosted commander
// is restored by the unit this boost saved at its start: a commander that
// joined later keeps its own damage, and boosts that overlap end at the
// damage the first of them saved, whichever ends last.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/core/Fixed.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class CommanderUnit;

class AttackBoostAbility : public BattleAbility {
 public:
  static constexpr int32_t kTypeId = 152;
  static constexpr const char* kEffectName = "Effects/attack_boost";
  static constexpr const char* kSoundName = "attack_boost";

  AttackBoostAbility() { RunsByItself(); }

  Fixed remaining;
  Fixed percent;
  // Parallel lists, in boosting order.
  std::vector<int32_t> boostedIds;
  std::vector<Fixed> savedDamages;
  std::vector<engine::Ref<CommanderUnit>> boostedUnits;
  std::vector<engine::Ref<engine::GameObject>> effects;
  std::string effectName = kEffectName;
  bool effectsShown = false;
  bool restored = false;

  void Begin() override;
  void Step() override;
  void OnDestroy() override;

  void PlayStartSound();
  void LoadLevel();
  void Boost();
  // Gives each boosted commander still on the ground its damage back.
  void Restore();
  void ShowEffects();
  void ShowEffect(CommanderUnit& unit);
  void HideEffects();

  // The damage with the percentage added: b + b * percent / 100.
  static Fixed Raised(Fixed damage, Fixed percent);

 private:
  // The boosts of the registry that have not given their damage back yet.
  std::vector<AttackBoostAbility*> OtherRunningBoosts() const;
  // The damage this boost saved for the unit; false when it did not boost it.
  bool SavedDamageOf(const CommanderUnit* unit, Fixed& damage) const;
};

}  // namespace game
