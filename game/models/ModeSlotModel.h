#pragma once
// The layout slots of the game modes. What stands here is its clan switch:
// on while the player belongs to a clan, as the player statistics reply
// tells it.

#include "game/base/ModelBase.h"

namespace game {

class ModeSlotModel : public ModelBase {
 public:
  static ModeSlotModel& Instance() { return InstanceOf<ModeSlotModel>(); }
  void Reset() override {
    clanSwitch = false;
    workFinishedBadge = false;
  }

  bool clanSwitch = false;
  // Set when a building's work finishes; the main HUD shows a badge while set.
  bool workFinishedBadge = false;

 private:
  friend class ModelBase;
  ModeSlotModel() = default;
};

}  // namespace game
