/*
 * Places an interface object over a world point by projecting that point through a world camera
 * each time the camera or the point has moved. Start caches the transform and the scale slope, the
 * setters choose between a followed object and a fixed position, and Update does the projection,
 * the move and the optional scaling.
 */
#include "game/ui/kit/UILabel3D.h"

#include "engine/object/GameObject.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/VeskerUI.h"

namespace game {

namespace {
// Compares squared lengths, so points closer than about 0.00001 units count as unmoved.
bool Same(const engine::Vector3& a, const engine::Vector3& b) { return (a - b).sqrMagnitude() < 1e-10f; }
}  // namespace

void UILabel3D::Start() {
  own_ = transform();
  // With the default settings this is (1 - 0.5) / (20 - 10) = 0.05 per unit of depth. The check
  // avoids dividing by zero when both distances are equal.
  if (farDistance - nearDistance > 0.0f) slope_ = (1.0f - minScale) / (farDistance - nearDistance);
  if (camera_) cameraTransform_ = camera_->transform();
  minScale = 0.7f;
}

void UILabel3D::SetTarget(engine::Transform* target) {
  target_ = target;
  fixedMode_ = false;
}

void UILabel3D::SetFixedPosition(float x, float y, float z) {
  fixedPosition_ = {x, y, z};
  fixedMode_ = true;
}

void UILabel3D::SetCamera(engine::Camera* camera) {
  camera_ = camera;
  if (camera != nullptr) cameraTransform_ = camera->transform();
}

void UILabel3D::SetVisible(bool visible) {
  engine::Transform* t = transform();
  for (int i = 0; i < t->childCount(); ++i) {
    engine::Transform* child = t->GetChild(i);
    if (auto* element = child->GetComponent<Element2D>()) {
      element->SetVisible(visible);
    } else {
      child->gameObject()->SetActive(visible);
    }
  }
  gameObject()->SetActive(visible);
}

void UILabel3D::Update() {
  if (!target_ && !fixedMode_) return;
  if (!cameraTransform_ || !camera_ || !own_) return;
  const engine::Vector3 cameraPosition = cameraTransform_->position();
  const engine::Vector3 followed = fixedMode_ ? fixedPosition_ : target_->position();
  if (Same(cameraPosition, lastCamera_)) {
    if (Same(followed, lastFollowed_)) return;
    lastFollowed_ = followed;
  } else {
    lastCamera_ = cameraPosition;
  }
  // x and y are fractions of the view, 0.5 being its middle, and z is the depth. On a 960 wide
  // screen without margins, 0.5 * 960 - 480 puts the label at 0.
  projected_ = camera_->WorldToViewportPoint(followed + worldOffset);
  VeskerUI* root = VeskerUI::Find();
  const engine::Vector2 visible = root != nullptr ? root->visibleSize()
                                                  : engine::Vector2{VeskerUI::kDesignWidth, VeskerUI::kDesignHeight};
  const engine::Vector2 margins = VeskerUI::margins();
  // Measured from the design screen's corner, then moved to the interface's
  // own origin at its centre, where the interface camera looks: the label
  // stands over its point.
  const float x = projected_.x * visible.x - margins.x - VeskerUI::kDesignWidth / 2.0f;
  const float y = projected_.y * visible.y - margins.y - VeskerUI::kDesignHeight / 2.0f;
  own_->SetPosition({x + screenOffset.x, y + screenOffset.y, own_->position().z});
  if (!scaleByDistance || projected_.z == lastDepth_) return;
  const float depth = projected_.z;
  lastDepth_ = depth;
  if (depth < nearDistance) {
    own_->SetLocalScale({1.0f, 1.0f, 1.0f});
  } else if (depth > farDistance) {
    own_->SetLocalScale({minScale, minScale, minScale});
  } else if (farDistance - nearDistance > 0.0f) {
    // At depth 15 this gives (20 - 15) * 0.05 + 0.7 = 0.95.
    const float s = (farDistance - depth) * slope_ + minScale;
    own_->SetLocalScale({s, s, s});
  }
}

}  // namespace game
