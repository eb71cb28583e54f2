#pragma once
// What the logic asks of the open HUD. The HUD gives the step that finds it
// as the program loads, so the logic holds no window: it asks through this
// door, which answers only while the HUD is open.

#include <cstdint>
#include <string>

namespace game {

class HudLink {
 public:
  // The HUD while it is open, else none.
  static HudLink* Open() { return openStep != nullptr ? openStep() : nullptr; }
  using OpenStep = HudLink* (*)();
  static inline OpenStep openStep = nullptr;

  // No window stands over the HUD.
  virtual bool IsOnTop() const = 0;
  // The free reward call waits out its cooldown.
  virtual void HoldFlowBriefly() = 0;
  virtual void RefreshPlayerPicture() = 0;
  // Buys the product for the signed-in player through the store.
  virtual void BuyProduct(const std::string& productId, int32_t quantity) = 0;

 protected:
  ~HudLink() = default;
};

}  // namespace game
