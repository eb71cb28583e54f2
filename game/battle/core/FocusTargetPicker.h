#pragma once
// The target-picking component that a unit with its focus switch carries:
// it picks the nearest candidate of the unit's sensor within the unit's
// range value plus 5.0. A replay hands it the recorded choice, which it
// gives instead.

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "game/battle/units/CombatEntity.h"

namespace game {

class BattleUnit;

class FocusTargetPicker : public engine::MonoBehaviour {
 public:
  // How far past the unit's range the pick reaches.
  static constexpr Fixed kPickMargin = Fixed::FromRaw(5 * Fixed::kOneRaw);

  void SetChosenTarget(CombatEntity* target) { chosenTarget_ = target; }
  // The chosen entity while it lives; null otherwise.
  CombatEntity* GetChosenTarget() const { return chosenTarget_.Get(); }
  // The entity for the unit's next shot; null when none is in reach.
  CombatEntity* Pick(BattleUnit& unit) const;

 private:
  engine::Ref<CombatEntity> chosenTarget_;
};

}  // namespace game
