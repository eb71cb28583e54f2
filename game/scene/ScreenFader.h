#pragma once
// The owner of the full-screen fade overlay over the main scene: one overlay
// object, made from its prefab on first use and again once it is gone. A
// plain singleton that lives for the process.

#include <string_view>

#include "engine/object/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class FadeOverlay;

class ScreenFader {
 public:
  static constexpr std::string_view kFadePrefabPath = "UI/FadeOverlay";

  static ScreenFader& Instance();
  static void ResetForTesting();

  // Covers the screen at once: the overlay fully opaque with no fade
  // running. Without the prefab there is no cover.
  void ShowCover();

  // The overlay's fade component; none while there is no overlay.
  FadeOverlay* GetFadeOverlay() const;

  engine::Ref<engine::GameObject> fadeOverlay;

 private:
  ScreenFader() = default;
  // Makes the overlay when there is none; false when it cannot be made.
  bool EnsureFadeOverlay();
};

}  // namespace game
