#pragma once
// The marker that follows a battle entity: it keeps the state (0 to 3) it
// is shown for.

#include <cstdint>

#include "engine/object/MonoBehaviour.h"

namespace game {

class EntityMarkerView : public engine::MonoBehaviour {
 public:
  static constexpr int32_t kLastState = 3;

  // A state outside 0 to 3 is ignored.
  void SetState(int32_t state);
  int32_t GetState() const { return state_; }

 private:
  int32_t state_ = 0;
};

}  // namespace game
