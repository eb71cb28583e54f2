#pragma once
// An element that hosts a 3D model, drawn by its own preview camera.

#include <string>

#include "engine/math/Vector3.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "game/ui/kit/Element2D.h"

namespace game {

class Element3D : public Element2D {
 public:
  // Prefab settings.
  engine::Vector3 rotation{0.0f, 0.0f, 0.0f};  // Euler angles in degrees applied to a new model
  engine::Ref<engine::Camera> previewCamera;
  bool fitCamera = false;

  void Init() override;
  void SetActive(bool active) override;

  // Keeps the preview framing the same design area on a taller screen.
  void FitCameraToScreen();
  // Replaces (and destroys) the current model; null only removes it.
  void SetModel(engine::GameObject* model);
  engine::GameObject* GetModel() const { return model_.Get(); }
  // The preview camera's framing for the window dump: "camera 6 at (5.22, 8.3)".
  std::string DumpState() const override;

 private:
  engine::Ref<engine::GameObject> model_;
};

}  // namespace game
