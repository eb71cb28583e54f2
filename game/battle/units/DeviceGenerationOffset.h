#pragma once
// Moves an interface object by a fixed offset on one device generation (39,
// the iPhone X), and once more when forced: axis 1 moves it toward -x, axis 2
// toward +y, any other axis toward +x.

#include <cstdint>

#include "engine/object/MonoBehaviour.h"

namespace game {

class DeviceGenerationOffset : public engine::MonoBehaviour {
 public:
  static constexpr int32_t kAxisLeft = 1;
  static constexpr int32_t kAxisUp = 2;

  void Start() override;

  int32_t axis = 0;
  int32_t offset = 50;
  bool force = false;

 private:
  void Shift();
};

}  // namespace game
