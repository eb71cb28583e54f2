#pragma once
// Put on a model a window shows in its 3D element: the model and, once its
// entity's own model stands, the entity's children go on the preview layer
// that only the preview cameras draw; the model turns slowly about the
// vertical axis unless told not to.

#include <string_view>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace game {

class CombatEntity;

class PreviewModelComponent : public engine::MonoBehaviour {
 public:
  static constexpr std::string_view kPreviewLayer = "UI3D";

  float speed = 0.1f;  // degrees per second
  bool noSpin = false;

  void Start() override;
  void Update() override;

  bool childrenMoved() const { return childrenMoved_; }

 private:
  engine::Ref<CombatEntity> entity_;
  bool childrenMoved_ = false;
};

}  // namespace game
