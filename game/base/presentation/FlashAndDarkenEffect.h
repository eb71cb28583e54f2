#pragma once
// A timed full-screen flash or darkening on a camera: Flash or Darken starts
// it, the colour rises to its target over the fade-in and returns over the
// fade-out, and then the effect switches itself off. It switches itself off
// at start too on a device without image effects or render textures, or
// with a shader the device cannot run.

#include <memory>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/object/MonoBehaviour.h"

namespace engine {
class Material;
class RenderTexture;
class Shader;
}  // namespace engine

namespace game {

class FlashAndDarkenEffect : public engine::MonoBehaviour {
 public:
  static constexpr std::string_view kShaderName = "Hidden/FlashAndDarkenEffect";
  static constexpr std::string_view kFlashColorProperty = "_FlashColor";
  static constexpr std::string_view kDarkenColorProperty = "_DarkenColor";
  static constexpr int kHideFlags = 52;  // neither saved nor shown

  void Start() override;
  void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;
  // The device runs image effects and render textures, and the shader.
  bool CheckSupport() const;
  void CreateMaterial();

  void Flash(float fadeIn, float fadeOut);
  void Darken(float fadeIn, float fadeOut);
  void ResetTimer() { timer = 0.0f; }

  bool flashMode = false;
  // Reached when darkening.
  engine::Color firstColor{0.5f, 0.5f, 0.5f, 1.0f};
  // Reached when flashing.
  engine::Color secondColor{0.5f, 0.5f, 0.5f, 1.0f};
  // Seconds to reach the colour, and to return.
  float firstAmount = 0.2f;
  float secondAmount = 0.2f;
  std::shared_ptr<engine::Shader> shader;
  std::shared_ptr<engine::Material> material;
  float timer = 0.0f;

 private:
  void Begin(bool flash, float fadeIn, float fadeOut);
};

}  // namespace game
