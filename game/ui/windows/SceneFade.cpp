/*
 * Steps and paints the fade overlay once per Draw call. A fade-out ends by handing over to
 * SceneSwitcher, which loads the pending scene; a fade-in just removes the overlay. SetFadeIn or
 * SetFadeOut must run before Start, which reads the direction.
 */
#include "game/ui/windows/SceneFade.h"

#include <algorithm>

#include "engine/io/Screen.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/media/GUI.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/ui/windows/SceneSwitcher.h"

namespace game {

void SceneFade::SetFadeIn() {
  alpha = 1.0f;
  fadingIn = true;
  skipNextStep = true;
}

void SceneFade::SetFadeOut() {
  alpha = 0.0f;
  fadingIn = false;
  skipNextStep = true;
}

void SceneFade::Start() {
  // Without a texture there is nothing to paint, so the overlay goes at once, and a fade-out still
  // loads its scene.
  if (overlayTexture) return;
  engine::Object::Destroy(gameObject());
  if (!fadingIn) SceneSwitcher::Instance().LoadPendingNow();
}

void SceneFade::Draw() {
  bool completed = false;
  if (skipNextStep) {
    skipNextStep = false;
  } else {
    ++stepsTaken;
    // A frame of 0.03 seconds over a duration of 1.5 gives a step of 0.02. The clamp limits a long
    // frame to one full fade.
    const float step = std::clamp(engine::Time::deltaTime() / duration, 0.0f, 1.0f);
    if (fadingIn) {
      alpha -= step;
      if (alpha < 0.0f) {
        alpha = 0.0f;
        engine::Object::Destroy(gameObject());
      }
    } else {
      // The test uses the sum before it is capped, so landing exactly on 1 waits for one more
      // pass.
      completed = alpha + step > 1.0f;
      alpha = std::min(alpha + step, 1.0f);
      if (audioSource) audioSource->SetVolume(std::max(audioSource->volume() - step, 0.0f));
    }
  }
  const engine::Color previous = engine::GUI::color();
  engine::GUI::SetColor(engine::Color(alpha, alpha, alpha, alpha));
  engine::GUI::DrawTexture(engine::Rect(0.0f, 0.0f, static_cast<float>(engine::Screen::width()),
                                        static_cast<float>(engine::Screen::height())),
                           overlayTexture.get());
  engine::GUI::SetColor(previous);
  // The load comes after painting, so the covered screen is drawn first, and finished keeps a
  // later pass from loading again.
  if (completed && !finished) {
    audioSource.Reset();
    engine::Object::Destroy(gameObject());
    finished = true;
    SceneSwitcher::Instance().LoadPendingNow();
  }
}

}  // namespace game
