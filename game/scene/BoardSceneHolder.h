#pragma once
// On the base's world root, which the entry board switches off while it
// covers the base: the overlay object the board shows again when it gives
// the base back, and hides once the board has ended.

#include <string_view>

#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace game {

class BoardSceneHolder : public engine::MonoBehaviour {
 public:
  static constexpr std::string_view kOverlayName = "board_overlay";

  void ShowOverlay() { SetOverlayActive(true); }
  void HideOverlay() { SetOverlayActive(false); }

  // A child of the holder's object, set by the scene builder; may be missing.
  engine::Ref<engine::GameObject> overlay;

 private:
  void SetOverlayActive(bool active) {
    if (overlay) overlay->SetActive(active);
  }
};

}  // namespace game
