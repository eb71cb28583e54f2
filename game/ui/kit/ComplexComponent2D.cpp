/*
 * Holds a list of child elements, filled from the direct child objects in Init and changed later
 * by AddChild and RemoveChild, and forwards visibility, colour, state, layer and clip calls along
 * it. Forwarding goes through ForChildren, which skips destroyed children. Containers are elements
 * too, so a call reaches nested containers, which pass it on in turn.
 */
#include "game/ui/kit/ComplexComponent2D.h"

#include <algorithm>

#include "engine/object/GameObject.h"

namespace game {

void ComplexComponent2D::Init() {
  if (initialised_) return;
  InteractiveElement2D::Init();
  engine::Transform* t = transform();
  for (int i = 0; i < t->childCount(); ++i) {
    auto* element = t->GetChild(i)->GetComponent<Element2D>();
    // An object without an element is passed over, and elements deeper inside it are not collected
    // here.
    if (element == nullptr) continue;
    children_.emplace_back(element);
    // The child knows its container before its own set-up runs, so code in that Init can already
    // rely on the link.
    element->SetParentContainer(this);
    element->Init();
  }
  childCount_ = static_cast<int32_t>(children_.size());
}

void ComplexComponent2D::AddChild(Element2D* element, float x, float y, float z) {
  if (element == nullptr) return;
  for (auto& c : children_) {
    // An element already in the list is left as it is, not even moved to the new position.
    if (c.Get() == element) return;
  }
  element->transform()->SetParent(transform());
  element->transform()->SetLocalPosition({x, y, z});
  children_.emplace_back(element);
  element->SetParentContainer(this);
  childCount_ = static_cast<int32_t>(children_.size());
}

void ComplexComponent2D::AddChildKeepOffset(Element2D* element) {
  if (element == nullptr) return;
  // Measured before AddChild changes the parent. It is a world distance used as a local position,
  // so the element keeps its place while the container is neither rotated nor scaled.
  const engine::Vector3 offset = element->transform()->position() - transform()->position();
  AddChild(element, offset.x, offset.y, offset.z);
}

void ComplexComponent2D::RemoveChild(Element2D* element) {
  if (element == nullptr) return;
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.Get() == element; });
  if (it == children_.end()) return;
  children_.erase(it);
  childCount_ = static_cast<int32_t>(children_.size());
}

void ComplexComponent2D::SetChildrenVisible(bool visible) {
  ForChildren([&](Element2D& c) { c.SetVisible(visible); });
}

namespace {

// Whether an element of the tree has not been set up yet.
bool Asleep(Element2D& element) {
  for (const Element2D* e : element.gameObject()->GetComponentsInChildren<Element2D>(true)) {
    if (!e->IsInitialised()) return true;
  }
  return false;
}

}  // namespace

// The container's own object switches first, so children are shown under an active parent. Hiding
// reaches every living child; showing passes by those that are held hidden.
void ComplexComponent2D::SetActive(bool active) {
  gameObject()->SetActive(active);
  ForChildren([&](Element2D& c) {
    if (!active || !c.KeepsHidden()) {
      c.ApplyVisible(active);
    } else if (Asleep(c)) {
      // Left hidden, its tree still wakes as showing it would have (set up,
      // so the window's code may place and fill it), then it hides again.
      c.ApplyVisible(true);
      // Switches the object directly because SetVisible would clear the hold, and the next show
      // would then reveal the element.
      c.gameObject()->SetActive(false);
    }
  });
}

void ComplexComponent2D::SetColor(float r, float g, float b, float a) {
  if (childCount_ == 0) return;
  ForChildren([&](Element2D& c) { c.SetColor(r, g, b, a); });
}

void ComplexComponent2D::SetOverlayColor(float r, float g, float b, float a) {
  if (childCount_ == 0) return;
  ForChildren([&](Element2D& c) { c.SetOverlayColor(r, g, b, a); });
}

void ComplexComponent2D::ResetColor() {
  if (childCount_ == 0) return;
  ForChildren([&](Element2D& c) { c.ResetColor(); });
}

void ComplexComponent2D::SetAlpha(float a) {
  if (childCount_ == 0) return;
  ForChildren([&](Element2D& c) { c.SetAlpha(a); });
}

void ComplexComponent2D::SetSelected(bool selected) {
  if (childCount_ == 0) return;
  ForChildren([&](Element2D& c) { c.SetSelected(selected); });
}

void ComplexComponent2D::ShowUnavailable() {
  if (childCount_ == 0) return;
  ForChildren([&](Element2D& c) { c.ShowUnavailable(); });
}

void ComplexComponent2D::ShowAvailable() {
  if (childCount_ == 0) return;
  ForChildren([&](Element2D& c) { c.ShowAvailable(); });
}

// Children get the rectangle relative to this container. The rectangle's y runs against the
// transform's, so local.y is added: with the container at (30, -20), a corner at (100, 50) becomes
// (70, 30).
void ComplexComponent2D::ClipHitRect(float x, float y, float width, float height) {
  InteractiveElement2D::ClipHitRect(x, y, width, height);
  const engine::Vector3 local = GetLocalPosition();
  ForChildren([&](Element2D& c) { c.ClipHitRect(x - local.x, y + local.y, width, height); });
}

// An already enabled container returns at once, so a child disabled on its own stays disabled.
void ComplexComponent2D::Enable() {
  if (enabled_) return;
  ForChildren([](Element2D& c) { c.Enable(); });
  InteractiveElement2D::Enable();
}

void ComplexComponent2D::Disable() {
  if (!enabled_) return;
  ForChildren([](Element2D& c) { c.Disable(); });
  InteractiveElement2D::Disable();
}

void ComplexComponent2D::SetLayer(int32_t layer) {
  gameObject()->SetLayer(layer);
  ForChildren([&](Element2D& c) { c.SetLayer(layer); });
}

}  // namespace game
