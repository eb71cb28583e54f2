/*
 * Turns one finger move into a scroll direction per axis, running the same edge rule once for the
 * width and once for the height.
 */
#include "game/models/TouchCameraController.h"

#include "game/ui/kit/ScreenResolution.h"

namespace game {

namespace {
int32_t EdgeDirection(float p, float d, float extent, float zone, int32_t current) {
  // At extent 1000 and zone 0.2 the edges lie below 200 and above 800.
  if (p < extent * zone) {
    if (d > 1.0f) return -1;
    if (d < -1.0f) return 0;
    return current;
  }
  if (p > extent * (1.0f - zone)) {
    if (d > 1.0f) return 0;
    if (d < -1.0f) return 1;
    return current;
  }
  return 0;
}
}  // namespace

void TouchCameraController::EdgeScrollAt(float x, float y, float dx, float dy) {
  edgeDirX = EdgeDirection(x, dx, static_cast<float>(ScreenResolution::GetWidth()), edgeZoneX, edgeDirX);
  edgeDirY = EdgeDirection(y, dy, static_cast<float>(ScreenResolution::GetHeight()), edgeZoneY, edgeDirY);
}

}  // namespace game
