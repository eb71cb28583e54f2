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

void Button2D::SetColor(float r, float g, float b, float a) {
  if (imageQuad) imageQuad->SetColor(r, g, b, a);
  if (pressedImage) pressedImage->SetColor(r, g, b, a);
  if (textInstance_) textInstance_->SetMaterialColor(r, g, b, a);
}

void Button2D::SetOverlayColor(float r, float g, float b, float a) {
  if (imageQuad) imageQuad->SetOverlayColor(r, g, b, a);
  if (pressedImage) pressedImage->SetOverlayColor(r, g, b, a);
}

void Button2D::SetAlpha(float a) {
  if (imageQuad) imageQuad->SetAlpha(a);
  if (pressedImage) pressedImage->SetAlpha(a);
  if (textInstance_) textInstance_->SetAlpha(a);
}

void Button2D::ResetColor() {
  if (imageQuad) imageQuad->ResetColor();
  if (pressedImage) pressedImage->ResetColor();
  if (textInstance_) textInstance_->RestoreMaterial();
}

void Button2D::ShowUnavailable() {
  if (imageQuad) imageQuad->ShowUnavailable();
  if (pressedImage) pressedImage->ShowUnavailable();
}

void Button2D::ShowAvailable() {
  if (imageQuad) imageQuad->ShowAvailable();
  if (pressedImage) pressedImage->ShowAvailable();
}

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
  VeskerUI* root = VeskerUI::Find();
  if (root != nullptr) {
    if (ownSounds) {
      root->PlaySound(pressClip);
    } else {
      root->PlayPressSound();
    }
  }
  held_ = true;
  holdTime_ = 0.0f;
}

void Button2D::OnRelease() {
  NormalLook();
  VeskerUI* root = VeskerUI::Find();
  if (root != nullptr) {
    if (ownSounds) {
      root->PlaySound(releaseClip);
    } else {
      root->PlayReleaseSound();
    }
  }
  held_ = false;
  longPressFired_ = false;
}

void Button2D::OnCancel() {
  NormalLook();
  if (longPressFired_) Raise(UiEventKind::LongPressEnd);
  held_ = false;
  longPressFired_ = false;
}

void Button2D::CountHold() {
  if (!held_) return;
  holdTime_ += VeskerUI::realDelta();
  if (holdTime_ > kLongPressSeconds) {
    Raise(UiEventKind::LongPress);
    held_ = false;
    longPressFired_ = true;
  }
}

void Button2D::OnHold() { CountHold(); }

void Button2D::OnMove(float, float, float, float) { CountHold(); }

void Button2D::OnEnabled() {
  if (disabledImage) {
    disabledImage->SetShown(false);
    if (imageQuad) imageQuad->SetShown(true);
    currentImageQuad_ = imageQuad;
    if (pressedImage) pressedImage->SetShown(false);
  }
  if (textInstance_) textInstance_->SetDisabledLook(false);
}

void Button2D::OnDisabled() {
  if (disabledImage) {
    disabledImage->SetShown(true);
    currentImageQuad_ = disabledImage;
    if (imageQuad) imageQuad->SetShown(false);
    if (pressedImage) pressedImage->SetShown(false);
  }
  if (textInstance_) textInstance_->SetDisabledLook(true);
}

}  // namespace game
