/*
 * Keeps a selected state on top of the pressable element's press handling: on release, cancel and
 * enable the normal look comes back first, then a selected button shows its pressed image again.
 */
#include "game/ui/kit/Button2D.h"

#include "game/ui/kit/ButtonLook.h"

namespace game {

void Button2D::Init() {
  if (initialised_) return;
  // Before the images bind their materials, so a reset goes back to the face.
  ButtonLook::Dress(*this);
  PressableElement2D::Init();
}

void Button2D::SetPressedTexture(std::shared_ptr<engine::Texture> texture) {
  if (pressedImage && texture) pressedImage->SetTexture(std::move(texture));
}

void Button2D::SetSelected(bool selected) {
  selected_ = selected;
  ButtonLook::ShowSelected(*this, selected);
  // While the disabled look shows, only selected_ is stored; OnEnabled applies it later.
  if (!ShowsDisabledLook()) ShowSecondLook(selected);
}

void Button2D::OnRelease() {
  PressableElement2D::OnRelease();
  if (selected_) ShowSecondLook(true);
}

void Button2D::OnCancel() {
  PressableElement2D::OnCancel();
  if (selected_) ShowSecondLook(true);
}

void Button2D::OnEnabled() {
  ShowDisabledLook(false, true);
  if (selected_) ShowSecondLook(true);
}

}  // namespace game
