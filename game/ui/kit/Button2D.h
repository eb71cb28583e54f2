#pragma once
// The push button: a normal image (the label's image quad), a pressed and a
// disabled image, highlighted text while pressed, press and release sounds,
// and a long press after 0.5 s of real time held. A long press is followed by
// the ordinary release: lifting the finger on the button still clicks, and
// LongPressEnd comes only with a cancel.

#include <memory>
#include <string>

#include "engine/media/Texture.h"
#include "engine/object/Ref.h"
#include "game/ui/kit/PressableElement2D.h"

namespace game {

class Button2D : public PressableElement2D {
 public:
  // Prefab settings.
  engine::Ref<Quad2D> pressedImage;

  // Puts the kit's button faces on first (see ButtonLook).
  void Init() override;

  void SetPressedTexture(std::shared_ptr<engine::Texture> texture);
  // The pressed or normal look without sounds or the long-press timer.
  void SetPressedLook(bool pressed) { ShowSecondLook(pressed); }
  // The look of a disabled button, or the normal look, while the button
  // stays as enabled as it is.
  void SetDisabledLook(bool disabled) { ShowDisabledLook(disabled, true); }
  // A selected button (the tab whose page shows) keeps its pressed face
  // until it is unselected; a press and a release on it leave it so.
  void SetSelected(bool selected) override;
  bool IsSelected() const { return selected_; }
  // The window dump marks a button that takes no touch; an enabled one
  // shows its text alone.
  std::string DumpState() const override { return IsEnabled() ? std::string() : "disabled"; }

 protected:
  const engine::Ref<Quad2D>& SecondImage() const override { return pressedImage; }
  void OnRelease() override;
  void OnCancel() override;
  void OnEnabled() override;
  void OnDisabled() override { ShowDisabledLook(true, true); }

 private:
  bool selected_ = false;
};

}  // namespace game
