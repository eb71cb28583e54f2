/*
 * Keeps a surface's height in step with the main camera and lends one child's main texture to
 * another and back. Init, run at start, looks up the children the other methods work through; each
 * frame then moves the surface when the camera's height has changed. The texture exchange runs
 * only on call, and its two halves share savedTexture, so a restore does something only after a
 * borrow that kept a texture.
 */
#include "game/scene/SceneSurfaceSet.h"

#include <algorithm>
#include <string>

#include "engine/media/Camera.h"
#include "engine/media/Material.h"
#include "engine/media/Renderer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace game {

namespace {

engine::Renderer* RendererOf(engine::Transform* t) {
  return t != nullptr ? t->gameObject()->GetComponent<engine::Renderer>() : nullptr;
}

}  // namespace

void SceneSurfaceSet::Init() {
  Current = this;
  engine::Transform* own = transform();
  surface = own->Find(std::string(kSurfaceName));
  textureSource = own->Find(std::string(kTextureSourceName));
  textureTarget = own->Find(std::string(kTextureTargetName));
}

float SceneSurfaceSet::SurfaceHeightFor(float cameraHeight) {
  if (cameraHeight < kSinkStartHeight) return 0.0f;
  // At height 25 this is (20 - 25) / 500 = -0.01; at 40 it would be -0.04, so max holds it at
  // -0.03, the floor reached from height 35 on.
  return std::max((kSinkStartHeight - cameraHeight) / kSinkPerHeight, kLowestSurface);
}

void SceneSurfaceSet::FollowCameraHeight() {
  engine::Camera* camera = engine::Camera::main();
  engine::Transform* moved = surface.Get();
  if (camera == nullptr || moved == nullptr) return;
  const float h = camera->transform()->position().y;
  if (h == lastCameraHeight) return;
  moved->SetPosition(engine::Vector3{0.0f, SurfaceHeightFor(h), 0.0f});
  lastCameraHeight = h;
}

void SceneSurfaceSet::BorrowTexture() {
  // Dropped before the checks, so a borrow that stops early leaves RestoreTexture nothing to put
  // back.
  savedTexture.reset();
  engine::Renderer* from = RendererOf(textureSource.Get());
  engine::Renderer* to = RendererOf(textureTarget.Get());
  if (from == nullptr || to == nullptr) return;
  const std::shared_ptr<engine::Material> fromMaterial = from->material();
  const std::shared_ptr<engine::Material> toMaterial = to->material();
  if (!fromMaterial || !toMaterial) return;
  savedTexture = toMaterial->mainTexture();
  toMaterial->SetMainTexture(fromMaterial->mainTexture());
}

void SceneSurfaceSet::RestoreTexture() {
  if (savedTexture) {
    if (engine::Renderer* to = RendererOf(textureTarget.Get())) {
      if (const std::shared_ptr<engine::Material> toMaterial = to->material()) toMaterial->SetMainTexture(savedTexture);
    }
  }
  savedTexture.reset();
}

}  // namespace game
