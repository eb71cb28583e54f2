#pragma once
// Brings its object in by shrinking it from a large size to its own over a
// short time while it turns, then puts the object's rotation back and
// removes itself (the object stays). Presentation only: engine frame time.

#include "engine/math/Quaternion.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class PopInEffect : public engine::MonoBehaviour {
 public:
  void Awake() override;
  void Start() override;
  void Update() override;

  float startScale = 10.0f;
  float duration = 0.3f;
  // Degrees about the up axis each frame, whatever the frame's length.
  float turnStep = 0.2f;

  float elapsed() const { return elapsed_; }

 private:
  engine::Ref<engine::Transform> own_;
  engine::Quaternion startRotation_;
  float elapsed_ = 0.0f;
};

}  // namespace game
