/*
 * Moves a list of elements by one shared offset and shows them through a clipping camera. Drags,
 * flings and timed scrolls go through MoveBy, which clamps the offset and calls Relayout to place
 * the items; the crawl in Update sets the offset itself, with limits of its own. Update runs one
 * mode per frame: the crawl first, then a fling or bounce, then a timed scroll. items_ and
 * restPositions_ run in parallel, so an entry must be added to or removed from both. The scroll
 * axes are found by comparing content with view size, and dragging, the crawl speed and the camera
 * all depend on them.
 */
#include "game/ui/kit/ScrollView2D.h"

#include <algorithm>
#include <limits>

#include "engine/assets/Instantiate.h"
#include "engine/media/SoftwareRaster.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/text/NumberText.h"
#include "game/ui/kit/ScrollBar2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/VeskerUI.h"

namespace game {

void ScrollView2D::Init() {
  if (initialised_) return;
  Frame2D::Init();
  if (VeskerUI::adapted()) {
    const engine::Vector2 margins = VeskerUI::margins();
    // The margin lies on both sides, so the view and its touch area grow by twice its size.
    if (growWidthToScreen) {
      viewSize.x += 2.0f * margins.x;
      hitRect.width += 2.0f * margins.x;
      UpdateCollider();
    }
    if (growHeightToScreen) {
      viewSize.y += 2.0f * margins.y;
      hitRect.height += 2.0f * margins.y;
      UpdateCollider();
    }
  }
  // Scales the prefab value in place, 1000 becoming 2500, so the guard at the top must keep this
  // from running twice.
  deceleration *= 2.5f;
  // Taken after the growth above, so that items in the widened part can be touched as well.
  if (GetCollider() != nullptr) clipRect_ = hitRect;
  // A list given no touch area of its own clips its cells to its view, not
  // to nothing: otherwise no cell of it could ever be touched.
  if (clipRect_.width <= 0.0f || clipRect_.height <= 0.0f) clipRect_ = {0.0f, 0.0f, viewSize.x, viewSize.y};
  content_ = transform()->Find(std::string(kContentName));
  if (content_ != nullptr) {
    for (int i = 0; i < content_->childCount(); ++i) {
      auto* element = content_->GetChild(i)->GetComponent<Element2D>();
      if (element == nullptr) continue;
      items_.emplace_back(element);
      restPositions_.push_back(element->transform()->localPosition());
      element->SetParentContainer(this);
      element->Init();
      ClipItem(*element);
    }
  }
  itemCount_ = static_cast<int32_t>(items_.size());
  // An empty list gets neither axes nor camera here; AddContentItem or SetContentSize sets them up
  // later.
  if (itemCount_ == 0) return;
  if (contentSize.x > viewSize.x) scrollH_ = true;
  if (contentSize.y > viewSize.y) scrollV_ = true;
  CreateClipCamera();
}

void ScrollView2D::ClipItem(Element2D& item) const {
  item.ClipHitRect(clipRect_.x, clipRect_.y, clipRect_.width, clipRect_.height);
}

// The clone is parented to the view itself and not entered in items_, so it does not move with the
// scroll offset. A prefab without an interactive element yields null, and its clone is destroyed.
InteractiveElement2D* ScrollView2D::CreateChildFrom(engine::GameObject* prefab) {
  engine::GameObject* clone = engine::Instantiate(prefab);
  auto* element = clone->GetComponent<InteractiveElement2D>();
  if (element == nullptr) {
    engine::GameObject::Destroy(clone);
    return nullptr;
  }
  element->SetParentContainer(this);
  element->Init();
  // The world depth is read before the reparenting and then reused as the local depth under the
  // view.
  const float z = clone->transform()->position().z;
  clone->transform()->SetParent(transform());
  clone->transform()->SetLocalPosition({0.0f, 0.0f, z});
  return element;
}

// ---- camera -----------------------------------------------------------------

void ScrollView2D::CreateClipCamera() {
  // Callers may ask as often as the content changes: a camera is made once, and only when an axis
  // scrolls.
  if (clipCamera_ || (!scrollH_ && !scrollV_)) return;
  const engine::Vector3 p = transform()->position();
  // Puts the view midway through the depth its camera sees: with the defaults, -30 + 20 * 0.5 =
  // -20, inside the span from -30 to -10.
  transform()->SetPosition({p.x, p.y, cameraDepthOffset + cameraDepthRange * 0.5f});
  lastPosition_ = transform()->position();
  engine::GameObject* go = engine::GameObject::Create(std::string(kClipCameraName), transform());
  clipCamera_ = go->AddComponent<engine::Camera>();
  // Its rows draw through it alone, cut to the view.
  engine::SoftwareRaster::SetScope(*clipCamera_, transform());
  SetupClipCamera();
  // PushColliderForward keeps this centre's x and y, and RestoreColliderDepth puts the whole of it
  // back.
  if (engine::BoxCollider* collider = GetCollider()) savedColliderCentre_ = collider->center();
  if (scrollBar) scrollBar->Init();
}

void ScrollView2D::SetupClipCamera() {
  engine::Camera* camera = clipCamera_.Get();
  if (camera == nullptr) return;
  camera->SetClearFlags(engine::CameraClearFlags::Depth);
  // One bit for the view's own layer; the & 31 keeps the shift within the mask's 32 bits.
  camera->SetCullingMask(1 << (gameObject()->layer() & 31));
  camera->SetOrthographic(true);
  camera->SetNearClipPlane(0.1f);
  camera->SetFarClipPlane(cameraDepthRange);
  // An orthographic size is half the visible height, so a view 100 high needs 50.
  camera->SetOrthographicSize(viewSize.y * 0.5f);
  const engine::Vector3 p = transform()->position();
  VeskerUI* root = VeskerUI::Find();
  const engine::Vector2 visible = root != nullptr ? root->visibleSize()
                                                  : engine::Vector2{VeskerUI::kDesignWidth, VeskerUI::kDesignHeight};
  const engine::Vector2 margins = VeskerUI::margins();
  // The view's world position is relative to the screen centre (where the
  // interface camera stands at home) in design units; the viewport counts
  // from the design area's lower-left corner, which the margins widen to
  // the visible area's.
  const engine::Vector3 home = root != nullptr ? root->cameraHome() : engine::Vector3{0.0f, 0.0f, 0.0f};
  // A view 10 units in from the design area's left edge, with a margin of 20, gives left = 30. The
  // bottom also takes off the view height, because the view's origin is its top edge. SetRect then
  // gets both as fractions of the visible size.
  const float left = p.x - home.x + VeskerUI::kDesignWidth * 0.5f + margins.x;
  const float bottom = p.y - viewSize.y - home.y + VeskerUI::kDesignHeight * 0.5f + margins.y;
  camera->SetRect({left / visible.x, bottom / visible.y, viewSize.x / visible.x, viewSize.y / visible.y});
  camera->transform()->SetPosition({p.x + viewSize.x * 0.5f, p.y - viewSize.y * 0.5f, cameraDepthOffset});
  camera->SetDepth(cameraDepth);
}

void ScrollView2D::UpdateViewport() {
  if (!clipCamera_) return;
  const engine::Vector3 p = transform()->position();
  // Only a move of the view renews the camera; a new viewSize alone does not pass this check.
  if (p == lastPosition_) return;
  lastPosition_ = p;
  SetupClipCamera();
}

void ScrollView2D::SetCameraActive(bool active) {
  if (clipCamera_) clipCamera_->gameObject()->SetActive(active);
}

// ---- element operations -----------------------------------------------------

void ScrollView2D::SetActive(bool active) {
  Frame2D::SetActive(active);
  SetCameraActive(active);
}

// Here and in the overrides below, Frame2D handles the view's own part and ForItems passes the
// same call to the items still alive.
void ScrollView2D::SetColor(float r, float g, float b, float a) {
  Frame2D::SetColor(r, g, b, a);
  ForItems([&](Element2D& item) { item.SetColor(r, g, b, a); });
}
void ScrollView2D::SetOverlayColor(float r, float g, float b, float a) {
  Frame2D::SetOverlayColor(r, g, b, a);
  ForItems([&](Element2D& item) { item.SetOverlayColor(r, g, b, a); });
}
void ScrollView2D::SetAlpha(float a) {
  Frame2D::SetAlpha(a);
  ForItems([&](Element2D& item) { item.SetAlpha(a); });
}
void ScrollView2D::SetLayer(int32_t layer) {
  Frame2D::SetLayer(layer);
  ForItems([&](Element2D& item) { item.SetLayer(layer); });
}
void ScrollView2D::ResetColor() {
  Frame2D::ResetColor();
  ForItems([&](Element2D& item) { item.ResetColor(); });
}
void ScrollView2D::ShowUnavailable() {
  Frame2D::ShowUnavailable();
  ForItems([&](Element2D& item) { item.ShowUnavailable(); });
}
void ScrollView2D::ShowAvailable() {
  Frame2D::ShowAvailable();
  ForItems([&](Element2D& item) { item.ShowAvailable(); });
}
void ScrollView2D::ClipHitRect(float x, float y, float width, float height) {
  Frame2D::ClipHitRect(x, y, width, height);
  ForItems([&](Element2D& item) { item.ClipHitRect(x, y, width, height); });
}

// ---- offset and layout ------------------------------------------------------

std::string ScrollView2D::DumpState() const { return "scroll offset " + engine::FormatRoundTrip(GetScrollOffset()); }

// Sets one axis, the horizontal one if both scroll, and does not clamp the value to the content.
void ScrollView2D::SetScrollOffset(float value) {
  if (scrollH_) {
    offset_.x = value;
  } else if (scrollV_) {
    offset_.y = value;
  }
  Relayout();
}

float ScrollView2D::GetScrollOffset() const {
  if (scrollH_) return offset_.x;
  if (scrollV_) return offset_.y;
  return 0.0f;
}

void ScrollView2D::SetContentSize(float width, float height) {
  contentSize = {width, height};
  // The reset and relayout still go by the old axes; the flags are worked out anew afterwards.
  // Unlike AddContentItem, which only turns an axis on, this can also turn one off.
  if (scrollH_) {
    offset_.x = 0.0f;
  } else if (scrollV_) {
    offset_.y = 0.0f;
  }
  Relayout();
  scrollH_ = contentSize.x > viewSize.x;
  scrollV_ = contentSize.y > viewSize.y;
  CreateClipCamera();
}

void ScrollView2D::AddContentItem(Element2D* element, float x, float y, float z, float width, float height) {
  if (element == nullptr) return;
  items_.emplace_back(element);
  restPositions_.push_back({x, y, z});
  if (content_ == nullptr) {
    content_ = engine::GameObject::Create(std::string(kContentName), transform())->transform();
  }
  element->transform()->SetParent(content_);
  element->SetParentContainer(this);
  element->Init();
  // Placed with the current offset, so an item added to a scrolled list lands in line with the
  // others.
  element->SetLocalPosition(x + offset_.x, y + offset_.y, z + offset_.z);
  ClipItem(*element);
  itemCount_ = static_cast<int32_t>(items_.size());
  // Both extents add to the content, so a row of a vertical list needs width 0, or the list would
  // grow sideways too. Three rows 50 high take a content height of 100 to 250.
  contentSize.x += width;
  contentSize.y += height;
  if (contentSize.x > viewSize.x) scrollH_ = true;
  if (contentSize.y > viewSize.y) scrollV_ = true;
  CreateClipCamera();
  UpdateScrollBar();
}

void ScrollView2D::SetItemRestPosition(Element2D* element, float x, float y) {
  for (size_t i = 0; i < items_.size(); ++i) {
    // The null test matters because a dead entry can read as null and would otherwise match a null
    // argument.
    if (items_[i].Get() != element || element == nullptr) continue;
    // This class keeps offset_.z at 0, so the current local depth can serve as the rest depth.
    const engine::Vector3 rest{x, y, element->GetLocalPosition().z};
    restPositions_[i] = rest;
    element->SetLocalPosition(rest.x + offset_.x, rest.y + offset_.y, rest.z + offset_.z);
    ClipItem(*element);
    return;
  }
}

// Destroys the items and stops any touch or fling. contentSize and the scroll axes stay as they
// are, so a refill through AddContentItem adds to the old size unless SetContentSize comes first.
void ScrollView2D::ClearContent() {
  for (auto& item : items_) {
    if (item) engine::GameObject::Destroy(item->gameObject());
  }
  items_.clear();
  restPositions_.clear();
  itemCount_ = 0;
  velocity_ = {0.0f, 0.0f};
  offset_ = {0.0f, 0.0f, 0.0f};
  touched_ = false;
  dragging_ = false;
  RestoreColliderDepth();
  inertia_ = false;
  bouncing_ = false;
  if (scrollBar) scrollBar->Hide();
}

// Each place is worked out from the rest position, not from the last one, so repeated calls add no
// drift. Dead items are skipped but keep their slot, which holds the two vectors in step.
void ScrollView2D::Relayout() {
  for (size_t i = 0; i < items_.size(); ++i) {
    Element2D* item = items_[i].Get();
    if (item == nullptr) continue;
    const engine::Vector3 p = restPositions_[i] + offset_;
    item->SetLocalPosition(p.x, p.y, p.z);
    ClipItem(*item);
  }
  UpdateScrollBar();
}

void ScrollView2D::UpdateScrollBar() {
  if (!scrollBar) return;
  float position = 0.0f;
  if (scrollV_) {
    const float d = contentSize.y - viewSize.y;
    position = d > 1.0f ? offset_.y / d : 0.0f;
  } else if (scrollH_) {
    // Both this span and the offset are negative when scrolled, so the quotient is positive: view
    // 100, content 300 and offset -50 give -50 / -200 = 0.25. The one-unit threshold avoids
    // dividing by almost nothing.
    const float d = viewSize.x - contentSize.x;
    position = d < -1.0f ? offset_.x / d : 0.0f;
  } else {
    return;
  }
  scrollBar->SetPosition(position);
}

bool ScrollView2D::MoveBy(float dx, float dy) {
  offset_.x += dx;
  offset_.y += dy;
  // A drag or timed scroll may pass the ends by overscroll, while a fling stops at them. With view
  // 100, content 300 and overscroll 40, a drag keeps offset_.y within -40 to 240 and a fling
  // within 0 to 200.
  const float m = inertia_ ? (bouncing_ ? overscroll : 0.0f) : overscroll;
  const bool hard = inertia_ && bouncing_;
  // Taken after the step is added, so comparing with it tells whether a clamp changed the value,
  // not whether the view moved.
  const engine::Vector3 before = offset_;
  if (!scrollH_) offset_.x = 0.0f;
  if (!scrollV_) offset_.y = 0.0f;
  bool clamped = false;
  if (scrollH_) {
    const float low = viewSize.x - contentSize.x;
    // On the way back only the edge ahead is held. The offset is still outside the near edge, and
    // clamping to that one would snap the list home in a single frame.
    if (hard) {
      offset_.x = dx > 0.0f ? std::min(offset_.x, 0.0f) : std::max(offset_.x, low);
    } else {
      offset_.x = std::max(std::min(offset_.x, m), low - m);
    }
    clamped = clamped || offset_.x != before.x;
  }
  if (scrollV_) {
    const float high = contentSize.y - viewSize.y;
    if (hard) {
      offset_.y = dy > 0.0f ? std::min(offset_.y, high) : std::max(offset_.y, 0.0f);
    } else {
      offset_.y = std::min(std::max(offset_.y, -m), high + m);
    }
    clamped = clamped || offset_.y != before.y;
  }
  Relayout();
  return clamped;
}

// The return speed is four times the distance outside, but at least kMinSpeed: 40 units out gives
// 160 per second, 10 units out gives 60 instead of 40. It is set again on each call, so the return
// slows as the edge comes near.
bool ScrollView2D::Bounce() {
  bool out = false;
  if (scrollV_) {
    const float high = contentSize.y - viewSize.y;
    if (offset_.y < 0.0f) {
      velocity_.y = std::max(-4.0f * offset_.y, kMinSpeed);
      out = true;
    } else if (offset_.y > high) {
      velocity_.y = std::min(4.0f * (high - offset_.y), -kMinSpeed);
      out = true;
    }
  }
  if (scrollH_) {
    const float low = viewSize.x - contentSize.x;
    if (offset_.x > 0.0f) {
      velocity_.x = std::min(-4.0f * offset_.x, -kMinSpeed);
      out = true;
    } else if (offset_.x < low) {
      velocity_.x = std::max(-4.0f * (offset_.x + contentSize.x - viewSize.x), kMinSpeed);
      out = true;
    }
  }
  return out;
}

bool ScrollView2D::Decelerate() {
  // Update asks only once Bounce finds the offset in range, so a bounce that gets here has
  // arrived.
  if (bouncing_) return true;
  float* v = scrollV_ ? &velocity_.y : (scrollH_ ? &velocity_.x : nullptr);
  if (v == nullptr) return true;
  // With deceleration 2500 and a frame of 0.02 s the step is 50: a speed of 300 falls to 250 and
  // goes on, while 100 falls to 50, below kMinSpeed, and ends the fling.
  const float step = deceleration * VeskerUI::realDelta();
  if (*v > 0.0f) {
    *v -= step;
    return *v < kMinSpeed;
  }
  *v += step;
  return *v > -kMinSpeed;
}

void ScrollView2D::Update() {
  const float dt = VeskerUI::realDelta();
  // While the crawl is on, every path in this block returns, so flings and timed scrolls wait.
  if (autoScroll_) {
    if (autoPaused_) return;
    if (autoKeepAboveStart_ && offset_.y < autoStartOffset_.y) offset_.y = autoStartOffset_.y;
    offset_.x += autoSpeed_.x * dt;
    offset_.y += autoSpeed_.y * dt;
    if (!scrollH_) offset_.x = 0.0f;
    if (scrollV_) {
      // The crawl runs past the normal end until the content has left through the top. Otherwise
      // it starts again one view height below: with content 300 and view 100, it goes from -100 to
      // 300.
      if (offset_.y > contentSize.y) {
        if (autoStopAtEnd_) {
          autoPaused_ = true;
          return;
        }
        if (autoRestartAtTop_) {
          offset_ = {0.0f, 0.0f, 0.0f};
        } else {
          offset_.y = -viewSize.y;
        }
      }
    } else {
      offset_.y = 0.0f;
    }
    Relayout();
    return;
  }
  if (inertia_) {
    // Bounce comes first because outside the range its return speed must replace what is left of
    // the fling.
    if (Bounce()) {
      bouncing_ = true;
    } else if (Decelerate()) {
      inertia_ = false;
      bouncing_ = false;
      return;
    }
    // A clamp means an end was reached, so the fling is over and its speed is dropped.
    if (MoveBy(velocity_.x * dt, dt * velocity_.y)) {
      velocity_ = {0.0f, 0.0f};
      inertia_ = false;
      bouncing_ = false;
    }
    return;
  }
  if (scrollByRunning_) {
    scrollByElapsed_ += dt;
    if (scrollByElapsed_ / scrollByDuration >= 1.0f) {
      scrollByRunning_ = false;
      scrollByDistance_ = {0.0f, 0.0f};
      return;
    }
    // Each frame moves its part of the distance: 0.05 s of the default 0.5 s is a tenth, so a
    // distance of 200 moves by 20.
    const float share = dt / scrollByDuration;
    MoveBy(scrollByDistance_.x * share, scrollByDistance_.y * share);
  }
}

// A call during a running scroll replaces what is left of it and starts the time anew.
void ScrollView2D::ScrollBy(float dx, float dy) {
  scrollByRunning_ = true;
  scrollByDistance_ = {dx, dy};
  scrollByElapsed_ = 0.0f;
}

void ScrollView2D::StartAutoScroll(bool on, float speed) {
  // Reset before autoStartOffset_ is taken, so the crawl starts from zero. The items themselves
  // move only at the next relayout.
  ResetOffset();
  autoScroll_ = on;
  autoRestartAtTop_ = false;
  autoPaused_ = false;
  autoStopAtEnd_ = true;
  autoKeepAboveStart_ = true;
  autoStartOffset_ = offset_;
  if (!on) return;
  // Only an axis that already scrolls gets a speed, so the content must be in place before this
  // call.
  autoSpeed_ = {scrollH_ ? speed : 0.0f, scrollV_ ? speed : 0.0f};
}

// Crawls on from the current offset at kMinSpeed, keeping the pause and stop-at-end settings as
// they were.
void ScrollView2D::SetAutoScroll(bool on) {
  autoScroll_ = on;
  autoRestartAtTop_ = false;
  if (!on) return;
  autoSpeed_ = {scrollH_ ? kMinSpeed : 0.0f, scrollV_ ? kMinSpeed : 0.0f};
}

// ---- touches ----------------------------------------------------------------

void ScrollView2D::ResetTouchState() {
  touched_ = false;
  dragging_ = false;
}

// Shifts the view's collider in depth, to a local z of -10, and keeps its saved x and y. The flag
// makes sure that the shift is undone once.
void ScrollView2D::PushColliderForward() {
  if (engine::BoxCollider* collider = GetCollider()) {
    collider->SetCenter({savedColliderCentre_.x, savedColliderCentre_.y, -10.0f});
  }
  colliderPushed_ = true;
}

void ScrollView2D::RestoreColliderDepth() {
  // Without a push there is nothing to undo, and savedColliderCentre_ is still zero until
  // CreateClipCamera fills it.
  if (!colliderPushed_) return;
  if (engine::BoxCollider* collider = GetCollider()) collider->SetCenter(savedColliderCentre_);
  colliderPushed_ = false;
}

void ScrollView2D::StartInertia() {
  inertia_ = true;
  if (!scrollH_) velocity_.x = 0.0f;
  if (!scrollV_) velocity_.y = 0.0f;
  const float dt = VeskerUI::realDelta();
  // During a drag velocity_ holds the last step in units; here it becomes units per second, 5
  // units in a 0.02 s frame giving 250. A zero frame time skips the division.
  if (dt > 0.0f) velocity_ = {velocity_.x / dt, velocity_.y / dt};
  touched_ = false;
  dragging_ = false;
}

void ScrollView2D::OnPress() {
  if (DragCapable()) {
    inertia_ = false;
    snapping_ = false;
    if (!colliderPushed_) {
      PushColliderForward();
      velocity_ = {0.0f, 0.0f};
    }
  }
  if (autoScroll_) autoPaused_ = true;
}

// A touch on a child stops a running fling and sets touched_, without which OnChildMove and OnMove
// ignore the moves.
void ScrollView2D::OnChildPress(InteractiveElement2D*, ComplexComponent2D*, float, float) {
  if (DragCapable()) {
    inertia_ = false;
    snapping_ = false;
    touched_ = true;
  }
  if (autoScroll_) autoPaused_ = true;
}

void ScrollView2D::OnChildMove(InteractiveElement2D*, ComplexComponent2D*, float, float, float dx, float dy) {
  // Only the first move of a drag is taken from the child; dragging_ then turns its later ones
  // away, and OnMove carries the drag on.
  if (!DragCapable() || !touched_ || dragging_) return;
  inertia_ = false;
  bouncing_ = false;
  snapping_ = false;
  if (!colliderPushed_) PushColliderForward();
  dragging_ = true;
  MoveBy(dx, dy);
  velocity_ = {dx, dy};
}

void ScrollView2D::OnMove(float, float, float dx, float dy) {
  if (!DragCapable() || !touched_) return;
  inertia_ = false;
  bouncing_ = false;
  snapping_ = false;
  if (!dragging_) {
    if (!colliderPushed_) PushColliderForward();
    dragging_ = true;
  }
  MoveBy(dx, dy);
  velocity_ = {dx, dy};
}

// A release after a drag starts a fling, and one without a drag counts as a tap on the view.
// StartInertia clears dragging_, so the flag has to be tested before it runs.
void ScrollView2D::OnRelease() {
  if (DragCapable()) {
    if (dragging_) {
      StartInertia();
    } else {
      Raise(UiEventKind::ViewTapped);
    }
    RestoreColliderDepth();
  } else {
    Raise(UiEventKind::ViewTapped);
  }
  if (autoScroll_ || autoStopAtEnd_) autoPaused_ = false;
}

// Unlike OnRelease, this raises no ViewTapped, since the press belonged to the child.
void ScrollView2D::OnChildRelease(InteractiveElement2D*, ComplexComponent2D*, float, float) {
  if (DragCapable()) {
    if (dragging_) StartInertia();
    RestoreColliderDepth();
  }
  if (autoScroll_) autoPaused_ = false;
}

void ScrollView2D::OnCancel() {
  touched_ = false;
  if (autoScroll_ || autoStopAtEnd_) autoPaused_ = false;
}

void ScrollView2D::OnChildCancel(InteractiveElement2D*, ComplexComponent2D*) {
  VeskerUI* root = VeskerUI::Find();
  engine::BoxCollider* collider = GetCollider();
  // A cancelled child ends the view's touch only if the touch is no longer over the view's own
  // collider. With no root, camera or collider to test, it counts as gone.
  bool hit = false;
  if (root != nullptr && root->interfaceCamera && collider != nullptr) {
    engine::Ray ray = root->interfaceCamera->ScreenPointToRay(root->GetTouchPosition());
    // Starts the ray at z -200, far ahead of the -10 the collider is pushed to.
    ray.SetOrigin({ray.origin().x, ray.origin().y, -200.0f});
    engine::RaycastHit info;
    hit = collider->Raycast(ray, info, std::numeric_limits<float>::infinity());
  }
  if (!hit) OnCancel();
}

}  // namespace game
