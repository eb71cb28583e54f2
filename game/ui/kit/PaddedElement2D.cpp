/*
 * Shifts an object outward, towards its anchored edge or corner, by the interface's margins plus
 * its own padding. Start does so only on an adapted interface.
 */
#include "game/ui/kit/PaddedElement2D.h"

#include "game/ui/kit/VeskerUI.h"

namespace game {

void PaddedElement2D::Start() {
  cachedTransform_ = transform();
  if (VeskerUI::adapted() && anchor != ScreenAnchor::Center) Apply();
}

// The move adds to the present position, so a second call shifts the object again. Margins of 40
// and 0 with paddings of 10 and 5 move a TopLeft object by -50 and 5.
void PaddedElement2D::Apply() {
  if (cachedTransform_ == nullptr) cachedTransform_ = transform();
  const engine::Vector2 m = VeskerUI::margins();
  const float mx = m.x + paddingX;
  const float my = m.y + paddingY;
  engine::Vector3 move;
  switch (anchor) {
    case ScreenAnchor::TopLeft: move = {-mx, my, 0.0f}; break;
    case ScreenAnchor::Top: move = {0.0f, my, 0.0f}; break;
    case ScreenAnchor::TopRight: move = {mx, my, 0.0f}; break;
    case ScreenAnchor::Left: move = {-mx, 0.0f, 0.0f}; break;
    case ScreenAnchor::Right: move = {mx, 0.0f, 0.0f}; break;
    case ScreenAnchor::BottomLeft: move = {-mx, -my, 0.0f}; break;
    case ScreenAnchor::Bottom: move = {0.0f, -my, 0.0f}; break;
    case ScreenAnchor::BottomRight: move = {mx, -my, 0.0f}; break;
    default: return;
  }
  cachedTransform_->SetLocalPosition(cachedTransform_->localPosition() + move);
}

}  // namespace game
