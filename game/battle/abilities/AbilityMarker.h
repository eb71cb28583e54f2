#pragma once
// The one marker object an ability type keeps for its whole class (a pooled
// effect placed at its target). The registry clears it when a battle ends.

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace game {

class AbilityMarker {
 public:
  static engine::Ref<engine::GameObject> marker;

  // Destroys the marker when it is alive and forgets it.
  static void Clear();
};

}  // namespace game
