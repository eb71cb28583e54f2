#pragma once
// Turns its object to look at the target transform every frame; nothing
// while there is no target.

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

namespace game {

class LookAtTarget : public engine::MonoBehaviour {
 public:
  void Update() override {
    if (target) transform()->LookAt(target.Get());
  }

  engine::Ref<engine::Transform> target;  // scene setting
};

}  // namespace game
