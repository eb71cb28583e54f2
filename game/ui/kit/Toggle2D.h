#pragma once
// The on/off switch. Touching it shows the on look at once; lifting the
// finger inverts the flag and leaves the look as the press made it, so the
// owner reads IsOn in its click handler and redraws with ShowOnState or
// SetOn. Half a second of a finger on it raises LongPress once per touch.
// List and tab views select a toggle cell through SetSelected, which is
// SetOn.

#include <memory>
#include <string>

#include "engine/media/Texture.h"
#include "engine/object/Ref.h"
#include "game/ui/kit/PressableElement2D.h"

namespace game {

class Toggle2D : public PressableElement2D {
 public:
  // Prefab settings.
  engine::Ref<Quad2D> onImage;

  bool IsOn() const { return on_; }
  void SetOn(bool on);
  void SetSelected(bool selected) override { SetOn(selected); }
  // Inverts the flag; the look stays.
  void Flip() { on_ = !on_; }
  // The on or off look; the flag stays.
  void ShowOnState(bool on);
  void SetOnTexture(std::shared_ptr<engine::Texture> texture);

  std::string DumpState() const override { return on_ ? "toggle on" : "toggle off"; }

  bool IsPressed() const { return IsHeld(); }
  bool HoldFired() const { return LongPressFired(); }

 protected:
  const engine::Ref<Quad2D>& SecondImage() const override { return onImage; }
  bool StartsWithSecondImage() const override { return on_; }
  void OnRelease() override;
  void OnCancel() override;
  void OnEnabled() override { ShowDisabledLook(false, false); }
  void OnDisabled() override { ShowDisabledLook(true, false); }

 private:
  bool on_ = false;
};

// A button for actions that repeat while the finger stays on it: while held
// it raises LongPress on every frame the kit root reports the touch resting
// or moving on it, from the frame after the press, and keeps the last
// movement (zero while the finger rests).
class Repeater2D : public PressableElement2D {
 public:
  // Prefab settings; the disabled image is set up hidden and no state shows it.
  engine::Ref<Quad2D> pressedImage;

  engine::Vector2 GetMoveDelta() const { return moveDelta_; }

 protected:
  const engine::Ref<Quad2D>& SecondImage() const override { return pressedImage; }
  void OnPress() override;
  void OnRelease() override;
  void OnHold() override;
  void OnMove(float x, float y, float dx, float dy) override;

 private:
  engine::Vector2 moveDelta_{0.0f, 0.0f};
};

}  // namespace game
