/*
 * Draws the bloom over the camera picture by way of two temporary work images. Start registers the
 * effect with the graphics settings, finds the shader, checks the device and makes the material,
 * and only then applies the stored effects switch. Rendering copies the picture unchanged while
 * there is no material.
 */
#include "game/core/MobileBloom.h"

#include <algorithm>
#include <string>

#include "engine/io/SystemInfo.h"
#include "engine/math/Vector4.h"
#include "engine/media/Graphics.h"
#include "engine/media/RenderTexture.h"
#include "engine/runtime/Time.h"
#include "game/core/GraphicsSettings.h"

namespace game {

std::shared_ptr<engine::Shader> MobileBloom::RegisterShader() {
  // Looking the name up first lets repeated calls share one registered shader.
  if (auto shader = engine::Shader::Find(std::string(kShaderName))) return shader;
  return engine::Shader::Register(std::string(kShaderName), {std::string(kBloomParameter), std::string(kBloomTexture)});
}

void MobileBloom::Start() {
  // Registering before the checks lets the settings reach the effect even when it starts switched
  // off.
  GraphicsSettings::Instance().SetImageEffect(this);
  if (!BloomShader) BloomShader = engine::Shader::Find(std::string(kShaderName));
  CheckResources();
  CreateMaterial();
  // Only ever switches off: enabling here would undo the refusal of CheckResources on an
  // unsupported device.
  if (!GraphicsSettings::Instance().IsEffectsEnabled()) SetEnabled(false);
}

bool MobileBloom::EffectSupported(const std::shared_ptr<engine::Shader>& shader) {
  return engine::SystemInfo::supportsImageEffects() && engine::SystemInfo::supportsRenderTextures() && shader &&
         shader->isSupported();
}

int32_t MobileBloom::WorkFormat() {
  return engine::SystemInfo::SupportsRenderTextureFormat(engine::RenderTextureFormat::RGB565)
             ? static_cast<int32_t>(engine::RenderTextureFormat::RGB565)
             : static_cast<int32_t>(engine::RenderTextureFormat::Default);
}

bool MobileBloom::CheckSupport() const { return EffectSupported(BloomShader); }

bool MobileBloom::CheckResources() {
  if (!CheckSupport()) {
    SetEnabled(false);
    return false;
  }
  TextureFormat = WorkFormat();
  return true;
}

void MobileBloom::CreateMaterial() {
  if (BloomMaterial || !BloomShader) return;
  BloomMaterial = std::make_shared<engine::Material>(BloomShader);
  BloomMaterial->SetHideFlags(kHideFlags);
}

void MobileBloom::WorkSize(int width, int height, int& workWidth, int& workHeight) {
  // The division drops the remainder: width 2047 gives 511 and is divided by 4, to 511; width 2048
  // gives 512 and is divided by 8, to 256. The height uses the divisor the width chose.
  const int divisor = width / 4 < 512 ? 4 : 8;
  workWidth = width / divisor;
  workHeight = height / divisor;
}

void MobileBloom::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
  if (FlashAmount > 0.0f) {
    // The clamp stops the last step at zero: a frame of 0.1 s takes off 0.275, so a flash of 0.2
    // ends at 0.
    FlashAmount = std::clamp(FlashAmount - kFlashDecayPerSecond * engine::Time::deltaTime(), 0.0f, 1.0f);
  }
  if (!BloomMaterial) {
    engine::Graphics::Blit(source, destination);
    return;
  }
  int w = 0;
  int h = 0;
  WorkSize(source ? source->width() : 0, source ? source->height() : 0, w, h);
  const auto format = static_cast<engine::RenderTextureFormat>(TextureFormat);
  engine::RenderTexture* a = engine::RenderTexture::GetTemporary(w, h, 0, format);
  engine::RenderTexture* b = engine::RenderTexture::GetTemporary(w, h, 0, format);
  // With intensity 0.5, w is 0.5 at rest and -0.5 at full flash.
  BloomMaterial->SetVector(std::string(kBloomParameter),
                           engine::Vector4(0.0f, 0.0f, 0.0f, 1.0f - BloomIntensity - FlashAmount));
  engine::Graphics::Blit(source, b, BloomMaterial.get(), 1);
  engine::Graphics::Blit(b, a, BloomMaterial.get(), 6);
  // The material holds the work image by a handle that owns nothing: the
  // pool keeps it, and it goes back below.
  BloomMaterial->SetTexture(std::string(kBloomTexture), std::shared_ptr<engine::Texture>(a, [](engine::Texture*) {}));
  engine::Graphics::Blit(source, destination, BloomMaterial.get(), 0);
  // The last pass reads a through the material, so the images go back only after it. Each
  // GetTemporary needs its release, as this runs for every rendered picture.
  engine::RenderTexture::ReleaseTemporary(a);
  engine::RenderTexture::ReleaseTemporary(b);
}

void MobileBloom::OnDestroy() {
  BloomMaterial.reset();
  GraphicsSettings::Instance().SetImageEffect(nullptr);
}

}  // namespace game
