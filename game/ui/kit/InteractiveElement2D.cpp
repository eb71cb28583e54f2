/*
 * Keeps a box collider in step with a hit rectangle and turns touch calls into hooks, container
 * notices and events. The enabled flag gates each touch handler, and the touched flag, set when a
 * touch begins, decides whether later steps reach the element's own hooks and listeners.
 * Containers are told of moves, holds and cancels even when the element is not touched, but of a
 * release only when it is.
 */
#include "game/ui/kit/InteractiveElement2D.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "game/ui/kit/ComplexComponent2D.h"
#include "game/ui/kit/UiEventKind.h"

namespace game {

void InteractiveElement2D::Init() {
  if (initialised_) return;
  Label2D::Init();
  collider_ = GetComponent<engine::BoxCollider>();
  // A collider already on the object keeps its own shape here; the hit rectangle is applied only
  // when one has to be added.
  if (hitRect.width > 0.0f && hitRect.height > 0.0f && !collider_) {
    AddCollider();
    SetColliderRect(hitRect.x, hitRect.y, hitRect.width, hitRect.height);
  }
}

void InteractiveElement2D::AddCollider() { collider_ = gameObject()->AddComponent<engine::BoxCollider>(); }

void InteractiveElement2D::SetHitRect(float x, float y, float width, float height) {
  hitRect = {x, y, width, height};
  if (width > 0.0f && height > 0.0f && !collider_) AddCollider();
  UpdateCollider();
}

void InteractiveElement2D::UpdateCollider() { SetColliderRect(hitRect.x, hitRect.y, hitRect.width, hitRect.height); }

void InteractiveElement2D::SetColliderRect(float x, float y, float width, float height) {
  if (!collider_) return;
  // The rectangle is measured downwards from its top left corner, while the collider is placed by
  // its centre with y upwards: x 10, y 20, 100 x 40 gives the centre (60, -40).
  collider_->SetCenter({x + width * 0.5f, -y - height * 0.5f, colliderDepth});
  collider_->SetSize({width, height, 1.0f});
}

void InteractiveElement2D::ClipHitRect(float cx, float cy, float cw, float ch) {
  if (!collider_) return;
  // Moves the clip area into the element's own space; y is added because local positions run
  // upwards. At local (30, -50), a clip of 0, 0, 100 x 80 becomes -30, -50, and a 100 x 40 hit
  // rectangle at the origin is cut to 70 x 30. hitRect itself stays whole, so UpdateCollider can
  // restore the full area.
  const engine::Vector3 local = GetLocalPosition();
  const float x = cx - local.x;
  const float y = cy + local.y;
  const float x0 = std::max(x, hitRect.x);
  const float y0 = std::max(y, hitRect.y);
  float w = std::min(x + cw, hitRect.x + hitRect.width) - x0;
  float h = std::min(y + ch, hitRect.y + hitRect.height) - y0;
  // Areas that do not overlap give a negative size, which becomes zero.
  if (w < 0.0f) w = 0.0f;
  if (h < 0.0f) h = 0.0f;
  SetColliderRect(x0, y0, w, h);
}

void InteractiveElement2D::Enable() {
  if (enabled_) return;
  enabled_ = true;
  if (collider_) collider_->SetEnabled(true);
  OnEnabled();
  Raise(UiEventKind::Enable);
}

void InteractiveElement2D::Disable() {
  if (!enabled_) return;
  enabled_ = false;
  if (collider_) collider_->SetEnabled(false);
  OnDisabled();
  Raise(UiEventKind::Disable);
  // Cleared last, so OnDisabled and the Disable listeners can still see that a touch was held;
  // OnCancel is not called on this path.
  touched_ = false;
}

void InteractiveElement2D::SetTouched(bool touched) {
  if (enabled_ && touched_) OnCancel();
  touched_ = touched;
}

void InteractiveElement2D::OnTouchBegan(float x, float y) {
  if (!enabled_) return;
  touched_ = true;
  touchPhase_ = 1;
  OnPress();
  TellContainers(Notice::Press, x, y, 0.0f, 0.0f);
  Raise(UiEventKind::Press);
  OnAfterPress();
}

void InteractiveElement2D::OnTouchEnded(float x, float y) {
  if (!enabled_) return;
  touchPhase_ = 2;
  if (touched_) {
    OnRelease();
    TellContainers(Notice::Release, x, y, 0.0f, 0.0f);
    Raise(UiEventKind::Click);
    OnAfterRelease();
  }
  touched_ = false;
}

void InteractiveElement2D::OnTouchCancel() {
  if (!enabled_ || touchPhase_ == 0) return;
  if (touched_) {
    OnCancel();
    Raise(UiEventKind::Cancel);
  }
  TellContainers(Notice::Cancel, 0.0f, 0.0f, 0.0f, 0.0f);
  touched_ = false;
  touchPhase_ = 0;
}

void InteractiveElement2D::OnTouchStationary() {
  if (!enabled_) return;
  if (touched_) OnHold();
  TellContainers(Notice::Hold, 0.0f, 0.0f, 0.0f, 0.0f);
  touchPhase_ = 3;
}

void InteractiveElement2D::OnTouchMoved(float x, float y, float dx, float dy) {
  if (!enabled_) return;
  if (touched_) {
    lastMoveDelta_ = {dx, dy};
    OnMove(x, y, dx, dy);
    Raise(UiEventKind::Drag);
  }
  TellContainers(Notice::Move, x, y, dx, dy);
  touchPhase_ = 4;
}

void InteractiveElement2D::TellContainers(Notice notice, float x, float y, float dx, float dy) {
  // The container one step below the one being told, null for the direct parent, so each can tell
  // which branch the notice came through.
  ComplexComponent2D* via = nullptr;
  for (ComplexComponent2D* container = GetParentContainer(); container != nullptr;) {
    switch (notice) {
      case Notice::Press: container->OnChildPress(this, via, x, y); break;
      case Notice::Release: container->OnChildRelease(this, via, x, y); break;
      case Notice::Cancel: container->OnChildCancel(this, via); break;
      case Notice::Hold: container->OnChildHold(this, via); break;
      case Notice::Move: container->OnChildMove(this, via, x, y, dx, dy); break;
    }
    via = container;
    container = container->GetParentContainer();
  }
}

}  // namespace game
