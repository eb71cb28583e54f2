#pragma once
// The on/off switch. Touching it shows the on look at once; lifting the
// finger inverts the flag and leaves the look as the press made it, so the
// owner reads IsOn in its click handler and redraws with ShowOnState or
// SetOn. Half a second of a finger on it raises LongPress once per touch.
// List and tab views select a toggle cell through SetSelected, which is
// SetOn.

#include <memory>
#include <string>

#include "engine/media/AudioClip.h"
#include "engine/media/Texture.h"
#include "engine/object/Ref.h"
#include "game/ui/kit/InteractiveElement2D.h"

namespace game {

class Toggle2D : public InteractiveElement2D {
 public:
  static constexpr float kLongPressSeconds = 0.5f;

  // Prefab settings.
  bool ownSounds = false;
  std::shared_ptr<engine::AudioClip> pressClip;
  std::shared_ptr<engine::AudioClip> releaseClip;
  engine::Ref<Quad2D> onImage;
  engine::Ref<Quad2D> disabledImage;

  void Init() override;

  bool IsOn() const { return on_; }
  void SetOn(bool on);
  void SetSelected(bool selected) override { SetOn(selected); }
  // Inverts the flag; the look stays.
  void Flip() { on_ = !on_; }
  // The on or off look; the flag stays.
  void ShowOnState(bool on);
  void SetOnTexture(std::shared_ptr<engine::Texture> texture);

  void SetColor(float r, float g, float b, float a) override;
  void SetOverlayColor(float r, float g, float b, float a) override;
  void SetAlpha(float a) override;
  void ResetColor() override;
  void ShowUnavailable() override;
  void ShowAvailable() override;

  std::string DumpState() const override { return on_ ? "toggle on" : "toggle off"; }

  bool IsPressed() const { return pressed_; }
  bool HoldFired() const { return holdFired_; }

 protected:
  void OnPress() override;
  void OnRelease() override;
  void OnCancel() override;
  void OnHold() override { CountHold(); }
  void OnMove(float, float, float, float) override { CountHold(); }
  void OnEnabled() override;
  void OnDisabled() override;

  void CountHold();

 private:
  bool pressed_ = false;
  bool holdFired_ = false;
  float holdTime_ = 0.0f;
  bool on_ = false;
};

// A button for actions that repeat while the finger stays on it: while held
// it raises LongPress on every frame the kit root reports the touch resting
// or moving on it, from the frame after the press, and keeps the last
// movement (zero while the finger rests).
class Repeater2D : public InteractiveElement2D {
 public:
  // Prefab settings.
  bool ownSounds = false;
  std::shared_ptr<engine::AudioClip> pressClip;
  std::shared_ptr<engine::AudioClip> releaseClip;
  engine::Ref<Quad2D> pressedImage;
  engine::Ref<Quad2D> disabledImage;  // set up hidden; no state shows it

  void Init() override;

  bool IsHeld() const { return held_; }
  engine::Vector2 GetMoveDelta() const { return moveDelta_; }

  void SetColor(float r, float g, float b, float a) override;
  void SetOverlayColor(float r, float g, float b, float a) override;
  void SetAlpha(float a) override;
  void ResetColor() override;
  void ShowUnavailable() override;
  void ShowAvailable() override;

 protected:
  void OnPress() override;
  void OnRelease() override;
  void OnCancel() override;
  void OnHold() override;
  void OnMove(float x, float y, float dx, float dy) override;

 private:
  void NormalLook();

  bool held_ = false;
  engine::Vector2 moveDelta_{0.0f, 0.0f};
};

}  // namespace game
