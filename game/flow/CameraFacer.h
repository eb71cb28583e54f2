#pragma once
// Keeps an object parallel to the image plane of the scene's main camera,
// so world labels, sprites and flat effects show their front. While a battle
// ability shows the battle through a camera of its own (the main camera's
// object is switched off then), the object follows that camera, and goes back
// to the main camera once its object is active again.

#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

namespace engine {
class Component;
}  // namespace engine

namespace game {

class CameraFacer : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Transform> target;  // the camera faced; may be unset
  engine::Transform* self = nullptr;
  engine::Vector3 lastTargetPosition;

  // Faces the main camera when there is one.
  void Start() override;
  // Turns when the camera faced has moved (its turn alone does not count).
  void Update() override;
  // Faces the component's transform from the next frame on.
  void SetTarget(const engine::Component* component);
  void FaceNow() { Face(target.Get()); }

  // The forward axis of `self` against the camera's view, up kept upwards;
  // nothing without a camera.
  static void FaceAlong(engine::Transform* self, const engine::Transform* camera);
  // Moved farther than the engine's equality tolerance.
  static bool Moved(const engine::Vector3& a, const engine::Vector3& b);

 private:
  void Face(const engine::Transform* camera) { FaceAlong(self, camera); }
};

}  // namespace game
