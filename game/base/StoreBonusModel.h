#pragma once
// The store bonus: its state, end time, a further value and the package row
// it offers, as the state reply (command 290007) leaves them.

#include <cstdint>

#include "game/base/ModelBase.h"

namespace game {

class StoreBonusModel : public ModelBase {
 public:
  static StoreBonusModel& Instance() { return InstanceOf<StoreBonusModel>(); }
  void Reset() override {
    state = 0;
    endTime = 0;
    value = 0;
    packageId = 0;
  }

  // Asks for the state, sent at once.
  void Request();
  // Seconds from now to the end time while the state is 1; 0 otherwise and
  // once the end has passed.
  int32_t GetRemainingSeconds() const;

  int64_t endTime = 0;  // server seconds
  int32_t state = 0;
  int32_t value = 0;
  int32_t packageId = 0;

 private:
  friend class ModelBase;
  StoreBonusModel() = default;
};

}  // namespace game
