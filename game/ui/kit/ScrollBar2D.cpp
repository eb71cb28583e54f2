/*
 * Shows a scroll position as a thumb on a track and fades both. SetThumb and SetPosition place the
 * thumb and, unless they return early, call Reveal, which only arms the fade state; Update then
 * counts it down and sends the alpha out through ApplyAlpha. The alpha shown is the caller's base
 * alpha times the fade level, kept apart so that fading does not lose the caller's value.
 */
#include "game/ui/kit/ScrollBar2D.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "game/ui/kit/VeskerUI.h"

namespace game {

void ScrollBar2D::Init() {
  if (initialised_) return;
  InteractiveElement2D::Init();
  if (thumb) thumb->Init();
}

void ScrollBar2D::Start() {
  ApplyInitialText();
  if (!imageQuad) return;
  if (Vertical()) {
    imageQuad->SetSize(thickness, trackLength);
  } else {
    imageQuad->SetSize(trackLength, thickness);
  }
}

void ScrollBar2D::SetActive(bool active) {
  InteractiveElement2D::SetActive(active);
  if (active) Hide();
}

void ScrollBar2D::ApplyAlpha() {
  const float a = baseAlpha_ * level_;
  // The base version is called by name: this class's SetAlpha would store the product as the base
  // alpha and call back here without end.
  InteractiveElement2D::SetAlpha(a);
  if (thumb) thumb->SetAlpha(a);
}

void ScrollBar2D::SetAlpha(float a) {
  baseAlpha_ = a;
  ApplyAlpha();
}

void ScrollBar2D::ResetColor() {
  baseAlpha_ = 1.0f;
  ApplyAlpha();
}

void ScrollBar2D::ShowUnavailable() {
  InteractiveElement2D::ShowUnavailable();
  if (thumb) thumb->ShowUnavailable();
}

void ScrollBar2D::ShowAvailable() {
  InteractiveElement2D::ShowAvailable();
  if (thumb) thumb->ShowAvailable();
}

void ScrollBar2D::Hide() {
  fading_ = false;
  level_ = 0.0f;
  hold_ = 0.0f;
  InteractiveElement2D::SetAlpha(0.0f);
  if (thumb) thumb->SetAlpha(0.0f);
}

void ScrollBar2D::Reveal() {
  level_ = 1.0f;
  hold_ = 1.0f;
  fading_ = true;
}

void ScrollBar2D::Update() {
  if (!autoFade || !fading_) return;
  const float dt = VeskerUI::realDelta();
  if (hold_ > 0.0f) {
    hold_ -= dt;
  } else {
    level_ -= 2.0f * dt;
    if (level_ <= 0.0f) {
      level_ = 0.0f;
      fading_ = false;
    }
  }
  ApplyAlpha();
}

void ScrollBar2D::SetThumb(float f, float p) {
  if (f > 0.99f) return;
  float d = f;
  // Overscroll shortens the thumb while its outer end stays put. With f 0.25 and range 100, p -0.2
  // gives length 10 at 0, and p 1.2 gives length 10 at 90.
  if (p < 0.0f) {
    d = f + (1.0f - f) * p;
    p = 0.0f;
  } else if (p > 1.0f) {
    d = f - (1.0f - f) * (p - 1.0f);
  }
  if (d <= 0.0f) return;
  if (thumb) {
    const float length = std::clamp(d, 0.0f, 1.0f) * range;
    const float s = (1.0f - f) * range * p;
    if (Vertical()) {
      thumb->SetSize(thumb->GetSize().x, length);
      thumb->SetPosition(0.0f, -s);
    } else {
      thumb->SetSize(length, thumb->GetSize().y);
      thumb->SetPosition(s, 0.0f);
    }
  }
  Reveal();
}

void ScrollBar2D::SetPosition(float x) {
  if (range > trackLength) return;
  x = std::max(x, 0.0f);
  // The thumb (range long) travels the rest of the track; overscroll past
  // the end carries it on as far as the position says.
  const float s = x * (trackLength - range);
  if (thumb) {
    if (Vertical()) {
      thumb->SetPosition(0.0f, -s);
    } else {
      thumb->SetPosition(s, 0.0f);
    }
  }
  Reveal();
}

}  // namespace game
