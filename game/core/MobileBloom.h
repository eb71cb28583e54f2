#pragma once
// The camera image effect that the effects switch turns on and off: a bloom
// drawn at a quarter of the screen's resolution (an eighth for sources 2048
// pixels wide or more), brightened by a flash that decays over about a third
// of a second.
//
// The bloom shader is ours: pass 1 extracts the bright parts into the first
// work image, pass 6 blurs them into the second, pass 0 adds that (kBloomTexture)
// onto the picture, scaled by kBloomParameter's w.

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/media/Material.h"
#include "engine/media/Shader.h"
#include "engine/object/MonoBehaviour.h"

namespace game {

class MobileBloom : public engine::MonoBehaviour {
 public:
  static constexpr std::string_view kShaderName = "Hidden/MobileBloom";
  static constexpr std::string_view kBloomParameter = "_BloomParams";
  static constexpr std::string_view kBloomTexture = "_BloomTex";
  static constexpr int kHideFlags = 52;  // neither saved nor shown
  static constexpr float kFlashDecayPerSecond = 2.75f;

  // The bloom shader, registered with the engine's shaders on first use.
  static std::shared_ptr<engine::Shader> RegisterShader();

  void Start() override;
  void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;
  void OnDestroy() override;

  void Flash() { FlashAmount = 1.0f; }
  // Image effects and render textures, and the shader, work on this device.
  bool CheckSupport() const;
  // Unsupported: switched off and false; otherwise the work format chosen.
  bool CheckResources();
  // The material from the shader, once.
  void CreateMaterial();
  void Enable() { SetEnabled(true); }
  void Disable() { SetEnabled(false); }

  // What every camera image effect checks and picks: image effects, render
  // textures and the shader work on this device; the work images' format
  // (RGB565 where the device has it).
  static bool EffectSupported(const std::shared_ptr<engine::Shader>& shader);
  static int32_t WorkFormat();

  // The size of the two work images for a source of width by height.
  static void WorkSize(int width, int height, int& workWidth, int& workHeight);

  float BloomIntensity = 0.5f;
  float FlashAmount = 0.0f;
  std::shared_ptr<engine::Shader> BloomShader;
  std::shared_ptr<engine::Material> BloomMaterial;
  int32_t TextureFormat = 7;
};

}  // namespace game
