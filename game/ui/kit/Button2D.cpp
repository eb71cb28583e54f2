#include "game/ui/kit/Button2D.h"

namespace game {

void Button2D::SetPressedTexture(std::shared_ptr<engine::Texture> texture) {
  if (pressedImage && texture) pressedImage->SetTexture(std::move(texture));
}

}  // namespace game
