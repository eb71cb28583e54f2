#pragma once
// The component a map object holds for its footprint: shows the scene's
// shared footprint view (SceneRefs::layoutViewB, the cell grid) on the
// object's footprint, every cell drawn as valid or blocked.

#include <cstdint>

#include "engine/object/MonoBehaviour.h"

namespace game {

class FootprintMarker : public engine::MonoBehaviour {
 public:
  // Style 0: each footprint cell valid when free (or the object's own),
  // blocked otherwise; style 1 all valid; style 2 all blocked.
  void Show(int32_t style);
  void Hide();
};

}  // namespace game
