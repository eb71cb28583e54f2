#pragma once
// A main-scene component with three named children: a surface that sinks a
// little as the main camera rises (so the ground's edge stays hidden from
// high views), and a texture source and target between which a battle
// ability's special view borrows the main texture. Reached through Current,
// the instance that started last; it is not cleared when that instance goes,
// so users test it before use.

#include <memory>
#include <string_view>

#include "engine/media/Texture.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class SceneSurfaceSet : public engine::MonoBehaviour {
 public:
  static constexpr std::string_view kSurfaceName = "surface";
  static constexpr std::string_view kTextureSourceName = "surface_texture_source";
  static constexpr std::string_view kTextureTargetName = "surface_texture_target";
  // Below this camera height the surface stays at 0; above it sinks by
  // 1/500 per unit, down to kLowestSurface.
  static constexpr float kSinkStartHeight = 20.0f;
  static constexpr float kSinkPerHeight = 500.0f;
  static constexpr float kLowestSurface = -0.03f;

  static inline engine::Ref<SceneSurfaceSet> Current;

  void Start() override { Init(); }
  void Update() override { FollowCameraHeight(); }

  // Becomes Current and finds the three children (a missing one stays empty).
  void Init();
  // Nothing without a main camera or a surface, or while the camera's height
  // is the one of the last move.
  void FollowCameraHeight();
  // The surface's height for a camera height.
  static float SurfaceHeightFor(float cameraHeight);
  // The target's own material takes the source's main texture; the target's
  // texture before it is kept for RestoreTexture. A second borrow keeps the
  // texture the target shows then, which is the borrowed one.
  void BorrowTexture();
  // The kept texture back on the target; the kept one is forgotten either way.
  void RestoreTexture();

  engine::Ref<engine::Transform> surface;
  engine::Ref<engine::Transform> textureSource;
  engine::Ref<engine::Transform> textureTarget;
  float lastCameraHeight = 0.0f;
  std::shared_ptr<engine::Texture> savedTexture;
};

}  // namespace game
