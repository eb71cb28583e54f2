#pragma once
// The target-picking component that a unit with its focus switch carries:
// it holds the entity chosen for the unit. A replay of a focus record hands
// it the recorded target.

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "game/battle/units/CombatEntity.h"

namespace game {

class FocusTargetPicker : public engine::MonoBehaviour {
 public:
  void SetChosenTarget(CombatEntity* target) { chosenTarget_ = target; }
  // The chosen entity while it lives; null otherwise.
  CombatEntity* GetChosenTarget() const { return chosenTarget_.Get(); }

 private:
  engine::Ref<CombatEntity> chosenTarget_;
};

}  // namespace game
