/*
 * Keeps a slider's fraction, handle position, shown number and touch area in step. Init records
 * where the handles rest. A value set from code goes through SetValue, which places the handles
 * from the fraction; a drag works the other way, moving the handle and reading the fraction from
 * where it lands. Both refresh the shown number, but only a drag raises Changed. A press swaps in
 * the drag rectangle and the pressed image, and release and cancel both end in EndDrag.
 */
#include "game/ui/kit/Slider2D.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/math/Convert.h"
#include "engine/physics/BoxCollider.h"
#include "engine/text/NumberText.h"
#include "game/ui/kit/UiEventKind.h"

namespace game {

void Slider2D::Init() {
  if (initialised_) return;
  InteractiveElement2D::Init();
  if (handle) {
    handle->Init();
    const engine::Vector3 p = handle->GetLocalPosition();
    // SetValue counts from this point, so it is read once, before a value has moved the handle;
    // read later, it would add the old offset to the new one.
    handleRest_ = {p.x, p.y};
    grabOffset_ = {hitRect.x - p.x, hitRect.y - p.y};
  }
  if (pressedHandle) {
    pressedHandle->Init();
    const engine::Vector3 p = pressedHandle->GetLocalPosition();
    pressedRest_ = {p.x, p.y};
  }
}

void Slider2D::Start() {
  // The initial text goes first because SetValue then writes the number over it. shownValue_
  // starts at -1, so even a fraction of 0 counts as a change and gets shown. SyncHitRect alters
  // hitRect, so the collider is updated after it.
  ApplyInitialText();
  SetValue(fraction);
  SyncHitRect();
  UpdateCollider();
}

void Slider2D::ShowNumber() {
  if (!showNumber || !textInstance_) return;
  // Under the default rounding mode halves go to the even integer, so 2.5 shows as 2 and 3.5 as 4.
  textInstance_->SetText(std::to_string(engine::SaturateToInt64(std::nearbyint(shownValue_))));
}

void Slider2D::SetValue(float x) {
  fraction = std::clamp(x, 0.0f, 1.0f);
  // On the default track from 1 to 100, a fraction of 0.5 gives 49.5, rounds to 50 and ends 51
  // from rest. Only the handle snaps to whole units; the fraction stays as given.
  const float h = std::trunc(std::nearbyint(fraction * (trackEnd - trackStart)) + trackStart);
  if (Horizontal()) {
    if (handle) handle->SetPosition(handleRest_.x + h, handleRest_.y);
    if (pressedHandle) pressedHandle->SetPosition(pressedRest_.x + h, pressedRest_.y);
  } else {
    if (handle) handle->SetPosition(handleRest_.x, handleRest_.y - h);
    if (pressedHandle) pressedHandle->SetPosition(pressedRest_.x, pressedRest_.y - h);
  }
  const float shown = displayScale * fraction;
  const bool changed = shown != shownValue_;
  shownValue_ = shown;
  // No Changed event is raised here, so a listener may call SetValue without triggering itself.
  if (changed) ShowNumber();
}

void Slider2D::SetDisplayValue(float value) {
  if (displayScale == 0.0f) return;
  SetValue(value / displayScale);
}

void Slider2D::SetDisplayScale(float scale) {
  if (scale == 0.0f) return;
  displayScale = scale;
  // Keeps the shown number rather than the fraction: with 50 shown, a scale of 200 moves the
  // fraction to 0.25, while a scale of 10 asks for 5, which SetValue limits to 1.
  SetValue(shownValue_ / scale);
}

void Slider2D::DragBy(float dx, float dy) {
  if (!dragging_ || !handle) return;
  const float span = trackEnd - trackStart;
  const engine::Vector3 p = handle->GetLocalPosition();
  float f = 0.0f;
  if (Horizontal()) {
    // std::clamp needs its lower bound first, so trackStart must not exceed trackEnd.
    const float x = std::clamp(p.x + dx, handleRest_.x + trackStart, handleRest_.x + trackEnd);
    // With the handle resting at 0 on the default track, x 50.5 gives (50.5 - 1) / 99 = 0.5. A
    // track of no length gives 0 instead of a division by zero.
    f = span != 0.0f ? (x - trackStart - handleRest_.x) / span : 0.0f;
    handle->SetPosition(x, handleRest_.y);
    // The pressed image has its own rest point, so it travels the same distance from rest, not to
    // the same place.
    if (pressedHandle) pressedHandle->SetPosition(x - handleRest_.x + pressedRest_.x, pressedRest_.y);
  } else {
    // Down the track: the handle stays between rest - end and rest - start.
    const float y = std::clamp(p.y + dy, handleRest_.y - trackEnd, handleRest_.y - trackStart);
    f = span != 0.0f ? (handleRest_.y - y - trackStart) / span : 0.0f;
    handle->SetPosition(handleRest_.x, y);
    if (pressedHandle) pressedHandle->SetPosition(pressedRest_.x, y - handleRest_.y + pressedRest_.y);
  }
  fraction = std::clamp(f, 0.0f, 1.0f);
  const float shown = fraction * displayScale;
  // Pulling on at the end of the track changes nothing, so listeners aren't told again.
  if (shown == shownValue_) return;
  shownValue_ = shown;
  Raise(UiEventKind::Changed);
  ShowNumber();
}

std::string Slider2D::DumpState() const { return "slider value " + engine::FormatRoundTrip(fraction); }

void Slider2D::SyncHitRect() {
  if (!handle) return;
  const engine::Vector3 p = handle->GetLocalPosition();
  hitRect.x = p.x + grabOffset_.x;
  hitRect.y = p.y + grabOffset_.y;
}

void Slider2D::OnPress() {
  dragging_ = true;
  if (engine::BoxCollider* collider = GetCollider()) {
    collider->SetCenter(
        {dragRect.x + dragRect.width / 2.0f, -dragRect.y - dragRect.height / 2.0f, colliderDepth});
    collider->SetSize({dragRect.width, dragRect.height, 1.0f});
  }
  if (pressedHandle) {
    pressedHandle->SetShown(true);
    // The handle is hidden only when a pressed image stands in for it.
    if (handle) handle->SetShown(false);
  }
}

void Slider2D::EndDrag() {
  dragging_ = false;
  UpdateCollider();
  if (pressedHandle) {
    pressedHandle->SetShown(false);
    if (handle) handle->SetShown(true);
  }
}

void Slider2D::OnMove(float, float, float dx, float dy) {
  DragBy(dx, dy);
  SyncHitRect();
}

// The handles are quads of their own, so this and the five methods below apply the base call first
// and then repeat it on whichever handles are set.
void Slider2D::SetColor(float r, float g, float b, float a) {
  InteractiveElement2D::SetColor(r, g, b, a);
  ForHandles([&](Quad2D& q) { q.SetColor(r, g, b, a); });
}
void Slider2D::SetOverlayColor(float r, float g, float b, float a) {
  InteractiveElement2D::SetOverlayColor(r, g, b, a);
  ForHandles([&](Quad2D& q) { q.SetOverlayColor(r, g, b, a); });
}
void Slider2D::SetAlpha(float a) {
  InteractiveElement2D::SetAlpha(a);
  ForHandles([&](Quad2D& q) { q.SetAlpha(a); });
}
void Slider2D::ResetColor() {
  InteractiveElement2D::ResetColor();
  ForHandles([](Quad2D& q) { q.ResetColor(); });
}
void Slider2D::ShowUnavailable() {
  InteractiveElement2D::ShowUnavailable();
  ForHandles([](Quad2D& q) { q.ShowUnavailable(); });
}
void Slider2D::ShowAvailable() {
  InteractiveElement2D::ShowAvailable();
  ForHandles([](Quad2D& q) { q.ShowAvailable(); });
}

}  // namespace game
