#pragma once
// The component of the full-screen fade prefab: a texture drawn over the
// whole screen with the opacity `alpha`, which a reveal lowers and a cover
// raises over `duration` seconds, or a hold keeps at 1. The screen fader
// drives it through the operations below.

#include <memory>

#include "engine/media/Texture.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/runtime/Coroutine.h"

namespace game {

class FadeOverlay : public engine::MonoBehaviour {
 public:
  static constexpr float kDefaultDuration = 1.5f;

  std::shared_ptr<engine::Texture> firstTexture;   // set on the prefab
  std::shared_ptr<engine::Texture> secondTexture;  // set on the prefab
  float alpha = 1.0f;
  bool revealing = false;
  bool covering = false;
  bool skipNextStep = false;
  bool holding = false;
  bool useSecondTexture = false;
  float duration = kDefaultDuration;

  // From opaque to clear over `seconds` (1.5 for 0); the overlay removes
  // itself once clear. The first pass after the call keeps the alpha.
  void StartReveal(float seconds);
  void StartRevealSecond(float seconds);
  // From clear to opaque over `seconds` (1.5 for 0), then stays opaque.
  void StartCover(float seconds);
  void StartCoverSecond(float seconds);
  // Opaque until another operation.
  void Hold();
  // Waits `delay` seconds, then StartReveal(seconds).
  void StartDelayedReveal(float delay, float seconds);

  // One pass of the fade: the alpha change of one frame. A finished reveal
  // destroys the overlay's object.
  void StepAlpha();

  // Without its first texture the overlay has nothing to draw: it goes.
  void Start() override;
  // StepAlpha, then the chosen texture over the whole screen, tinted by
  // the alpha.
  void OnGUI() override;

 private:
  void Begin(float seconds, float startAlpha, bool reveal, bool second);
  engine::IEnumerator DelayedReveal(float delay, float seconds);
};

}  // namespace game
