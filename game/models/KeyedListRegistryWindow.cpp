// The registry's door to the item window.

#include "game/models/KeyedListRegistry.h"

namespace game {

void KeyedListRegistry::OpenItemWindow() {
  if (openItemWindowStep != nullptr) openItemWindowStep();
}

}  // namespace game
