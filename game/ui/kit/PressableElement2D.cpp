/*
 * Gives a touchable element its faces, touch sounds and long press. An element has a normal image,
 * a second one that the subclass names through SecondImage, and maybe a disabled one;
 * currentImageQuad_ follows the face on show. A press shows the second face and starts the hold,
 * CountLongPress advances it, and a release or cancel ends both.
 */
#include "game/ui/kit/PressableElement2D.h"

#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/VeskerUI.h"

namespace game {

void PressableElement2D::Init() {
  if (initialised_) return;
  InteractiveElement2D::Init();
  const bool second = StartsWithSecondImage();
  if (Quad2D* quad = SecondImage().Get()) {
    quad->Init();
    quad->SetShown(second);
  }
  // Starts hidden whatever the element's state; ShowDisabledLook brings it up.
  if (disabledImage) {
    disabledImage->Init();
    disabledImage->SetShown(false);
  }
  if (second && SecondImage()) currentImageQuad_ = SecondImage();
}

void PressableElement2D::SetColor(float r, float g, float b, float a) {
  if (imageQuad) imageQuad->SetColor(r, g, b, a);
  if (SecondImage()) SecondImage()->SetColor(r, g, b, a);
  if (textInstance_) textInstance_->SetMaterialColor(r, g, b, a);
}

// Unlike SetColor, this leaves the text alone.
void PressableElement2D::SetOverlayColor(float r, float g, float b, float a) {
  if (imageQuad) imageQuad->SetOverlayColor(r, g, b, a);
  if (SecondImage()) SecondImage()->SetOverlayColor(r, g, b, a);
}

void PressableElement2D::SetAlpha(float a) {
  if (imageQuad) imageQuad->SetAlpha(a);
  if (SecondImage()) SecondImage()->SetAlpha(a);
  if (textInstance_) textInstance_->SetAlpha(a);
}

void PressableElement2D::ResetColor() {
  if (imageQuad) imageQuad->ResetColor();
  if (SecondImage()) SecondImage()->ResetColor();
  if (textInstance_) textInstance_->RestoreMaterial();
}

// Greys both faces, the hidden one included, so that a change of face keeps the look.
void PressableElement2D::ShowUnavailable() {
  for (Quad2D* quad : {imageQuad.Get(), SecondImage().Get()}) {
    if (quad != nullptr) quad->ShowUnavailable();
  }
}

void PressableElement2D::ShowAvailable() {
  for (Quad2D* quad : {imageQuad.Get(), SecondImage().Get()}) {
    if (quad != nullptr) quad->ShowAvailable();
  }
}

void PressableElement2D::OnPress() {
  ShowSecondLook(true);
  PlayTouchSound(true);
  StartHold();
}

void PressableElement2D::OnRelease() {
  ShowSecondLook(false);
  PlayTouchSound(false);
  EndHold(false);
}

// Makes no sound, unlike a release, and passes true so that a long press already reported gets its
// end event.
void PressableElement2D::OnCancel() {
  ShowSecondLook(false);
  EndHold(true);
}

void PressableElement2D::ShowSecondLook(bool second) {
  const engine::Ref<Quad2D>& image = SecondImage();
  if (second) {
    // Without a second image the normal one stays up, and only the text shows the press.
    if (image) {
      image->SetShown(true);
      currentImageQuad_ = image;
      if (imageQuad) imageQuad->SetShown(false);
    }
  } else {
    if (image) image->SetShown(false);
    currentImageQuad_ = imageQuad;
    if (imageQuad) imageQuad->SetShown(true);
  }
  if (textInstance_) textInstance_->SetHighlighted(second);
}

// With a picture of its own, the state swaps images at each call. Without one, the faces are
// greyed or restored only when the state changes. Disabling hides the second image in the picture
// case; enabling hides it only if hideSecondOnEnable is set.
void PressableElement2D::ShowDisabledLook(bool disabled, bool hideSecondOnEnable) {
  const bool was = disabledLook_;
  disabledLook_ = disabled;
  if (disabledImage) {
    disabledImage->SetShown(disabled);
    if (imageQuad) imageQuad->SetShown(!disabled);
    currentImageQuad_ = disabled ? disabledImage : imageQuad;
    if (SecondImage() && (disabled || hideSecondOnEnable)) SecondImage()->SetShown(false);
  } else if (disabled != was) {
    // No picture of its own for it: its faces, whatever they show, in greys.
    disabled ? PressableElement2D::ShowUnavailable() : PressableElement2D::ShowAvailable();
  }
  if (textInstance_) textInstance_->SetDisabledLook(disabled);
}

void PressableElement2D::PlayTouchSound(bool press) const {
  VeskerUI* root = VeskerUI::Find();
  if (root == nullptr) return;
  if (ownSounds) {
    root->PlaySound(press ? pressClip : releaseClip);
  } else if (press) {
    root->PlayPressSound();
  } else {
    root->PlayReleaseSound();
  }
}

void PressableElement2D::StartHold() {
  held_ = true;
  holdTime_ = 0.0f;
}

// Needs calling every frame while held, as each call adds one frame's real time. Clearing held_
// makes the event fire once per hold.
void PressableElement2D::CountLongPress() {
  if (!held_) return;
  holdTime_ += VeskerUI::realDelta();
  if (holdTime_ > kLongPressSeconds) {
    Raise(UiEventKind::LongPress);
    held_ = false;
    longPressFired_ = true;
  }
}

// LongPressEnd is raised only for a cancel after LongPress; a release, or a cancel before the
// limit, just clears the flags.
void PressableElement2D::EndHold(bool cancelled) {
  if (cancelled && longPressFired_) Raise(UiEventKind::LongPressEnd);
  held_ = false;
  longPressFired_ = false;
}

}  // namespace game
