/*
 * Copies the main camera's rotation to its object in LateUpdate.
 */
#include "game/battle/demo/DemoBillboard.h"

#include "engine/media/Camera.h"
#include "engine/object/Transform.h"

namespace game {

void DemoBillboard::LateUpdate() {
  // Without a main camera, the rotation stays.
  if (const engine::Camera* camera = engine::Camera::main()) transform()->SetRotation(camera->transform()->rotation());
}

}  // namespace game
