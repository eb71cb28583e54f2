#pragma once
// Keeps an object parallel to the image plane of the camera it is given (the
// entry board's camera), turning whenever that camera moves or turns. There is
// no fallback camera: without a live, active target it stays as it is.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

namespace engine {
class Component;
}  // namespace engine

namespace game {

class BoardCameraFacer : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Transform> target;
  engine::Transform* self = nullptr;
  engine::Vector3 lastTargetPosition;
  engine::Quaternion lastTargetRotation = engine::Quaternion::identity;

  void Start() override;
  void Update() override;
  void SetTarget(const engine::Component* component);
  void FaceNow();
};

}  // namespace game
