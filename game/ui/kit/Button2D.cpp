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

}  // namespace game
