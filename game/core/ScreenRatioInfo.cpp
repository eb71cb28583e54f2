/*
 * Both sizes become floats before the division: 1136 by 640 gives 1.775, where integers would give
 * 1.
 */
#include "game/core/ScreenRatioInfo.h"

#include "game/core/ScreenResolution.h"

namespace game {

ScreenRatioInfo& ScreenRatioInfo::Instance() {
  static ScreenRatioInfo info;
  return info;
}

void ScreenRatioInfo::Measure() {
  const int32_t height = ScreenResolution::GetHeight();
  if (height <= 0) return;
  ratio = static_cast<float>(ScreenResolution::GetWidth()) / static_cast<float>(height);
}

}  // namespace game
