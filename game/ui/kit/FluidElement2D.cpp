/*
 * Multiplies each ratio by the screen's width or height, so 0.5 of 1136 gives x = 568, and keeps
 * the object's z.
 */
#include "game/ui/kit/FluidElement2D.h"

#include "game/core/ScreenResolution.h"

namespace game {

void FluidElement2D::Apply() {
  // Lets Apply work even when it is called before Awake has run.
  if (cachedTransform_ == nullptr) cachedTransform_ = transform();
  const engine::Vector3 p = cachedTransform_->localPosition();
  cachedTransform_->SetLocalPosition({ratioX * static_cast<float>(ScreenResolution::GetWidth()),
                                      ratioY * static_cast<float>(ScreenResolution::GetHeight()), p.z});
}

}  // namespace game
