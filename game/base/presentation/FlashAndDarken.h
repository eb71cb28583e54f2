#pragma once
// A full-screen flash or darkening on a camera. What stands here are its
// defaults and its start-up: it finds its shader, switches itself off on a
// device without image effects or render textures or with a shader the
// device cannot run, and makes its material. The timed drawing comes with
// the camera effects.

#include <memory>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/object/MonoBehaviour.h"

namespace engine {
class Material;
class Shader;
}  // namespace engine

namespace game {

class FlashAndDarken : public engine::MonoBehaviour {
 public:
  static constexpr std::string_view kShaderName = "Hidden/FlashAndDarken";
  static constexpr int kHideFlags = 52;  // neither saved nor shown

  void Start() override;
  // The device runs image effects and render textures, and the shader.
  bool CheckSupport() const;
  void CreateMaterial();

  engine::Color firstColor{0.5f, 0.5f, 0.5f, 1.0f};   // reached when darkening
  engine::Color secondColor{0.5f, 0.5f, 0.5f, 1.0f};  // reached when flashing
  float firstAmount = 0.2f;                           // fade-in seconds
  float secondAmount = 0.2f;                          // fade-out seconds
  std::shared_ptr<engine::Shader> shader;
  std::shared_ptr<engine::Material> material;
};

}  // namespace game
