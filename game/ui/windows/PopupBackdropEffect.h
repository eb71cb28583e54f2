#pragma once
// The full-screen image effect of animated screen transitions: on a camera,
// it captures one rendered frame at half resolution, stops the camera from
// drawing the scene (culling mask 0), and from then on draws only that
// frozen capture, scaled about the centre and tinted, with pass 1 of its
// shader. The animated camera asks for the capture, sets scale and tint each
// frame and switches the effect off when the transition ends.
//
// The shader is ours: pass 1 samples the capture through kMatrixProperty
// (scaled about the centre; outside the scaled capture stays transparent)
// and multiplies it by kTintProperty.

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/media/Camera.h"
#include "engine/media/Material.h"
#include "engine/media/RenderTexture.h"
#include "engine/media/Shader.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace game {

class PopupBackdropEffect : public engine::MonoBehaviour {
 public:
  static constexpr std::string_view kShaderName = "Hidden/Vesker UI Blend Screen";
  static constexpr std::string_view kTintProperty = "_Tint";
  static constexpr std::string_view kMatrixProperty = "_ScaleMatrix";
  static constexpr int kHideFlags = 52;  // neither saved nor shown
  static constexpr int kDrawPass = 1;

  // The effect's shader, registered with the engine's shaders on first use.
  static std::shared_ptr<engine::Shader> RegisterShader();

  std::shared_ptr<engine::Shader> shader;
  std::shared_ptr<engine::Material> material;
  engine::Color tint{1.0f, 1.0f, 1.0f, 1.0f};
  int32_t captureFormat = 7;  // the engine's default render-texture format

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;

  bool IsSupported() const;
  void ClearCamera();
  void RestoreCamera();
  void Show(float r, float g, float b, float a);
  void Enable() { SetEnabled(true); }
  void Disable() { SetEnabled(false); }
  // The camera's next render hands the effect what it drew.
  void RequestCapture();
  // A zoom of 0 keeps the scale: the transition clips never reach it, and a
  // division by it would hand the shader an infinite matrix.
  void SetZoom(float zoom);

  float scale() const { return scale_; }
  bool captureRequested() const { return captureRequested_; }
  engine::RenderTexture* capture() const { return capture_.get(); }

 private:
  engine::Ref<engine::Camera> camera_;
  engine::CameraClearFlags savedClearFlags_ = engine::CameraClearFlags::Skybox;
  std::unique_ptr<engine::RenderTexture> capture_;
  int32_t savedCullingMask_ = -1;
  float scale_ = 1.0f;
  bool captureRequested_ = false;
};

}  // namespace game
