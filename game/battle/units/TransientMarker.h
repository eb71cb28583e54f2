#pragma once
// A marker above an entity that shows for a moment (about 0.77 s) and then
// deactivates its object; shown again, it starts over.

#include "engine/object/MonoBehaviour.h"

namespace game {

class TransientMarker : public engine::MonoBehaviour {
 public:
  static constexpr float kShowSeconds = 0.76667f;

  void Update() override;
  // Timer back to 0 and the object active.
  void Reshow();

  float timer = 0.0f;
};

}  // namespace game
