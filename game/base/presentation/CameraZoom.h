#pragma once
// Zooms the interface camera into the screen centre until the interface is
// gone, and back out, so a window can hand the whole screen to the base
// scene for a while. It works on a temporary copy of the interface camera,
// which itself is never resized. The object placement window drives it:
// Capture at its start-up, BeginZoomIn when it opens, Step every frame,
// BeginZoomOut when it closes (and turns touch routing back on after it).

#include "engine/object/Ref.h"

namespace engine {
class Camera;
}

namespace game {

class CameraZoom {
 public:
  static CameraZoom& Instance();

  // Takes the interface camera's size as the size to zoom from and back to.
  void Capture();
  // Nothing while zooming in already.
  void BeginZoomIn();
  // One frame of the zoom; nothing while idle.
  void Step();
  // Reverses a zoom-in from wherever it stands.
  void BeginZoomOut();
  // A zoom-out under way ends at once: for its window's close, after which
  // no frame of the window steps it.
  void FinishZoomOut();

  bool IsZoomingIn() const { return zoomingIn_; }
  float GetBaseSize() const { return baseSize_; }
  float GetCurrentSize() const { return currentSize_; }
  engine::Camera* GetClone() const { return clone_.Get(); }

  // The screen's part of the zoom, which the HUD gives when it first shows:
  // the open HUD's screen hides once zoomed in and comes back (or hides)
  // when the zoom-out begins.
  enum class Change { ZoomedIn, ZoomOutBegun };
  using ScreenStep = void (*)(Change);
  static inline ScreenStep screenStep = nullptr;

  static void ResetToStart();

 private:
  static engine::Camera* KitCamera();
  void OnZoomedIn();
  void Finish();
  void DestroyClone();

  bool zoomingIn_ = false;
  float baseSize_ = 0.0f;
  float currentSize_ = 0.0f;
  engine::Ref<engine::Camera> clone_;
};

}  // namespace game
