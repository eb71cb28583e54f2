#pragma once
// The main scene's camera, as the scene references publish it at their start
// (SceneRefs::mainCamera is this field): code below the client that renders
// or measures through the main camera, the window manager's screen capture
// among it, reads it here. Empty while no scene has published one.

#include "engine/media/Camera.h"
#include "engine/object/Ref.h"

namespace game {

struct SceneCamera {
  static inline engine::Ref<engine::Camera> main;
};

}  // namespace game
