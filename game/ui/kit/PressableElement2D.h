#pragma once
// The kit's push widgets (button, toggle, repeater): the element's image, a
// second image shown in its place while the widget is pressed or on (each
// widget names its own), a disabled image, press and release sounds, and a
// long press: LongPress once after kLongPressSeconds of real time held,
// LongPressEnd when a touch that fired it is cancelled.
//
// The touch hooks here make the plain push: the second look and the press
// sound on a press, the normal look and the release sound on a release or
// a cancel. A widget that reacts otherwise overrides the hook and builds it
// from the pieces below.

#include <memory>

#include "engine/media/AudioClip.h"
#include "engine/object/Ref.h"
#include "game/ui/kit/InteractiveElement2D.h"

namespace game {

class PressableElement2D : public InteractiveElement2D {
 public:
  static constexpr float kLongPressSeconds = 0.5f;

  // Prefab settings.
  bool ownSounds = false;
  std::shared_ptr<engine::AudioClip> pressClip;
  std::shared_ptr<engine::AudioClip> releaseClip;
  engine::Ref<Quad2D> disabledImage;

  // Sets up the second image (shown when the widget starts on) and the
  // disabled image (hidden).
  void Init() override;

  // The colour operations reach the image, the second image and the text.
  void SetColor(float r, float g, float b, float a) override;
  void SetOverlayColor(float r, float g, float b, float a) override;
  void SetAlpha(float a) override;
  void ResetColor() override;
  void ShowUnavailable() override;
  void ShowAvailable() override;

  // A touch is held and its long press has not fired yet.
  bool IsHeld() const { return held_; }
  // The held touch has raised its long press.
  bool LongPressFired() const { return longPressFired_; }
  // Shows the disabled look (disabled, or given the look while enabled).
  bool ShowsDisabledLook() const { return disabledLook_; }

 protected:
  // The image shown in place of the element's image.
  virtual const engine::Ref<Quad2D>& SecondImage() const = 0;
  // The second image shows from the start.
  virtual bool StartsWithSecondImage() const { return false; }

  void OnPress() override;
  void OnRelease() override;
  void OnCancel() override;
  void OnHold() override { CountLongPress(); }
  void OnMove(float, float, float, float) override { CountLongPress(); }

  // The second image in the image's place with highlighted text, or the
  // image back with plain text.
  void ShowSecondLook(bool second);
  // The disabled image in place of the image, hiding the second image, or
  // the image back (hiding the second image too when `hideSecondOnEnable`);
  // without a disabled image only the text's look changes.
  void ShowDisabledLook(bool disabled, bool hideSecondOnEnable);
  // The press or release sound: the widget's own clip when it has its own
  // sounds, else the kit's.
  void PlayTouchSound(bool press) const;
  // The touch is held; its long press counts from 0.
  void StartHold();
  // While held, counts the kit's real time; past kLongPressSeconds raises
  // LongPress once and the touch is no longer held.
  void CountLongPress();
  // The touch is over: not held, its long press forgotten; LongPressEnd
  // first when `cancelled` and the long press had fired.
  void EndHold(bool cancelled);

 private:
  bool held_ = false;
  bool longPressFired_ = false;
  bool disabledLook_ = false;
  float holdTime_ = 0.0f;
};

}  // namespace game
