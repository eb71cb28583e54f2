/*
 * Turns a fraction from 0 to 1 into the length of a fill quad and keeps the end cap at its far
 * end. Start places the pieces, then SetValue does the layout, visibility and band colour in one
 * pass; activation and the timed fill in Update go through SetValue too. Colour and availability
 * calls reach the base element first, then whichever pieces are set.
 */
#include "game/ui/kit/ProgressBar2D.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Convert.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/text/NumberText.h"
#include "game/ui/kit/UiEventKind.h"

namespace game {

void ProgressBar2D::Init() {
  if (initialised_) return;
  InteractiveElement2D::Init();
  ForPieces([](Quad2D& q) { q.Init(); });
}

// The fill is placed before SetValue runs, because SetValue measures the end cap's place from the
// fill's position.
void ProgressBar2D::Start() {
  ApplyInitialText();
  if (startCap) {
    startCap->SetPosition(offset.x, offset.y);
    if (fill) {
      const engine::Vector2 cap = startCap->GetSize();
      if (orientation != kHorizontal) {
        fill->SetPosition(offset.x, offset.y - cap.y);
      } else {
        fill->SetPosition(offset.x + cap.x, offset.y);
      }
    }
  } else if (fill) {
    fill->SetPosition(offset.x, offset.y);
  }
  SetValue(value);
}

void ProgressBar2D::SetActive(bool active) {
  InteractiveElement2D::SetActive(active);
  // SetValue hides the pieces while the bar is inactive in the hierarchy, so it must run again on
  // activation.
  if (active) SetValue(value);
}

void ProgressBar2D::SetValue(float f) {
  value = std::clamp(f, 0.0f, 1.0f);
  const float span = maxLength - minLength;
  // With lengths 1 and 100 the span is 99: 0.5 gives 49.5, rounded to 50 units, and a full bar is
  // 99.
  length_ = engine::SaturateToInt32(std::nearbyint(value * span));
  if (length_ == 0) {
    ForPieces([](Quad2D& q) { q.SetShown(false); });
  } else if (length_ >= 1 && fill) {
    const bool shown = gameObject()->activeInHierarchy();
    ForPieces([&](Quad2D& q) { q.SetShown(shown); });
    const float length = static_cast<float>(length_);
    const engine::Vector3 at = fill->GetLocalPosition();
    if (orientation == kHorizontal) {
      fill->SetSize(length, fill->GetSize().y);
      if (endCap) endCap->SetPosition(at.x + length, at.y);
    } else if (orientation == kVertical) {
      // Down from the start cap, with the end cap at the far end.
      fill->SetSize(fill->GetSize().x, length);
      if (endCap) endCap->SetPosition(at.x, at.y - length);
    }
  }
  if (!BandsActive()) return;
  // The first bound not below the value wins: with bounds 0.3, 0.6 and 1, a value of 0.5 takes
  // band 1.
  size_t band = 0;
  for (size_t i = 0; i < bandThresholds.size(); ++i) {
    if (value <= bandThresholds[i]) {
      band = i;
      break;
    }
  }
  if (band >= bandColours.size()) return;
  const engine::Color c = bandColours[band];
  ForPieces([&](Quad2D& q) { q.SetColor(c.r, c.g, c.b, c.a); });
}

std::string ProgressBar2D::DumpState() const {
  return "progress " + engine::FormatRoundTrip(value);
}

void ProgressBar2D::FillOverTime(float duration) {
  if (duration == 0.0f) return;
  filling_ = true;
  fillStart_ = value;
  fillDuration_ = duration;
  fillElapsed_ = 0.0f;
}

void ProgressBar2D::Update() {
  if (!filling_) return;
  if (fillElapsed_ >= fillDuration_) {
    // The fill's state is cleared before the event, so a handler can start another fill without
    // losing it here.
    filling_ = false;
    SetValue(1.0f);
    fillElapsed_ = 0.0f;
    fillStart_ = 0.0f;
    Raise(UiEventKind::FillComplete);
    return;
  }
  fillElapsed_ += engine::Time::deltaTime();
  // From 0.2 over 2 seconds, 1 second in gives 0.2 + 1 * 0.8 / 2 = 0.6. SetValue clamps an
  // overshoot, and the next Update completes the fill.
  SetValue(fillStart_ + fillElapsed_ * (1.0f - fillStart_) / fillDuration_);
}

void ProgressBar2D::SetColor(float r, float g, float b, float a) {
  InteractiveElement2D::SetColor(r, g, b, a);
  ForPieces([&](Quad2D& q) { q.SetColor(r, g, b, a); });
}
void ProgressBar2D::SetOverlayColor(float r, float g, float b, float a) {
  InteractiveElement2D::SetOverlayColor(r, g, b, a);
  ForPieces([&](Quad2D& q) { q.SetOverlayColor(r, g, b, a); });
}
void ProgressBar2D::SetAlpha(float a) {
  InteractiveElement2D::SetAlpha(a);
  ForPieces([&](Quad2D& q) { q.SetAlpha(a); });
}
void ProgressBar2D::ResetColor() {
  InteractiveElement2D::ResetColor();
  // Band colours are only made opaque, since a full reset would lose them until the next SetValue.
  if (BandsActive()) {
    ForPieces([](Quad2D& q) { q.SetAlpha(1.0f); });
  } else {
    ForPieces([](Quad2D& q) { q.ResetColor(); });
  }
}
void ProgressBar2D::ShowUnavailable() {
  InteractiveElement2D::ShowUnavailable();
  ForPieces([](Quad2D& q) { q.ShowUnavailable(); });
}
void ProgressBar2D::ShowAvailable() {
  InteractiveElement2D::ShowAvailable();
  ForPieces([](Quad2D& q) { q.ShowAvailable(); });
}

}  // namespace game
