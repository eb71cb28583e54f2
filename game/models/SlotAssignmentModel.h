#pragma once
// The player's slot assignments: which value each numbered slot holds. The
// server API's slot swap writes them once the server confirmed the swap.

#include <cstdint>
#include <vector>

#include "game/core/ModelBase.h"

namespace game {

struct SlotAssignment {
  int32_t slotKey = 0;
  int32_t value = 0;
};

class SlotAssignmentModel : public ModelBase {
 public:
  static SlotAssignmentModel& Instance() { return InstanceOf<SlotAssignmentModel>(); }
  void Reset() override { entries.clear(); }

  // In the order the server listed them; a key may appear more than once.
  std::vector<SlotAssignment> entries;

 private:
  friend class ModelBase;
  SlotAssignmentModel() = default;
};

}  // namespace game
