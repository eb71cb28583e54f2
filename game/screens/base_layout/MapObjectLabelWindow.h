#pragma once
// The window bound to one map object while the base layout is edited. So
// far what the base selection and the line placement use: its object, and
// its dismissal.

#include "engine/object/Ref.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
}

namespace game {

class MapObjectLabelWindow : public Screen2DHandler {
 public:
  void SetTarget(engine::GameObject* object) { target = engine::Ref<engine::GameObject>(object); }
  // Forgets its object and closes.
  void Dismiss();

  engine::Ref<engine::GameObject> target;
};

}  // namespace game
