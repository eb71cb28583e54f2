/*
 * Turns one rendered frame of a camera into a still picture and draws that in place of the live
 * scene, through a blit pass computed pixel by pixel on the CPU. RequestCapture raises a flag that
 * the next OnRenderImage uses up: it copies the frame, then empties the camera's culling mask.
 * Later frames read only the copy, the tint and scale_, which Show and SetZoom change between
 * frames. Awake records the mask and clear flags that RestoreCamera puts back; Disable alone does
 * not restore them.
 */
#include "game/ui/windows/PopupBackdropEffect.h"

#include <algorithm>
#include <string>

#include "engine/io/SystemInfo.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/media/Graphics.h"
#include "engine/object/GameObject.h"

namespace game {

namespace {

// Pass 1: the capture scaled about the centre by the matrix, times the tint.
// The capture's colours are weighted by their alpha (drawn over transparent
// black), so the tint's alpha weighs all four.
void DrawScaledTinted(engine::BlitPixels source, engine::BlitTarget destination, const engine::Material& material) {
  const engine::Color tint = material.GetColor(std::string(PopupBackdropEffect::kTintProperty));
  const float scale = material.GetMatrix(std::string(PopupBackdropEffect::kMatrixProperty)).m00;
  const auto channel = [](uint8_t v, float k) {
    return static_cast<uint8_t>(std::clamp(static_cast<float>(v) * k + 0.5f, 0.0f, 255.0f));
  };
  // Colours are weighted by the tint's alpha, alpha itself once: with a tint of (1, 1, 1, 0.5) a
  // channel of 200 becomes 200 * 0.5 + 0.5 = 100.5, stored as 100.
  const float kr = tint.r * tint.a, kg = tint.g * tint.a, kb = tint.b * tint.a;
  for (int y = 0; y < destination.height; ++y) {
    engine::Color32* row = destination.pixels + static_cast<ptrdiff_t>(y) * destination.width;
    // Works backwards from the target pixel's centre to a place in the capture. At scale 0.5 and
    // height 100, row 25 gives 0.5 + (0.255 - 0.5) / 0.5 = 0.01, the capture's top edge, while row
    // 24 gives -0.01 and stays transparent. A scale of zero or less yields -1, which fails the
    // range test below and also avoids the division.
    const float v = scale > 0.0f ? 0.5f + ((static_cast<float>(y) + 0.5f) / destination.height - 0.5f) / scale : -1.0f;
    for (int x = 0; x < destination.width; ++x) {
      const float u = scale > 0.0f ? 0.5f + ((static_cast<float>(x) + 0.5f) / destination.width - 0.5f) / scale : -1.0f;
      if (u < 0.0f || u >= 1.0f || v < 0.0f || v >= 1.0f) {
        row[x] = engine::Color32{0, 0, 0, 0};
        continue;
      }
      const engine::Color32 t = source.pixels[static_cast<ptrdiff_t>(v * source.height) * source.width +
                                              static_cast<ptrdiff_t>(u * source.width)];
      row[x] = engine::Color32{channel(t.r, kr), channel(t.g, kg), channel(t.b, kb), channel(t.a, tint.a)};
    }
  }
}

}  // namespace

std::shared_ptr<engine::Shader> PopupBackdropEffect::RegisterShader() {
  // The pass is set again on every call, but the shader is registered only if the lookup finds
  // none.
  engine::Graphics::SetBlitPass(std::string(kShaderName), kDrawPass, &DrawScaledTinted);
  if (auto found = engine::Shader::Find(std::string(kShaderName))) return found;
  return engine::Shader::Register(std::string(kShaderName), {std::string(kTintProperty), std::string(kMatrixProperty)});
}

void PopupBackdropEffect::RequestCapture() {
  captureRequested_ = true;
  if (engine::Camera* camera = camera_.Get()) engine::Graphics::RequestRenderedPixels(*camera);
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
  // The lookup must precede IsSupported, which counts a missing shader as unsupported and so
  // switches the effect off.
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
  // The scale is the inverse of the zoom: a zoom of 2 gives 0.5, so the capture fills the middle
  // half of the target in each direction.
  scale_ = 1.0f / zoom;
}

void PopupBackdropEffect::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
  if (captureRequested_) {
    // Made once and then reused, so later captures overwrite it at the size of the first: a 1280 x
    // 720 source gives 640 x 360.
    if (!capture_) {
      const int width = source ? source->width() / 2 : 0;
      const int height = source ? source->height() / 2 : 0;
      capture_ = std::make_unique<engine::RenderTexture>(width, height, 0,
                                                         static_cast<engine::RenderTextureFormat>(captureFormat));
    }
    engine::Graphics::Blit(source, capture_.get());
    // Only after the copy is taken may the mask go to 0; from then on the camera draws no objects
    // until RestoreCamera.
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
