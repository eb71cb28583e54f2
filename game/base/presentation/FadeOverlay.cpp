/*
 * Turns requests to reveal, cover or hold into one alpha, which every GUI pass first moves and
 * then draws. The reveals and covers go through Begin, which rewrites the whole fade state, so a
 * new request replaces one in progress.
 */
#include "game/base/presentation/FadeOverlay.h"

#include <algorithm>

#include "engine/io/Screen.h"
#include "engine/media/GUI.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"

namespace game {

void FadeOverlay::Begin(float seconds, float startAlpha, bool reveal, bool second) {
  duration = seconds == 0.0f ? kDefaultDuration : seconds;
  alpha = startAlpha;
  revealing = reveal;
  covering = !reveal;
  // The pass after a request draws the start alpha unchanged, so a long first frame cannot swallow
  // part of the fade.
  skipNextStep = true;
  holding = false;
  useSecondTexture = second;
}

void FadeOverlay::StartReveal(float seconds) { Begin(seconds, 1.0f, true, false); }
void FadeOverlay::StartRevealSecond(float seconds) { Begin(seconds, 1.0f, true, true); }
void FadeOverlay::StartCover(float seconds) { Begin(seconds, 0.0f, false, false); }
void FadeOverlay::StartCoverSecond(float seconds) { Begin(seconds, 0.0f, false, true); }

void FadeOverlay::Hold() {
  alpha = 1.0f;
  revealing = false;
  covering = false;
  skipNextStep = false;
  holding = true;
  useSecondTexture = false;
}

void FadeOverlay::StartDelayedReveal(float delay, float seconds) { StartCoroutine(DelayedReveal(delay, seconds)); }

engine::IEnumerator FadeOverlay::DelayedReveal(float delay, float seconds) {
  co_await engine::WaitForSeconds{delay};
  // Runs when the wait ends, whatever the overlay is doing by then, and replaces that state.
  StartReveal(seconds);
}

void FadeOverlay::StepAlpha() {
  if (skipNextStep) {
    skipNextStep = false;
    return;
  }
  if (holding) {
    alpha = 1.0f;
    return;
  }
  // A zero duration cannot come from the operations (they take 1.5 for 0);
  // one set directly changes the alpha fully in one pass.
  const float step = duration > 0.0f ? std::clamp(engine::Time::deltaTime() / duration, 0.0f, 1.0f) : 1.0f;
  if (revealing) {
    alpha -= step;
    // Strictly below zero, so a reveal that lands exactly on 0 is drawn clear for one more pass.
    // Over 0.5 s with frames of 0.125 s, the fourth moving pass reaches 0 and the fifth destroys
    // the object.
    if (alpha < 0.0f) {
      alpha = 0.0f;
      engine::Object::Destroy(gameObject());
    }
  } else if (covering) {
    alpha = std::min(alpha + step, 1.0f);
  }
}

void FadeOverlay::OnGUI() {
  StepAlpha();
  const std::shared_ptr<engine::Texture>& texture = useSecondTexture ? secondTexture : firstTexture;
  // The alpha goes into all four channels, so the tint darkens as it turns transparent.
  engine::GUI::SetColor(engine::Color(alpha, alpha, alpha, alpha));
  engine::GUI::DrawTexture(engine::Rect(0.0f, 0.0f, static_cast<float>(engine::Screen::width()),
                                        static_cast<float>(engine::Screen::height())),
                           texture.get());
}

void FadeOverlay::Start() {
  if (!firstTexture) engine::Object::Destroy(gameObject());
}

}  // namespace game
