#pragma once
// Where the job's fingers land on the base's map: the screen point of a
// map point, and the middle of a building's footprint.

#include "engine/math/Vector3.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/base/Building.h"
#include "game/models/SceneRefs.h"

namespace app {

// The screen point of a map point (local to the map's root); false when it
// lies behind the camera.
inline bool ScreenOfCell(float x, float z, engine::Vector3& screen) {
  const engine::Camera* camera = game::SceneRefs::mainCamera.Get();
  if (camera == nullptr) return false;
  engine::Vector3 world{x, 0.0f, z};
  if (engine::GameObject* root = game::SceneRefs::objectRoot.Get()) world = world + root->transform()->position();
  screen = camera->WorldToScreenPoint(world);
  return screen.z > 0.0f;
}

// The centre of a building's footprint, in map units.
inline void FootprintCentre(const game::Building& building, float& x, float& z) {
  const game::GridPoint cell = building.GetCell();
  const game::GridPoint size = building.GetFootprintSize();
  x = static_cast<float>(cell.x) + static_cast<float>(size.x) / 2.0f;
  z = static_cast<float>(cell.y) + static_cast<float>(size.y) / 2.0f;
}

}  // namespace app
