/*
 * Measure takes a snapshot: a later resolution change leaves the stored ratio as it was until
 * Measure is called again.
 */
#include "game/core/ScreenAspectInfo.h"

#include "game/ui/kit/ScreenResolution.h"

namespace game {

ScreenAspectInfo& ScreenAspectInfo::Instance() {
  static ScreenAspectInfo info;
  return info;
}

void ScreenAspectInfo::Measure() {
  const int32_t height = ScreenResolution::GetHeight();
  if (height <= 0) return;
  aspect = static_cast<float>(ScreenResolution::GetWidth()) / static_cast<float>(height);
}

}  // namespace game
