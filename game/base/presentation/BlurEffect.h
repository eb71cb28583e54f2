#pragma once
// A full-screen blur on a camera: a quarter-size downsample, then four
// multi-tap passes spreading outwards, all through pooled temporaries and one
// material shared by every blur.

#include <memory>

#include "engine/object/MonoBehaviour.h"

namespace engine {
class Material;
class Shader;
}  // namespace engine

namespace game {

class BlurEffect : public engine::MonoBehaviour {
 public:
  // Not saved with the scene, not shown in it.
  static constexpr int kHideFlags = 52;

  // Off without image effects, without a shader or with one the device
  // cannot run.
  void Start() override;
  void OnDisable() override;
  void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;

  // The shared material, made from blurShader on first use.
  engine::Material* GetMaterial();
  static engine::Material* sharedMaterial() { return material_.get(); }
  static void ResetToStart() { material_.reset(); }

  float blurSpread = 0.5f;
  std::shared_ptr<engine::Shader> blurShader;

 private:
  static inline std::shared_ptr<engine::Material> material_;
};

}  // namespace game
