#include "game/ui/kit/Button2D.h"

#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/VeskerUI.h"

namespace game {

void Button2D::Init() {
  if (initialised_) return;
  InteractiveElement2D::Init();
  for (Quad2D* quad : {pressedImage.Get(), disabledImage.Get()}) {
    if (quad == nullptr) continue;
    quad->Init();
    quad->SetShown(false);
  }
}

void Button2D::SetColor(float r, float g, float b, float a) { ColorImages(pressedImage.Get(), r, g, b, a); }
void Button2D::SetOverlayColor(float r, float g, float b, float a) { OverlayImages(pressedImage.Get(), r, g, b, a); }
void Button2D::SetAlpha(float a) { AlphaImages(pressedImage.Get(), a); }
void Button2D::ResetColor() { ResetImages(pressedImage.Get()); }
void Button2D::ShowUnavailable() { AvailableImages(pressedImage.Get(), false); }
void Button2D::ShowAvailable() { AvailableImages(pressedImage.Get(), true); }

void Button2D::SetPressedTexture(std::shared_ptr<engine::Texture> texture) {
  if (pressedImage && texture) pressedImage->SetTexture(std::move(texture));
}

void Button2D::SetPressedLook(bool pressed) {
  if (pressed) {
    PressedLook();
  } else {
    NormalLook();
  }
}

void Button2D::PressedLook() {
  if (pressedImage) {
    pressedImage->SetShown(true);
    currentImageQuad_ = pressedImage;
    if (imageQuad) imageQuad->SetShown(false);
  }
  if (textInstance_) textInstance_->SetHighlighted(true);
}

void Button2D::NormalLook() {
  if (pressedImage) pressedImage->SetShown(false);
  currentImageQuad_ = imageQuad;
  if (imageQuad) imageQuad->SetShown(true);
  if (textInstance_) textInstance_->SetHighlighted(false);
}

void Button2D::OnPress() {
  PressedLook();
  PlayTouchSound(ownSounds, pressClip, true);
  held_ = true;
  holdTime_ = 0.0f;
}

void Button2D::OnRelease() {
  NormalLook();
  PlayTouchSound(ownSounds, releaseClip, false);
  held_ = false;
  longPressFired_ = false;
}

void Button2D::OnCancel() {
  NormalLook();
  if (longPressFired_) Raise(UiEventKind::LongPressEnd);
  held_ = false;
  longPressFired_ = false;
}

void Button2D::CountHold() { CountLongPress(held_, longPressFired_, holdTime_); }

void Button2D::OnHold() { CountHold(); }

void Button2D::OnMove(float, float, float, float) { CountHold(); }

void Button2D::OnEnabled() { ShowDisabledLook(disabledImage.Get(), pressedImage.Get(), false, true); }

void Button2D::SetDisabledLook(bool disabled) {
  ShowDisabledLook(disabledImage.Get(), pressedImage.Get(), disabled, true);
}

void Button2D::OnDisabled() { ShowDisabledLook(disabledImage.Get(), pressedImage.Get(), true, true); }

}  // namespace game
