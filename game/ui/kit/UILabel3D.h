#pragma once
// Keeps a piece of interface (its own object and the kit elements under it)
// over a point of the 3D world seen through a world camera: a followed
// object's position or a fixed world position. Each frame it projects that
// point into the kit's design space, moves its object there and, when asked,
// shrinks the label with the distance from the camera.

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/media/Camera.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

namespace game {

class UILabel3D : public engine::MonoBehaviour {
 public:
  // Scene settings.
  engine::Vector2 screenOffset{0.0f, 0.0f};
  engine::Vector3 worldOffset{0.0f, 0.0f, 0.0f};
  bool scaleByDistance = false;
  float nearDistance = 10.0f;
  float farDistance = 20.0f;
  float minScale = 0.5f;  // the slope is taken from this; Start then sets 0.7

  void Start() override;
  void Update() override;

  void SetTarget(engine::Transform* target);
  engine::Transform* GetTarget() const { return target_.Get(); }
  void SetFixedPosition(float x, float y, float z);
  void SetCamera(engine::Camera* camera);
  engine::Camera* GetCamera() const { return camera_.Get(); }
  void SetVisible(bool visible);
  engine::Transform* GetOwnTransform() const { return own_.Get(); }

  float scaleSlope() const { return slope_; }
  engine::Vector3 projectedPoint() const { return projected_; }

 private:
  engine::Ref<engine::Transform> target_;
  engine::Ref<engine::Camera> camera_;
  engine::Ref<engine::Transform> own_;
  bool fixedMode_ = false;
  engine::Vector3 fixedPosition_{0.0f, 0.0f, 0.0f};
  float slope_ = 1.0f;
  engine::Vector3 projected_{0.0f, 0.0f, 0.0f};
  engine::Vector3 lastFollowed_{0.0f, 0.0f, 0.0f};
  engine::Vector3 lastCamera_{0.0f, 0.0f, 0.0f};
  float lastDepth_ = 0.0f;
  engine::Ref<engine::Transform> cameraTransform_;
};

}  // namespace game
