#pragma once
// The confirm or cancel panel of a held building (one bought and not yet
// placed). What stands is what the placement uses: its building and whether
// the confirm button is enabled (not while the placement is invalid). Its
// elements come with pending(PlacementConfirmPanel::BuildPrefab).

#include "engine/object/Ref.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
}

namespace game {

class PlacementConfirmPanel : public Screen2DHandler {
 public:
  void SetTarget(engine::GameObject* object) { target = engine::Ref<engine::GameObject>(object); }
  void SetConfirmEnabled(bool enabled) { confirmEnabled = enabled; }

  engine::Ref<engine::GameObject> target;
  bool confirmEnabled = true;
};

}  // namespace game
