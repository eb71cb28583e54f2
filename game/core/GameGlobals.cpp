/*
 * Turns touch positions into angles, edge-scroll directions and three-finger swipe steps. The
 * functions keep no state of their own: a gesture lives in the points and flags that the caller
 * passes back in on each frame. SampleThreeFingers relies on Beyond to tell a swipe from a hand
 * that merely trembles.
 */
#include "game/core/GameGlobals.h"

#include <cmath>

#include "engine/input/Input.h"
#include "game/core/ScreenResolution.h"

namespace game {

float GameGlobals::SignedAngle(const engine::Vector2& a, const engine::Vector2& b) {
  // The arguments are the cross product of b with a and their dot product; both scale with the
  // lengths, so nothing needs normalizing. For a = (0, 1) and b = (1, 0) this is atan2(1, 0), or
  // 90 degrees.
  return std::atan2(a.y * b.x - a.x * b.y, a.x * b.x + a.y * b.y) * 57.29578f;
}

int32_t GameGlobals::EdgeDirection(float p, float d, float extent, float zone, int32_t current) {
  // With extent 1000 and zone 0.25 the low zone is p < 250 and the high one p > 750; 250 itself
  // lies outside. Returning the current direction lets a finger resting at the edge go on
  // scrolling.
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

// Nothing here clears started, so the caller must do so before a new gesture. dx and dy are
// written only when there is a step and otherwise keep the caller's values.
void GameGlobals::SampleThreeFingers(engine::Vector3* const start[3], engine::Vector3* const previous[3],
                                     bool& started, bool& moved, float threshold, float& dx, float& dy) {
  const engine::Touch t[3] = {engine::Input::GetTouch(0), engine::Input::GetTouch(1), engine::Input::GetTouch(2)};
  const engine::Vector3 p[3] = {{t[0].position.x, t[0].position.y, 0.0f},
                                {t[1].position.x, t[1].position.y, 0.0f},
                                {t[2].position.x, t[2].position.y, 0.0f}};
  const auto keep = [&] {
    for (int i = 0; i < 3; ++i) *previous[i] = p[i];
  };
  if (!started) {
    started = true;
    for (int i = 0; i < 3; ++i) *start[i] = *previous[i] = p[i];
    moved = false;
    return;
  }
  bool anyMoved = false, allMoved = true;
  for (const engine::Touch& touch : t) {
    anyMoved = anyMoved || touch.phase == engine::TouchPhase::Moved;
    allMoved = allMoved && touch.phase == engine::TouchPhase::Moved;
  }
  if (!anyMoved) {
    keep();
    return;
  }
  // The distance is measured from the start, so slow drift adds up: with threshold 10, x going
  // 100, 104, 108, 112 passes at 112. The step given then is 4, not 12, because the previous
  // points follow every frame.
  if (!moved) {
    for (int i = 0; i < 3; ++i) moved = moved || Beyond(*start[i], p[i], threshold);
    if (!moved) {
      keep();
      return;
    }
  }
  if (allMoved) {
    bool movedY = false, movedX = false;
    for (int i = 0; i < 3; ++i) {
      movedY = movedY || p[i].y != previous[i]->y;
      movedX = movedX || p[i].x != previous[i]->x;
    }
    if (movedY) dy = p[0].y - previous[0]->y;
    if (movedX) {
      dx = p[0].x - previous[0]->x;
      if (p[0].y > static_cast<float>(ScreenResolution::GetHeight() / 2)) dx = -dx;
    }
  }
  keep();
}

bool GameGlobals::Beyond(const engine::Vector3& a, const engine::Vector3& b, float threshold) {
  // Each axis counts alone: an offset of (8, 8) is not beyond 10, although the distance is about
  // 11.3.
  return std::fabs(a.x - b.x) > threshold || std::fabs(a.y - b.y) > threshold;
}

}  // namespace game
