/*
 * Places an element for the current screen during its one-time Init, then offers moves, scaling
 * and visibility on the transform cached there. Anchoring, offset and stretching change the
 * laid-out values in place, so they must run only once, which the initialised flag ensures.
 * Visibility keeps three flags apart: last requested, halted, and held hidden by its builder.
 */
#include "game/ui/kit/Element2D.h"

#include "engine/object/GameObject.h"
#include "game/ui/kit/ComplexComponent2D.h"
#include "game/ui/kit/VeskerUI.h"

namespace game {

void Element2D::Init() {
  if (initialised_) return;
  // Must come first: the anchoring and scaling steps below reach the transform through
  // CheckedTransform, which throws while this is null.
  cachedTransform_ = transform();
  if (VeskerUI::adapted()) {
    if (anchor != ScreenAnchor::Center) ApplyAnchor();
    // Compares a squared length, so offsets shorter than about 0.00001 units count as zero.
    if ((offset - engine::Vector2::zero).sqrMagnitude() >= 1e-10f) ApplyAnchorOffset();
    if (scaleMode != ScaleMode::None) ApplyScaleMode();
  }
  initialised_ = true;
}

void Element2D::SetActive(bool active) { gameObject()->SetActive(active); }

void Element2D::SetLayer(int32_t layer) { gameObject()->SetLayer(layer); }

// Asking can change the answer: an object found active has been shown by other code, so the hold
// is dropped for good.
bool Element2D::KeepsHidden() {
  if (heldHidden_ && gameObject()->activeSelf()) heldHidden_ = false;
  return heldHidden_;
}

void Element2D::SetVisible(bool visible) {
  visible_ = visible;
  // An explicit request in either direction ends the hold, so a later show by the container
  // includes this element again.
  heldHidden_ = false;
  SetActive(visible);
}

engine::Transform& Element2D::CheckedTransform() const {
  if (cachedTransform_ == nullptr) {
    throw engine::MissingReference("Element2D '" + name() + "' is used before its set-up ran");
  }
  return *cachedTransform_;
}

void Element2D::SetLocalScale(float x, float y, float z) { CheckedTransform().SetLocalScale({x, y, z}); }

engine::Vector3 Element2D::GetLocalScale() const { return CheckedTransform().localScale(); }

void Element2D::Translate(float x, float y, float z) {
  engine::Transform& t = CheckedTransform();
  t.SetLocalPosition(t.localPosition() + engine::Vector3{x, y, z});
}

void Element2D::SetLocalXY(float x, float y) {
  engine::Transform& t = CheckedTransform();
  const engine::Vector3 p = t.localPosition();
  t.SetLocalPosition({x, y, p.z});
}

void Element2D::SetLocalPosition(float x, float y, float z) { CheckedTransform().SetLocalPosition({x, y, z}); }

engine::Vector3 Element2D::GetLocalPosition() const { return CheckedTransform().localPosition(); }

void Element2D::SetPosition(bool local, float x, float y, float z) {
  if (local) {
    CheckedTransform().SetLocalPosition({x, y, z});
  } else {
    CheckedTransform().SetPosition({x, y, z});
  }
}

void Element2D::RaiseAnimationEnd() { DispatchEvent(ElementEvent(UiEventKind::AnimationEnd, this)); }

void Element2D::SetParentContainer(ComplexComponent2D* container) { parent_ = container; }

// Moves the element outwards by the margins, with y upwards: with margins (40, 0), TopRight moves
// 40 to the right and Left moves 40 to the left.
void Element2D::ApplyAnchor() {
  const engine::Vector2 m = VeskerUI::margins();
  engine::Vector3 move;
  switch (anchor) {
    case ScreenAnchor::TopLeft: move = {-m.x, m.y, 0.0f}; break;
    case ScreenAnchor::Top: move = {0.0f, m.y, 0.0f}; break;
    case ScreenAnchor::TopRight: move = {m.x, m.y, 0.0f}; break;
    case ScreenAnchor::Left: move = {-m.x, 0.0f, 0.0f}; break;
    case ScreenAnchor::Right: move = {m.x, 0.0f, 0.0f}; break;
    case ScreenAnchor::BottomLeft: move = {-m.x, -m.y, 0.0f}; break;
    case ScreenAnchor::Bottom: move = {0.0f, -m.y, 0.0f}; break;
    case ScreenAnchor::BottomRight: move = {m.x, -m.y, 0.0f}; break;
    default: return;  // Center and values outside the table stay put
  }
  engine::Transform& t = CheckedTransform();
  t.SetLocalPosition(t.localPosition() + move);
}

void Element2D::ApplyAnchorOffset() {
  const engine::Vector2 m = VeskerUI::margins();
  // Each axis is judged by its own margin, and one of 10 or less adds nothing. With margins (20,
  // 0) and offset (5, 8) the element moves 5 sideways and not at all vertically.
  const float dx = m.x > 10.0f ? offset.x : 0.0f;
  const float dy = m.y > 10.0f ? -offset.y : 0.0f;
  engine::Transform& t = CheckedTransform();
  t.SetLocalPosition(t.localPosition() + engine::Vector3{dx, dy, 0.0f});
}

void Element2D::ApplyScaleMode() {
  VeskerUI* root = VeskerUI::Instance();
  if (root == nullptr) return;
  engine::Transform& t = CheckedTransform();
  engine::Vector3 s = t.localScale();
  const engine::Vector2 m = VeskerUI::margins();
  const engine::Vector2 visible = root->visibleSize();
  auto stretchWidth = [&] {
    // The size must be positive because it is the divisor. A width of 960 with a margin of 40
    // becomes 1040, and the scale grows by 1040 / 960, about 1.083.
    if (size.x > 0.0f && size.x < visible.x) {
      s.x = s.x * (size.x + 2.0f * m.x) / size.x;
      size.x = size.x + 2.0f * m.x;
    }
  };
  auto stretchHeight = [&] {
    if (size.y > 0.0f && size.y < visible.y) {
      s.y = s.y * (size.y + 2.0f * m.y) / size.y;
      size.y = size.y + 2.0f * m.y;
    }
  };
  switch (scaleMode) {
    case ScaleMode::StretchWidth: stretchWidth(); break;
    case ScaleMode::StretchHeight: stretchHeight(); break;
    case ScaleMode::StretchBoth:
      stretchWidth();
      stretchHeight();
      break;
    case ScaleMode::Fill:
      if (size.x > 0.0f && size.y > 0.0f) {
        const float fx = size.x < visible.x ? visible.x / size.x : 1.0f;
        const float fy = size.y < visible.y ? visible.y / size.y : 1.0f;
        if (fx == 1.0f && fy == 1.0f) return;
        // The larger factor is used on both axes, so the shape is kept and the visible area is
        // covered: 960 x 640 on a visible 1200 x 640 gives 1.25 and 1, and both axes grow by 1.25.
        // Unlike the stretches, this leaves size unchanged.
        const float f = fx >= fy ? fx : fy;
        s.x *= f;
        s.y *= f;
      }
      break;
    default: return;
  }
  t.SetLocalScale(s);
}

void Element2D::Halt() {
  // IsVisible reads the stored flag, not the object's activation, so an element never shown
  // through SetVisible is not halted.
  if (halted_ || !IsVisible()) return;
  halted_ = true;
  SetVisible(false);
}

void Element2D::Restart() {
  // Only an element that Halt took away comes back, so one hidden beforehand is not revealed.
  if (!halted_) return;
  halted_ = false;
  SetVisible(true);
}

}  // namespace game
