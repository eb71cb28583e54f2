#include "game/ui/kit/Toggle2D.h"

#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/VeskerUI.h"

namespace game {

void Toggle2D::Init() {
  if (initialised_) return;
  InteractiveElement2D::Init();
  if (onImage) {
    onImage->Init();
    onImage->SetShown(on_);
  }
  if (disabledImage) {
    disabledImage->Init();
    disabledImage->SetShown(false);
  }
  if (on_ && onImage) currentImageQuad_ = onImage;
}

void Toggle2D::SetOn(bool on) {
  on_ = on;
  ShowOnState(on);
}

void Toggle2D::ShowOnState(bool on) {
  if (!enabled_ && disabledImage) return;
  if (on) {
    if (onImage) {
      onImage->SetShown(true);
      currentImageQuad_ = onImage;
      if (imageQuad) imageQuad->SetShown(false);
    }
    if (textInstance_) textInstance_->SetHighlighted(true);
    return;
  }
  currentImageQuad_ = imageQuad;
  if (imageQuad) imageQuad->SetShown(true);
  if (onImage) onImage->SetShown(false);
  if (textInstance_) textInstance_->SetHighlighted(false);
}

void Toggle2D::SetOnTexture(std::shared_ptr<engine::Texture> texture) {
  if (onImage && texture) onImage->SetTexture(std::move(texture));
}

void Toggle2D::SetColor(float r, float g, float b, float a) { ColorImages(onImage.Get(), r, g, b, a); }
void Toggle2D::SetOverlayColor(float r, float g, float b, float a) { OverlayImages(onImage.Get(), r, g, b, a); }
void Toggle2D::SetAlpha(float a) { AlphaImages(onImage.Get(), a); }
void Toggle2D::ResetColor() { ResetImages(onImage.Get()); }
void Toggle2D::ShowUnavailable() { AvailableImages(onImage.Get(), false); }
void Toggle2D::ShowAvailable() { AvailableImages(onImage.Get(), true); }

void Toggle2D::OnPress() {
  PlayTouchSound(ownSounds, pressClip, true);
  ShowOnState(true);
  pressed_ = true;
  holdTime_ = 0.0f;
}

void Toggle2D::OnRelease() {
  PlayTouchSound(ownSounds, releaseClip, false);
  on_ = !on_;
  pressed_ = false;
  holdFired_ = false;
}

void Toggle2D::OnCancel() {
  ShowOnState(on_);
  if (holdFired_) Raise(UiEventKind::LongPressEnd);
  pressed_ = false;
  holdFired_ = false;
}

void Toggle2D::CountHold() { CountLongPress(pressed_, holdFired_, holdTime_); }

void Toggle2D::OnEnabled() { ShowDisabledLook(disabledImage.Get(), onImage.Get(), false, false); }

void Toggle2D::OnDisabled() { ShowDisabledLook(disabledImage.Get(), onImage.Get(), true, false); }

// ---- Repeater2D -------------------------------------------------------------

void Repeater2D::Init() {
  if (initialised_) return;
  InteractiveElement2D::Init();
  for (Quad2D* quad : {pressedImage.Get(), disabledImage.Get()}) {
    if (quad == nullptr) continue;
    quad->Init();
    quad->SetShown(false);
  }
}

void Repeater2D::SetColor(float r, float g, float b, float a) { ColorImages(pressedImage.Get(), r, g, b, a); }
void Repeater2D::SetOverlayColor(float r, float g, float b, float a) {
  OverlayImages(pressedImage.Get(), r, g, b, a);
}
void Repeater2D::SetAlpha(float a) { AlphaImages(pressedImage.Get(), a); }
void Repeater2D::ResetColor() { ResetImages(pressedImage.Get()); }
void Repeater2D::ShowUnavailable() { AvailableImages(pressedImage.Get(), false); }
void Repeater2D::ShowAvailable() { AvailableImages(pressedImage.Get(), true); }

void Repeater2D::OnPress() {
  if (pressedImage) {
    pressedImage->SetShown(true);
    currentImageQuad_ = pressedImage;
    if (imageQuad) imageQuad->SetShown(false);
  }
  if (textInstance_) textInstance_->SetHighlighted(true);
  held_ = true;
  PlayTouchSound(ownSounds, pressClip, true);
  moveDelta_ = {0.0f, 0.0f};
}

void Repeater2D::NormalLook() {
  held_ = false;
  if (pressedImage) pressedImage->SetShown(false);
  currentImageQuad_ = imageQuad;
  if (imageQuad) imageQuad->SetShown(true);
  if (textInstance_) textInstance_->SetHighlighted(false);
}

void Repeater2D::OnRelease() {
  NormalLook();
  PlayTouchSound(ownSounds, releaseClip, false);
  moveDelta_ = {0.0f, 0.0f};
}

void Repeater2D::OnCancel() { NormalLook(); }

void Repeater2D::OnHold() {
  held_ = true;
  moveDelta_ = {0.0f, 0.0f};
  Raise(UiEventKind::LongPress);
}

void Repeater2D::OnMove(float, float, float dx, float dy) {
  held_ = true;
  moveDelta_ = {dx, dy};
  Raise(UiEventKind::LongPress);
}

}  // namespace game
