/*
 * Shrinks the camera image to a quarter of its width and height, then redraws it four times at
 * different offsets before copying it out. Start switches the component off where this cannot run.
 * The material is static: GetMaterial makes it from the shader of whichever blur asks first, and
 * disabling one blur drops it for all, so the next call makes it again from the caller's shader.
 */
#include "game/base/presentation/BlurEffect.h"

#include <vector>

#include "engine/io/SystemInfo.h"
#include "engine/math/Vector2.h"
#include "engine/media/Graphics.h"
#include "engine/media/Material.h"
#include "engine/media/RenderTexture.h"
#include "engine/media/Shader.h"
#include "game/core/ClientSession.h"

namespace game {

void BlurEffect::Start() {
  if (!engine::SystemInfo::supportsImageEffects()) {
    SetEnabled(false);
    return;
  }
  engine::Material* material = blurShader ? GetMaterial() : nullptr;
  if (material == nullptr || !material->shader() || !material->shader()->isSupported()) SetEnabled(false);
}

void BlurEffect::OnDisable() { material_.reset(); }

engine::Material* BlurEffect::GetMaterial() {
  if (!material_ && blurShader) {
    material_ = std::make_shared<engine::Material>(blurShader);
    material_->SetHideFlags(kHideFlags);
  }
  return material_.get();
}

void BlurEffect::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
  if (source == nullptr) return;
  engine::Material* material = GetMaterial();
  const int width = source->width() / 4;
  const int height = source->height() / 4;
  engine::RenderTexture* current = engine::RenderTexture::GetTemporary(width, height, 0);
  engine::Graphics::BlitMultiTap(source, current, material, {engine::Vector2(0.0f, 0.0f)});
  // A spread of 0.5 makes e 1, so the offsets are (-1, -1), (2, 2), (-1, 1) and (1, -1).
  const float e = blurSpread + 0.5f;
  const engine::Vector2 offsets[] = {{-e, -e}, {2 * e, 2 * e}, {-e, e}, {e, -e}};
  for (const engine::Vector2& offset : offsets) {
    engine::RenderTexture* next = engine::RenderTexture::GetTemporary(width, height, 0);
    engine::Graphics::BlitMultiTap(current, next, material, {offset});
    // The texture goes back to the pool only after the draw that reads it, so this method holds at
    // most two at a time.
    engine::RenderTexture::ReleaseTemporary(current);
    current = next;
  }
  engine::Graphics::Blit(current, destination);
  engine::RenderTexture::ReleaseTemporary(current);
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::BlurEffect, &BlurEffect::ResetToStart);
}  // namespace

}  // namespace game
