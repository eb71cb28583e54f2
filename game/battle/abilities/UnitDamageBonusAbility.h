#pragma once
// A commander skill that, after a delay, gives its caster a percentage
// damage bonus against other commanders for a time: the caster's attack
// mode becomes the bonus mode and its weakening switch goes on (its hits
// on commanders then weaken them and gain the bonus). At the end the
// caster's attack mode and switch are given back. A caster that falls
// ends the ability at once and keeps what it had.
//
// The level row gives the bonus percentage (Amount) and the duration.

#include <array>
#include <cstdint>

#include "engine/object/Ref.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/core/Fixed.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

struct AbilityPrefabRow;

class BattleUnit;

class UnitDamageBonusAbility : public BattleAbility {
 public:
  static constexpr int32_t kTypeId = 150;
  // The caster's attack mode while the bonus is on.
  static constexpr int32_t kBonusAttackMode = 10;
  static constexpr const char* kSoundName = "unit_damage_bonus";
  static constexpr float kSoundDelay = 2.0f;

  UnitDamageBonusAbility() { RunsByItself(); }

  // ---- prefab settings: seconds before the bonus starts ----
  float startDelay = 0.0f;
  float extraDelay = 0.0f;

  // ---- state ----
  Fixed duration;
  Fixed bonus;
  Fixed timer;
  bool applied = false;
  // Objects of the prefab, shown while the ability runs.
  std::array<engine::Ref<engine::GameObject>, 3> effects;
  int32_t savedAttackMode = 0;

  void Begin() override;
  void Step() override;
  void OnDestroy() override;

  // The prefab's ability: the row's mounts are its effect objects.
  static BattleAbility* BuildFromRow(engine::GameObject& root, const AbilityPrefabRow& row);

 private:
  BattleUnit* CasterUnit() const;
  // The bonus on (or off and the saved attack mode back), then the
  // caster's sensor refreshed for its attack range.
  void SetBonus(BattleUnit& unit, bool on);
};

}  // namespace game
