#pragma once
// The push button: a normal image (the label's image quad), a pressed and a
// disabled image, highlighted text while pressed, press and release sounds,
// and a long press after 0.5 s of real time held. A long press is followed by
// the ordinary release: lifting the finger on the button still clicks, and
// LongPressEnd comes only with a cancel.

#include <memory>

#include "engine/media/AudioClip.h"
#include "engine/media/Texture.h"
#include "engine/object/Ref.h"
#include "game/ui/kit/InteractiveElement2D.h"

namespace game {

class Button2D : public InteractiveElement2D {
 public:
  // Prefab settings.
  bool ownSounds = false;
  std::shared_ptr<engine::AudioClip> pressClip;
  std::shared_ptr<engine::AudioClip> releaseClip;
  engine::Ref<Quad2D> pressedImage;
  engine::Ref<Quad2D> disabledImage;

  void Init() override;

  void SetColor(float r, float g, float b, float a) override;
  void SetOverlayColor(float r, float g, float b, float a) override;
  void SetAlpha(float a) override;
  void ResetColor() override;
  void ShowUnavailable() override;
  void ShowAvailable() override;

  void SetPressedTexture(std::shared_ptr<engine::Texture> texture);
  // The pressed or normal look without sounds or the long-press timer.
  void SetPressedLook(bool pressed);
  // The look of a disabled button, or the normal look, while the button
  // stays as enabled as it is.
  void SetDisabledLook(bool disabled);

  bool IsHeld() const { return held_; }
  bool LongPressFired() const { return longPressFired_; }

 protected:
  void OnPress() override;
  void OnRelease() override;
  void OnCancel() override;
  void OnHold() override;
  void OnMove(float x, float y, float dx, float dy) override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void PressedLook();
  void NormalLook();
  void CountHold();

  bool held_ = false;
  bool longPressFired_ = false;
  float holdTime_ = 0.0f;
};

}  // namespace game
