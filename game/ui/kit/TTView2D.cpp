/*
 * Runs a vertical list whose entries stack upward from the bottom of the view, the newest lowest.
 * Four parallel vectors hold the entries, their rest positions, animation offsets and heights,
 * with index 0 the oldest. Relayout places an entry at the sum of its rest position, its animation
 * offset and offset_. offset_.y is 0 at the newest entry and goes negative toward older ones, down
 * to viewSize.y - contentSize.y. Update handles glide and bounce first, then shrinks the animation
 * offsets.
 */
#include "game/ui/kit/TTView2D.h"

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/physics/BoxCollider.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ScrollBar2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/VeskerUI.h"

namespace game {

void TTView2D::Init() {
  if (initialised_) return;
  ScrollView2D::Init();
  // Set after the base class has run, so these stand whatever it chose.
  scrollH_ = false;
  scrollV_ = true;
  contentSize = {viewSize.x, 0.0f};
  // Its rows come after it starts and always scroll: it draws them through
  // a camera of its own, cut to its view, like any scrolled list (else the
  // rows above and below the view draw over the window around it).
  CreateClipCamera();
  if (!clipCamera_) {
    if (engine::BoxCollider* collider = GetCollider()) savedColliderCentre_ = collider->center();
    if (scrollBar) scrollBar->Init();
  }
}

Element2D* TTView2D::GetEntry(int32_t i) const {
  if (i < 0 || i >= itemCount_) return nullptr;
  return items_[static_cast<size_t>(i)].Get();
}

// A bad index or an empty template gives null, which AddEntry ignores, so the two can be chained
// without a check. The new entry is not part of the list until it is added.
Element2D* TTView2D::CreateEntry(int32_t templateIndex) {
  if (templateIndex < 0 || templateIndex >= static_cast<int32_t>(templates.size())) return nullptr;
  engine::GameObject* prefab = templates[static_cast<size_t>(templateIndex)].Get();
  if (prefab == nullptr) return nullptr;
  return CreateChildFrom(prefab);
}

void TTView2D::AddEntry(Element2D* entry, int32_t height) {
  if (entry != nullptr) AddEntryUnchecked(entry, height);
}

// The vectors share their indices, so an entry must leave all four together. The caller makes sure
// `i` is in range, and the remaining entries are not laid out again here.
void TTView2D::RemoveAt(size_t i) {
  if (Element2D* entry = items_[i].Get()) engine::GameObject::Destroy(entry->gameObject());
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
  restPositions_.erase(restPositions_.begin() + static_cast<std::ptrdiff_t>(i));
  animOffsets_.erase(animOffsets_.begin() + static_cast<std::ptrdiff_t>(i));
  heights_.erase(heights_.begin() + static_cast<std::ptrdiff_t>(i));
  itemCount_ = static_cast<int32_t>(items_.size());
}

void TTView2D::AddEntryUnchecked(Element2D* entry, int32_t height) {
  items_.emplace_back(entry);
  restPositions_.push_back({0.0f, 0.0f, 0.0f});
  animOffsets_.push_back({0.0f, 0.0f, 0.0f});
  heights_.push_back(height);
  itemCount_ = static_cast<int32_t>(items_.size());
  // With a limit of 50, the 51st addition destroys entry 0, and the indices of the others drop by
  // one.
  if (itemCount_ > maxEntries && !items_.empty()) RemoveAt(0);
}

// Stacks from the newest entry upward: in a view 300 high, heights of 40 and then 60 put the last
// entry's top at -240 and the one above it at -200. Scroll and animation offsets are left out, so
// entries go straight to their rest positions.
void TTView2D::LayoutFromBottom() {
  contentSize.y = 0.0f;
  float y = -viewSize.y;
  for (size_t k = items_.size(); k-- > 0;) {
    const float h = static_cast<float>(heights_[k]);
    Element2D* entry = items_[k].Get();
    const float z = entry != nullptr ? entry->GetLocalPosition().z : 0.0f;
    restPositions_[k] = {0.0f, y + h, z};
    contentSize.y += h;
    if (entry != nullptr) {
      entry->SetLocalPosition(0.0f, y + h, z);
      ClipItem(*entry);
    }
    y += h;
  }
  if (!items_.empty()) UpdateScrollBar();
  // Raised to the view's height only after the scroll bar has seen the true total. It keeps the
  // lower scroll limit, viewSize.y - contentSize.y, from going above 0.
  contentSize.y = std::max(contentSize.y, viewSize.y);
}

bool TTView2D::AppendAnimated(Element2D* entry, int32_t height) {
  if (entry == nullptr) return false;
  const float z = entry->GetLocalPosition().z;
  // Positions are top edges and the view runs from 0 down to -viewSize.y, so an entry shows when
  // its bottom is below the one and its top above the other.
  auto visible = [&](size_t i) {
    Element2D* e = items_[i].Get();
    if (e == nullptr) return false;
    const float top = e->GetLocalPosition().y;
    return top - static_cast<float>(heights_[i]) < 0.0f && top > -viewSize.y;
  };
  bool dropVisible = false;
  float h0 = 0.0f;
  // The list is full and scrolled back: the newest entry is out of view while the oldest, about to
  // be dropped, is on the screen.
  if (!items_.empty() && !visible(items_.size() - 1) && itemCount_ == maxEntries && visible(0)) {
    dropVisible = true;
    h0 = static_cast<float>(heights_[0]);
  }
  AddEntryUnchecked(entry, height);
  contentSize.y = 0.0f;
  float y = -viewSize.y;
  // A new entry lifts the rest positions by its height. Taking the same amount off the animation
  // offsets leaves the entries where they stood, to slide up from there.
  engine::Vector3 shift{0.0f, static_cast<float>(height), 0.0f};
  if (dropVisible) {
    shift = {0.0f, h0, 0.0f};
    // The two shifts still add up to the new height, so nothing jumps: with height 60 and h0 40,
    // 20 goes into the scroll offset and 40 is animated, which closes the gap left by the dropped
    // entry.
    offset_.y -= static_cast<float>(height) - h0;
  }
  for (size_t k = items_.size(); k-- > 0;) {
    const float h = static_cast<float>(heights_[k]);
    restPositions_[k] = {0.0f, y + h, z};
    animOffsets_[k] = animOffsets_[k] - shift;
    y += h;
    contentSize.y += h;
  }
  contentSize.y = std::max(contentSize.y, viewSize.y);
  animating_ = true;
  return true;
}

// Refuses when the list is full, since dropping the oldest would remove the very entry inserted.
// Only the rest position is set; RecalculateHeight updates the content height and places the
// entries, so several can be inserted before one call.
bool TTView2D::InsertAtTop(Element2D* entry, int32_t height) {
  if (entry == nullptr || itemCount_ >= maxEntries) return false;
  items_.insert(items_.begin(), engine::Ref<Element2D>(entry));
  restPositions_.insert(restPositions_.begin(), engine::Vector3{0.0f, 0.0f, 0.0f});
  animOffsets_.insert(animOffsets_.begin(), engine::Vector3{0.0f, 0.0f, 0.0f});
  heights_.insert(heights_.begin(), height);
  itemCount_ = static_cast<int32_t>(items_.size());
  const float h = static_cast<float>(height);
  // The former first entry is now at index 1, and the new one stands on top of it. Alone, it
  // stands on the view's bottom edge: height 60 in a view of 300 gives -240.
  const float y0 = itemCount_ >= 2 ? restPositions_[1].y + h : h - viewSize.y;
  restPositions_[0] = {0.0f, y0, entry->GetLocalPosition().z};
  return true;
}

void TTView2D::RecalculateHeight() {
  float total = 0.0f;
  for (int32_t h : heights_) total += static_cast<float>(h);
  contentSize.y = std::max(total, viewSize.y);
  Relayout();
}

bool TTView2D::RemoveEntryByName(std::string_view name) {
  for (size_t i = 0; i < items_.size(); ++i) {
    // Entries that are not cells, or lack the named part, are passed over.
    auto* cell = dynamic_cast<ListItem2D*>(items_[i].Get());
    if (cell == nullptr || cell->parts.size() < 2 || !cell->parts[1]) continue;
    if (cell->parts[1]->name() != name) continue;
    // Only the first match goes. The others keep their rest positions until a layout such as
    // LayoutFromBottom closes the gap.
    RemoveAt(i);
    return true;
  }
  return false;
}

void TTView2D::Clear() {
  for (auto& entry : items_) {
    if (entry) engine::GameObject::Destroy(entry->gameObject());
  }
  items_.clear();
  restPositions_.clear();
  animOffsets_.clear();
  heights_.clear();
  itemCount_ = 0;
  // Speed, offset and touch state belong to the old entries; left in place they would displace the
  // next ones added.
  velocity_ = {0.0f, 0.0f};
  offset_ = {0.0f, 0.0f, 0.0f};
  touched_ = false;
  dragging_ = false;
  RestoreColliderDepth();
  inertia_ = false;
  bouncing_ = false;
  snapping_ = false;
  if (scrollBar) scrollBar->Hide();
}

void TTView2D::Relayout() {
  for (size_t i = 0; i < items_.size(); ++i) {
    Element2D* entry = items_[i].Get();
    if (entry == nullptr) continue;
    const engine::Vector3 p = restPositions_[i] + animOffsets_[i] + offset_;
    entry->SetLocalPosition(p.x, p.y, p.z);
    ClipItem(*entry);
  }
  UpdateScrollBar();
}

void TTView2D::UpdateScrollBar() {
  if (!scrollBar || !scrollV_) return;
  const float d = contentSize.y - viewSize.y;
  // Position is 1 at the newest entry and 0 at the oldest: with 1000 of content in a view of 300,
  // an offset of -350 gives (700 - 350) / 700 = 0.5. An excess of 1 or less counts as nothing to
  // scroll, which also avoids dividing by zero.
  const float position = d > 1.0f ? (d + offset_.y) / d : 0.0f;
  const float fraction = contentSize.y > 0.0f ? viewSize.y / contentSize.y : 1.0f;
  scrollBar->SetThumb(fraction, position);
}

// Returns true when a limit cut the vertical move; Update takes that as the end of a glide or
// bounce.
bool TTView2D::MoveBy(float dx, float dy) {
  offset_.x += dx;
  offset_.y += dy;
  // A finger may pull past either end by `overscroll`, while a glide stops at the end itself.
  const float m = inertia_ ? (bouncing_ ? overscroll : 0.0f) : overscroll;
  offset_.x = 0.0f;
  const float before = offset_.y;
  if (scrollV_) {
    const float low = viewSize.y - contentSize.y;
    if (inertia_ && bouncing_) {
      // A bounce is limited only at the far end. Coming back from above 0 it may cross 0 by a
      // step; the next Update then finds it in range and lets Decelerate take over.
      offset_.y = dy < 0.0f ? std::max(offset_.y, low) : std::min(offset_.y, 0.0f);
    } else {
      offset_.y = std::max(std::min(offset_.y, m), low - m);
    }
  }
  Relayout();
  return offset_.y != before;
}

bool TTView2D::BounceVertical() {
  const float low = viewSize.y - contentSize.y;
  if (offset_.y > 0.0f) {
    // The speed back is four times the distance, so 40 past the end gives -160 per second;
    // kMinSpeed is the floor that keeps the last stretch from crawling.
    velocity_.y = std::min(-4.0f * offset_.y, -kMinSpeed);
    return true;
  }
  if (offset_.y < low) {
    velocity_.y = std::max(4.0f * (low - offset_.y), kMinSpeed);
    return true;
  }
  return false;
}

void TTView2D::Update() {
  const float dt = VeskerUI::realDelta();
  if (inertia_) {
    if (BounceVertical()) {
      // Raised only on the frame a bounce begins, not on those that continue it.
      if (!bouncing_) Raise(offset_.y < 0.0f ? UiEventKind::BounceAtStart : UiEventKind::BounceAtEnd);
      bouncing_ = true;
    } else if (ScrollView2D::Decelerate()) {
      inertia_ = false;
      bouncing_ = false;
      return;
    }
    if (MoveBy(velocity_.x * dt, velocity_.y * dt)) {
      velocity_ = {0.0f, 0.0f};
      inertia_ = false;
      bouncing_ = false;
    }
  }
  if (!animating_) return;
  if (items_.empty()) {
    animating_ = false;
    return;
  }
  // The share of the offset removed this frame. The limit of 1 keeps a long frame from throwing
  // entries past their rest position.
  const float t = std::clamp(dt * animationRate, 0.0f, 1.0f);
  bool moving = false;
  for (auto& a : animOffsets_) {
    // Removing a share never quite reaches zero (at 0.25, 60 becomes 45 and then 33.75), so an
    // offset of 4 or less is dropped at once.
    if (a.magnitude() > 4.0f) {
      a = a - a * t;
      moving = true;
    } else {
      a = {0.0f, 0.0f, 0.0f};
    }
  }
  if (!moving) animating_ = false;
  // Also runs on the frame that clears the last offsets, so the entries finish with no animation
  // offset left in their positions.
  Relayout();
}

}  // namespace game
