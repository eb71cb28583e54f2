/*
 * Draws a timed colour change over a camera's image. Flash and Darken set the mode and times,
 * reset the timer and switch the component on; each rendered image then advances the timer, works
 * out the colour and draws with it, until the time is up.
 */
#include "game/base/presentation/FlashAndDarkenEffect.h"

#include <string>

#include "engine/math/Mathf.h"
#include "engine/media/Graphics.h"
#include "engine/media/Material.h"
#include "engine/media/RenderTexture.h"
#include "engine/media/Shader.h"
#include "engine/runtime/Time.h"
#include "game/core/MobileBloom.h"

namespace game {

void FlashAndDarkenEffect::Start() {
  if (!shader) shader = engine::Shader::Find(std::string(kShaderName));
  if (!CheckSupport()) {
    // Switched off, it leaves the camera image as it is.
    SetEnabled(false);
    return;
  }
  CreateMaterial();
}

bool FlashAndDarkenEffect::CheckSupport() const { return MobileBloom::EffectSupported(shader); }

void FlashAndDarkenEffect::CreateMaterial() {
  if (material || !shader) return;
  material = std::make_shared<engine::Material>(shader);
  material->SetHideFlags(kHideFlags);
}

void FlashAndDarkenEffect::Flash(float fadeIn, float fadeOut) { Begin(true, fadeIn, fadeOut); }

void FlashAndDarkenEffect::Darken(float fadeIn, float fadeOut) { Begin(false, fadeIn, fadeOut); }

void FlashAndDarkenEffect::Begin(bool flash, float fadeIn, float fadeOut) {
  flashMode = flash;
  timer = 0.0f;
  firstAmount = fadeIn;
  secondAmount = fadeOut;
  SetEnabled(true);
}

void FlashAndDarkenEffect::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
  timer += engine::Time::deltaTime();
  // With 0.2 s each way, a timer of 0.1 is halfway to the target. At 0.2 this is already false and
  // the way back starts with t at 0, which shows the target in full.
  const bool rising = timer < firstAmount;
  // Stays 1 when the fade-out is 0, which gives the start colour at once and avoids a division by
  // zero.
  float t = 1.0f;
  if (rising) {
    if (firstAmount != 0.0f) t = engine::Mathf::Clamp01(timer / firstAmount);
  } else if (secondAmount != 0.0f) {
    t = engine::Mathf::Clamp01((timer - firstAmount) / secondAmount);
  }
  // Flashing rises from black to the flash colour; darkening from white to
  // the darken colour; both return the same way.
  const engine::Color from = flashMode ? engine::Color(0.0f, 0.0f, 0.0f, 1.0f) : engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
  const engine::Color& to = flashMode ? secondColor : firstColor;
  const engine::Color color = rising ? engine::Color::Lerp(from, to, t) : engine::Color::Lerp(to, from, t);
  // Start makes no material when its check fails, yet Flash and Darken still enable the effect;
  // the plain copy then passes the image on unchanged.
  if (material) {
    material->SetColor(std::string(flashMode ? kFlashColorProperty : kDarkenColorProperty), color);
    engine::Graphics::Blit(source, destination, material.get(), flashMode ? 1 : 0);
  } else {
    engine::Graphics::Blit(source, destination);
  }
  // Tested after drawing, so the last frame still shows the returned colour.
  if (firstAmount + secondAmount <= timer) SetEnabled(false);
}

}  // namespace game
