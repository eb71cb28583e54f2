/*
 * Destroys the calling thread's marker if alive, then empties the reference.
 */
#include "game/battle/abilities/AbilityMarker.h"

namespace game {

void AbilityMarker::Clear() {
  if (engine::GameObject* object = marker.Get()) engine::Object::Destroy(object);
  marker.Reset();
}

}  // namespace game
