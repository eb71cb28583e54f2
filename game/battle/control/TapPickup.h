#pragma once
// What the battle's input finds on a tapped object of the pickup layer: a
// pickup the scene spawned, which a tap collects. The scene's pickups carry
// it, so the input knows no scene class.

namespace game {

class TapPickup {
 public:
  // A tap on the pickup.
  virtual void Collect() = 0;

 protected:
  TapPickup() = default;
  ~TapPickup() = default;
};

}  // namespace game
