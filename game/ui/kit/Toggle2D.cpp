/*
 * Keeps a switch's flag and its look as separate steps, so a release inverts the flag without
 * redrawing, and lets the repeat button store the movement before it raises its event.
 */
#include "game/ui/kit/Toggle2D.h"

#include "game/ui/kit/UiEventKind.h"

namespace game {

void Toggle2D::SetOn(bool on) {
  on_ = on;
  ShowOnState(on);
}

void Toggle2D::ShowOnState(bool on) {
  // While a disabled image is showing, SetOn still changes the flag but leaves that image up.
  if (!enabled_ && disabledImage) return;
  ShowSecondLook(on);
}

void Toggle2D::SetOnTexture(std::shared_ptr<engine::Texture> texture) {
  if (onImage && texture) onImage->SetTexture(std::move(texture));
}

void Toggle2D::OnRelease() {
  PlayTouchSound(false);
  Flip();
  EndHold(false);
}

// The flag was not inverted, so redrawing from it undoes the look the press made.
void Toggle2D::OnCancel() {
  ShowOnState(on_);
  EndHold(true);
}

// ---- Repeater2D -------------------------------------------------------------

void Repeater2D::OnPress() {
  PressableElement2D::OnPress();
  moveDelta_ = {0.0f, 0.0f};
}

void Repeater2D::OnRelease() {
  PressableElement2D::OnRelease();
  moveDelta_ = {0.0f, 0.0f};
}

void Repeater2D::OnHold() {
  StartHold();
  moveDelta_ = {0.0f, 0.0f};
  Raise(UiEventKind::LongPress);
}

void Repeater2D::OnMove(float, float, float dx, float dy) {
  StartHold();
  moveDelta_ = {dx, dy};
  Raise(UiEventKind::LongPress);
}

}  // namespace game
