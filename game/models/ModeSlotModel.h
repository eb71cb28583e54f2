#pragma once
// The layout slots of the game modes. What stands here is its clan switch:
// on while the player belongs to a clan, as the player statistics reply
// tells it.

#include "game/base/ModelBase.h"

namespace game {

class ModeSlotModel : public ModelBase {
 public:
  static ModeSlotModel& Instance() { return InstanceOf<ModeSlotModel>(); }
  void Reset() override { clanSwitch = false; }

  bool clanSwitch = false;

 private:
  friend class ModelBase;
  ModeSlotModel() = default;
};

}  // namespace game
