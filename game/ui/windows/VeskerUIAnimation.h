#pragma once
// A real-time animation that pushes what its clip animates to the interface
// element on its object: colour A as the element's colour, colour B as its
// overlay colour, and a frame position that picks one of a set of image
// quads for a label. The clips address the fields by name; headless, the
// fields are set by whoever drives the clip.

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/object/Ref.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Quad2D.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"

namespace game {

class VeskerUIAnimation : public TimescaleIndependentAnimation {
 public:
  // Settings.
  bool playOnEnable = false;
  bool restoreColors = true;
  // The clip animates the element's colour (tint) and its overlay colour.
  bool animateTint = false;
  engine::Color tint{1.0f, 1.0f, 1.0f, 1.0f};
  bool animateOverlay = false;
  engine::Color overlay{0.0f, 0.0f, 0.0f, 0.0f};
  bool animateFrames = false;
  float framePosition = 0.0f;
  std::vector<engine::Ref<Quad2D>> frames;
  float frameInterval = 0.1f;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  Element2D* element() const { return element_.Get(); }

 protected:
  void OnStopped() override;
  void OnFinished() override;

 private:
  void PlayOnEnable();
  void RestoreColors();

  engine::Ref<Element2D> element_;
  float startAlpha_ = 1.0f;
  int32_t frameCount_ = 0;
  float frameTimer_ = 0.0f;
  bool started_ = false;
};

}  // namespace game
