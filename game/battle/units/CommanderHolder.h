#pragma once
// A component a building carries for the commander unit assigned to it: the
// structures it stands on read who holds the post (a trap lets some units
// pass while commander 14 holds it).

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "game/battle/units/BattleUnit.h"

namespace game {

class CommanderHolder : public engine::MonoBehaviour {
 public:
  // The held commander; null when none is held or it is gone.
  BattleUnit* GetCommander() const { return commander_.Get(); }
  void SetCommander(BattleUnit* commander) { commander_ = commander; }

 private:
  engine::Ref<BattleUnit> commander_;
};

}  // namespace game
