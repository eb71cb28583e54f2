#pragma once
// The singleton model of the wave-defence battle mode. So far the phase,
// through which the rest of the client asks whether the mode's battle is
// under way.

#include <cstdint>

#include "game/base/ModelBase.h"

namespace game {

class BattleState : public ModelBase {
 public:
  static BattleState& Instance() { return InstanceOf<BattleState>(); }
  void Reset() override { phase = 0; }

  // True whenever the phase is not 0.
  static bool IsInBattle() { return Instance().phase != 0; }

  int32_t phase = 0;

 private:
  friend class ModelBase;
  BattleState() = default;
};

}  // namespace game
