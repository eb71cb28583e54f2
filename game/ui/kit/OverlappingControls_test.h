// The shown controls whose touch areas overlap a control's, so a test can
// say that nothing else takes the finger aimed at it.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/ui/kit/InteractiveElement2D.h"

namespace game::testing {

// The names of the shown controls under `root` (not the control itself nor
// what holds it, nor a window's screen-wide catcher behind everything)
// whose touch areas overlap the control's.
inline std::vector<std::string> ControlsOverlapping(const InteractiveElement2D& control, const engine::Transform& root) {
  constexpr float kCatcherWidth = 2048.0f;
  struct Box {
    float x0, y0, x1, y1;
  };
  const auto box = [](const InteractiveElement2D& e) {
    const engine::Vector3 at = e.transform()->position();
    const HitRect& r = e.hitRect;
    return Box{at.x + r.x, at.y - r.y - r.height, at.x + r.x + r.width, at.y - r.y};
  };
  const Box mine = box(control);
  std::vector<std::string> names;
  for (InteractiveElement2D* other : root.gameObject()->GetComponentsInChildren<InteractiveElement2D>()) {
    if (other == &control || !other->gameObject()->activeInHierarchy() || other->hitRect.width >= kCatcherWidth ||
        control.transform()->IsChildOf(other->transform())) {
      continue;
    }
    const Box o = box(*other);
    if (std::min(mine.x1, o.x1) > std::max(mine.x0, o.x0) && std::min(mine.y1, o.y1) > std::max(mine.y0, o.y0)) {
      names.push_back(other->gameObject()->name());
    }
  }
  return names;
}

}  // namespace game::testing
