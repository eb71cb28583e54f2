#pragma once
// The one marker object an ability type keeps for its whole class (a pooled
// effect placed at its target). The registry clears it when a battle ends.
// Each thread has its own, with its battle (Battle).

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace game {

class AbilityMarker {
 public:
  static inline thread_local engine::Ref<engine::GameObject> marker;

  // Destroys the marker when it is alive and forgets it.
  static void Clear();
};

}  // namespace game
