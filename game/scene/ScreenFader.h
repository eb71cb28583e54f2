#pragma once
// The owner of the full-screen fade overlay over the main scene and of the
// overlays shown over it by name (the tutorial's scripted scenes). The fade
// overlay is one object, made from its prefab on first use and again once
// it is gone; every fade operation acts on it. A plain singleton that lives
// for the process.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/object/Ref.h"
#include "engine/text/OrderedMap.h"

namespace engine {
class GameObject;
}

namespace game {

class FadeOverlay;
class GuidedSequencePlayer;

class ScreenFader {
 public:
  static constexpr std::string_view kFadePrefabPath = "UI/FadeOverlay";
  // The resource folder of the overlay prefabs; an overlay's path is this
  // prefix and its name.
  static inline const std::string overlayPathPrefix = "UI/Overlays/";

  static ScreenFader& Instance();
  static void ResetToStart();

  // Covers the screen at once: the overlay fully opaque with no fade
  // running. Without the prefab there is no cover.
  void ShowCover();
  // Starts covered and clears over 1.5 s, then the overlay removes itself;
  // the alternate form draws the overlay's second texture.
  void Reveal();
  void RevealAlternate();
  // Darkens from clear to opaque over `seconds` (1.5 for 0).
  void StartFade(float seconds);
  // Waits `first` seconds of scaled time, then clears over `second` (1.5
  // for 0).
  void FadeOutAndIn(float first, float second);
  // Opaque until the next fade operation.
  void HoldOpaque();

  // The view-switch overlay an ability plays as it takes the view (on) or
  // gives it back (off): made from its prefab once, then fading over 1.5 s
  // from fully opaque. Without the prefab nothing plays.
  static constexpr std::string_view kViewSwitchPrefabPath = "UI/ViewSwitchOverlay";
  void PlayOverlayOn();
  void PlayOverlayOff();

  // The overlay's fade component; none while there is no overlay.
  FadeOverlay* GetFadeOverlay() const;

  // Makes the named overlay under the scene's object root, replacing one
  // shown under the same name. A missing prefab changes nothing.
  void ShowOverlay(const std::string& name);
  // Destroys the named overlay (when it is still there) and forgets it.
  void HideOverlay(const std::string& name);
  // The guided sequence player on the named overlay; none for a name not
  // shown or an overlay without one (or gone).
  GuidedSequencePlayer* GetOverlayPlayer(const std::string& name) const;
  // Forgets every overlay without destroying it.
  void ClearOverlays() { overlays.clear(); }

  // Spawns one troop of `troopType` for a scripted scene on the ground
  // point (x, z), keeping the prefab's height (y is not used). None when the
  // troop has no row or no prefab.
  static engine::GameObject* SpawnScriptedTroop(int32_t troopType, bool flag, float x, float y, float z);

  engine::OrderedMap<std::string, engine::Ref<engine::GameObject>> overlays;
  engine::Ref<engine::GameObject> fadeOverlay;
  engine::Ref<engine::GameObject> viewSwitchOverlay;

 private:
  ScreenFader() = default;
  FadeOverlay* EnsureViewSwitch();
  // Makes the overlay when there is none; false when it cannot be made.
  bool EnsureFadeOverlay();
  // The fade component, after making the overlay when needed.
  FadeOverlay* EnsureFade();
};

}  // namespace game
