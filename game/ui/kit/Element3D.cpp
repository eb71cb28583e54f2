/*
 * Fits an element's own preview camera to the screen and keeps one model under the element. Init
 * makes the camera draw over the window, then FitCameraToScreen widens its view if the prefab asks
 * for it. SetModel owns whatever it is given until the next call replaces it.
 */
#include "game/ui/kit/Element3D.h"

#include "engine/object/Transform.h"
#include "engine/text/NumberText.h"
#include "game/ui/kit/VeskerUI.h"

namespace game {

void Element3D::Init() {
  // A repeated call must stop here: the fit below multiplies the camera's current size, so running
  // it again would enlarge the view again.
  if (initialised_) return;
  Element2D::Init();
  // The preview draws its model over the window: it clears no colour.
  if (previewCamera && previewCamera->clearFlags() != engine::CameraClearFlags::Nothing) {
    previewCamera->SetClearFlags(engine::CameraClearFlags::Depth);
  }
  if (fitCamera) FitCameraToScreen();
}

void Element3D::FitCameraToScreen() {
  VeskerUI* root = VeskerUI::Instance();
  if (!previewCamera || root == nullptr) return;
  const float a = root->visibleSize().y;
  const float b = VeskerUI::margins().y;
  // The margins lie at both ends of the visible height. With height 720, margin 40 and size 4 this
  // gives 720 / 640 * 4 = 4.5.
  previewCamera->SetOrthographicSize(a / (a - 2.0f * b) * previewCamera->orthographicSize());
}

std::string Element3D::DumpState() const {
  if (!previewCamera) return {};
  const engine::Vector3 at = previewCamera->transform()->localPosition();
  return "camera " + engine::FloatToString(previewCamera->orthographicSize()) + " at (" + engine::FloatToString(at.x) +
         ", " + engine::FloatToString(at.y) + ")";
}

void Element3D::SetActive(bool active) {
  gameObject()->SetActive(active);
  // Switched separately because the camera need not be a child of this element.
  if (previewCamera) previewCamera->gameObject()->SetActive(active);
}

void Element3D::SetModel(engine::GameObject* model) {
  // Must come before the destroy, or setting the current model again would destroy the object
  // about to be shown.
  if (model_.Get() == model) return;
  if (model_) engine::Object::Destroy(model_.Get());
  model_ = model;
  if (model == nullptr) return;
  engine::Transform* t = model->transform();
  t->SetParent(transform());
  t->SetLocalPosition(engine::Vector3::zero);
  // Turns the model from the rotation it already has; it does not reset that first.
  t->Rotate(rotation, engine::Space::Self);
}

}  // namespace game
