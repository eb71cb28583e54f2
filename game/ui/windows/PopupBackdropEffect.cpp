#include "game/ui/windows/PopupBackdropEffect.h"

#include <string>

#include "engine/io/SystemInfo.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/media/Graphics.h"
#include "engine/object/GameObject.h"

namespace game {

std::shared_ptr<engine::Shader> PopupBackdropEffect::RegisterShader() {
  if (auto found = engine::Shader::Find(std::string(kShaderName))) return found;
  return engine::Shader::Register(std::string(kShaderName), {std::string(kTintProperty), std::string(kMatrixProperty)});
}

void PopupBackdropEffect::Awake() {
  camera_ = gameObject()->GetComponent<engine::Camera>();
  if (engine::Camera* camera = camera_.Get()) {
    savedCullingMask_ = camera->cullingMask();
    savedClearFlags_ = camera->clearFlags();
  }
}

bool PopupBackdropEffect::IsSupported() const {
  return engine::SystemInfo::supportsImageEffects() && engine::SystemInfo::supportsRenderTextures() && shader &&
         shader->isSupported();
}

void PopupBackdropEffect::Start() {
  if (!shader) shader = engine::Shader::Find(std::string(kShaderName));
  if (!IsSupported()) SetEnabled(false);
  if (!material && shader) {
    material = std::make_shared<engine::Material>(shader);
    material->SetHideFlags(kHideFlags);
  }
}

void PopupBackdropEffect::OnDestroy() {
  material.reset();
  capture_.reset();
}

void PopupBackdropEffect::ClearCamera() {
  if (engine::Camera* camera = camera_.Get()) {
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
  }
}

void PopupBackdropEffect::RestoreCamera() {
  if (engine::Camera* camera = camera_.Get()) {
    camera->SetCullingMask(savedCullingMask_);
    camera->SetClearFlags(savedClearFlags_);
  }
}

void PopupBackdropEffect::Show(float r, float g, float b, float a) {
  tint = engine::Color(r, g, b, a);
  SetEnabled(true);
}

void PopupBackdropEffect::SetZoom(float zoom) {
  if (zoom == 0.0f) return;
  scale_ = 1.0f / zoom;
}

void PopupBackdropEffect::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
  if (captureRequested_) {
    if (!capture_) {
      const int width = source ? source->width() / 2 : 0;
      const int height = source ? source->height() / 2 : 0;
      capture_ = std::make_unique<engine::RenderTexture>(width, height, 0,
                                                         static_cast<engine::RenderTextureFormat>(captureFormat));
    }
    engine::Graphics::Blit(source, capture_.get());
    if (engine::Camera* camera = camera_.Get()) camera->SetCullingMask(0);
    captureRequested_ = false;
  }
  if (!material) return;
  if (!capture_) {
    // Nothing captured yet: pass the frame through rather than draw nothing.
    engine::Graphics::Blit(source, destination);
    return;
  }
  material->SetColor(std::string(kTintProperty), tint);
  material->SetMatrix(std::string(kMatrixProperty),
                      engine::Matrix4x4::TRS(engine::Vector3(0.0f, 0.0f, 0.0f), engine::Quaternion::identity,
                                             engine::Vector3(scale_, scale_, scale_)));
  engine::Graphics::Blit(capture_.get(), destination, material.get(), kDrawPass);
}

}  // namespace game
