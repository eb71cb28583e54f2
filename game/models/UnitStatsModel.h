#pragma once
// The client model of the player's army: the army capacity that the
// capacity-giving buildings provide. A lazily created singleton, reset with
// every other model.
//
// Only the army capacity is here yet; the owned units, the army size and the
// unit statistics join it later.

#include <cstdint>

#include "game/base/ModelBase.h"

namespace game {

class UnitStatsModel : public ModelBase {
 public:
  static UnitStatsModel& Instance() { return InstanceOf<UnitStatsModel>(); }

  void Reset() override { armyCapacity_ = 0; }

  // Space available for units; 0 until the buildings are counted.
  int32_t GetArmyCapacity() const { return armyCapacity_; }
  // The capacity computation of the main scene stores its sum here.
  void SetArmyCapacity(int32_t capacity) { armyCapacity_ = capacity; }

 private:
  friend class ModelBase;
  UnitStatsModel() = default;
  int32_t armyCapacity_ = 0;
};

}  // namespace game
