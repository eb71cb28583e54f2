/*
 * Lays cells out in lines and keeps three arrays in step, with one slot per cell: the cell, its
 * rest position and its animation offset. A cell is drawn at the sum of rest position, animation
 * offset and scroll offset. Inserting and removing write the new rest positions at once and set
 * animation offsets that make the cells appear where they stood; AnimateCells then shrinks those
 * offsets over the next frames. Update moves a fling through bounce, slowing and snapping, then
 * runs the slide. Lower cells have more negative y, so a vertical list scrolls onward as offset_.y
 * grows.
 */
#include "game/ui/kit/ListView2D.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/math/Convert.h"
#include "engine/object/GameObject.h"
#include "engine/text/NumberText.h"
#include "game/ui/kit/ScrollBar2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/VeskerUI.h"

namespace game {

void ListView2D::Awake() {
  Init();
  // Remembered before CenterContent can change the inset, so that Clear can put the prefab's value
  // back.
  savedInset_ = inset;
}

void ListView2D::Init() {
  if (initialised_) return;
  ScrollView2D::Init();
  // Set after the base Init, so the direction setting has the last word on which axis scrolls.
  scrollV_ = Vertical();
  scrollH_ = !Vertical();
  CreateClipCamera();
}

void ListView2D::Start() {
  ApplyInitialText();
  VeskerUI* root = VeskerUI::Find();
  if (root == nullptr || !root->startupSetting) return;
  animOffsets_.assign(items_.size(), engine::Vector3{0.0f, 0.0f, 0.0f});
  if (initialCount > 0) AddItemsFromTemplate(initialCount, 0);
}

engine::Vector3 ListView2D::GetCellPosition(int32_t i) const {
  const int32_t n = std::max(cellsPerLine, 1);
  const int32_t column = i % n;
  const int32_t line = i / n;
  if (Vertical()) {
    return {inset.x + cellSize.x * static_cast<float>(column), -(static_cast<float>(line) * cellSize.y) - inset.y,
            0.0f};
  }
  return {inset.x + cellSize.x * static_cast<float>(line), -(static_cast<float>(column) * cellSize.y) - inset.y,
          0.0f};
}

// Any index out of range gives null, so the selection markers -1 and -2 can be passed in without a
// check.
Element2D* ListView2D::GetItem(int32_t index) const {
  if (index < 0 || index >= itemCount_) return nullptr;
  return items_[static_cast<size_t>(index)].Get();
}

Element2D* ListView2D::CreateCell(engine::GameObject* prefab) {
  InteractiveElement2D* cell = CreateChildFrom(prefab);
  if (cell != nullptr) cell->ApplyVisible(true);
  return cell;
}

void ListView2D::PlaceCell(Element2D& cell) {
  const size_t i = static_cast<size_t>(cell.index);
  engine::Vector3 rest = GetCellPosition(cell.index);
  // The depth comes from the cell itself, as GetCellPosition returns z = 0; a prefab standing in
  // front of the list's collider has to stay there. The animation offset is left out here and
  // comes in with the next Relayout.
  rest.z = cell.GetLocalPosition().z;
  restPositions_[i] = rest;
  const engine::Vector3 p = rest + offset_;
  cell.SetLocalPosition(p.x, p.y, p.z);
  ClipItem(cell);
}

std::vector<Element2D*> ListView2D::AddItemsFromTemplate(int32_t count, int32_t templateIndex) {
  if (count < 1 || templateIndex < 0 || templateIndex >= static_cast<int32_t>(templates.size())) return {};
  engine::GameObject* prefab = templates[static_cast<size_t>(templateIndex)].Get();
  if (prefab == nullptr) return {};
  std::vector<Element2D*> made;
  made.reserve(static_cast<size_t>(count));
  for (int32_t k = 0; k < count; ++k) {
    Element2D* cell = CreateCell(prefab);
    // A cell that could not be made takes no slot: indices stay dense and the returned list is
    // shorter than count. InsertItems differs, keeping an empty slot and a null in its result.
    if (cell == nullptr) continue;
    cell->index = itemCount_++;
    items_.emplace_back(cell);
    // The slot must exist before PlaceCell, which writes restPositions_ at the cell's index. The
    // zero animation offset means that appended cells appear in place without a slide.
    restPositions_.push_back({0.0f, 0.0f, 0.0f});
    animOffsets_.push_back({0.0f, 0.0f, 0.0f});
    PlaceCell(*cell);
    made.push_back(cell);
    if (edgeFade) ApplyEdgeFade(cell->index);
  }
  RecalculateContentSize();
  UpdateIndicators();
  return made;
}

// Opens a gap of count slots, moves the old cells into their new places, then fills the gap. An
// index at or past the end becomes a plain append, which does not animate.
std::vector<Element2D*> ListView2D::InsertItems(int32_t index, int32_t count) {
  if (count <= 0) return {};
  index = std::max(index, 0);
  if (index >= itemCount_) return AddItemsFromTemplate(count, 0);
  if (templates.empty() || !templates[0]) return {};
  engine::GameObject* prefab = templates[0].Get();
  const size_t n = static_cast<size_t>(count);
  restPositions_.resize(restPositions_.size() + n, engine::Vector3{0.0f, 0.0f, 0.0f});
  animOffsets_.resize(animOffsets_.size() + n, engine::Vector3{0.0f, 0.0f, 0.0f});
  const float c = static_cast<float>(count);
  // Cancels the jump to the new slot. Two 70-high cells inserted above a cell resting at 0 move
  // its rest to -140, and the offset of +140 shows it at 0 again, from where it slides down.
  const engine::Vector3 shifted = Vertical() ? engine::Vector3{0.0f, c * cellSize.y, 0.0f}
                                             : engine::Vector3{-c * cellSize.x, 0.0f, 0.0f};
  // From the end, so no cell's new slot is written before its old one is read.
  for (int32_t i = itemCount_ - 1; i >= index; --i) {
    Element2D* cell = items_[static_cast<size_t>(i)].Get();
    const int32_t to = i + count;
    animOffsets_[static_cast<size_t>(to)] = shifted;
    if (cell == nullptr) continue;
    cell->index = to;
    PlaceCell(*cell);
  }
  itemCount_ += count;
  std::vector<Element2D*> made(n, nullptr);
  // Each new cell goes in at the same index and pushes the one made before it along, so making
  // them last to first leaves them in order.
  for (int32_t k = count - 1; k >= 0; --k) {
    Element2D* cell = CreateCell(prefab);
    items_.insert(items_.begin() + index, engine::Ref<Element2D>(cell));
    const int32_t at = index + k;
    // The new cells all start one place before the insertion point and fan out. For two cells at
    // index 0 the rests 0 and -70 get offsets 70 and 140, so both begin at y = 70.
    const float steps = static_cast<float>(k + 1);
    animOffsets_[static_cast<size_t>(at)] = Vertical() ? engine::Vector3{0.0f, steps * cellSize.y, 0.0f}
                                                       : engine::Vector3{-steps * cellSize.x, 0.0f, 0.0f};
    made[static_cast<size_t>(k)] = cell;
    if (cell == nullptr) continue;
    cell->index = at;
    PlaceCell(*cell);
  }
  RecalculateContentSize();
  animating_ = true;
  // The same cell stays selected under its new number, so no Changed event is raised. A selection
  // of -1 is below any index here and is left alone.
  if (selectedIndex_ >= index) selectedIndex_ += count;
  return made;
}

void ListView2D::RemoveItemAt(int32_t index) {
  if (index < 0 || index >= itemCount_) return;
  const size_t at = static_cast<size_t>(index);
  if (Element2D* cell = items_[at].Get()) engine::GameObject::Destroy(cell->gameObject());
  items_.erase(items_.begin() + index);
  restPositions_.erase(restPositions_.begin() + index);
  animOffsets_.erase(animOffsets_.begin() + index);
  --itemCount_;
  // The cells after the gap start one cell further on, which is where they stood, and slide back
  // to close it.
  const engine::Vector3 slide = Vertical() ? engine::Vector3{0.0f, -cellSize.y, 0.0f}
                                           : engine::Vector3{cellSize.x, 0.0f, 0.0f};
  for (int32_t i = index; i < itemCount_; ++i) {
    animOffsets_[static_cast<size_t>(i)] = slide;
    Element2D* cell = items_[static_cast<size_t>(i)].Get();
    if (cell == nullptr) continue;
    cell->index = i;
    PlaceCell(*cell);
  }
  // Pulls the content back when the removal leaves a gap at the view's far end. Five 70-high cells
  // in a 300 view at offset 120 end at -230; the change of -70 brings the end to -300 and the
  // offset to 50. Content that no longer fills the view has its first cell brought to the start
  // edge instead.
  if (itemCount_ >= 2) {
    const engine::Vector3 last = restPositions_.back();
    const engine::Vector3 first = restPositions_.front();
    engine::Vector3 change{0.0f, 0.0f, 0.0f};
    if (Vertical()) {
      const float b = last.y + offset_.y - cellSize.y;
      if (b > -viewSize.y) {
        change.y = cellSize.y * static_cast<float>(itemCount_) > viewSize.y ? -viewSize.y - b : -first.y - offset_.y;
      }
    } else {
      const float r = last.x + offset_.x + cellSize.x;
      if (r < viewSize.x) {
        change.x = cellSize.x * static_cast<float>(itemCount_) > viewSize.x ? viewSize.x - r : -first.x - offset_.x;
      }
    }
    offset_ += change;
    // Takes the scroll correction out of each animation offset, so the cells do not jump and the
    // correction itself is seen as a slide.
    for (auto& a : animOffsets_) a = a - change;
  }
  RecalculateContentSize();
  animating_ = true;
  if (selectedIndex_ == index) {
    // The marker -2 matches neither a real index nor -1, so SelectItem does not return early.
    // Removing the last remaining cell therefore still raises Changed, with the selection at -1.
    selectedIndex_ = -2;
    SelectItem(index < itemCount_ ? index : index - 1);
  } else if (selectedIndex_ > index) {
    --selectedIndex_;
  }
}

void ListView2D::Clear() {
  selectedIndex_ = -1;
  itemCount_ = 0;
  for (auto& cell : items_) {
    if (cell) engine::GameObject::Destroy(cell->gameObject());
  }
  items_.clear();
  restPositions_.clear();
  animOffsets_.clear();
  velocity_ = {0.0f, 0.0f};
  offset_ = {0.0f, 0.0f, 0.0f};
  touched_ = false;
  dragging_ = false;
  RestoreColliderDepth();
  inertia_ = false;
  bouncing_ = false;
  snapping_ = false;
  inset = savedInset_;
  if (scrollBar) scrollBar->Hide();
}

void ListView2D::RecalculateContentSize() {
  const int32_t n = std::max(cellsPerLine, 1);
  const int32_t e = itemCount_ - 1;
  // Rounds up to whole lines: seven cells at three per line give 6 / 3 + 1 = 3.
  const float lines = static_cast<float>(e / n + 1);
  const float lastLine = static_cast<float>(e % n + 1);
  if (Vertical()) {
    contentSize = {lastLine * cellSize.x + inset.x, lines * cellSize.y + inset.y};
  } else {
    contentSize = {lines * cellSize.x + inset.x, lastLine * cellSize.y + inset.y};
  }
  // Content is never smaller than the view, so the scroll limit contentSize - viewSize in
  // ScrollToItem cannot fall below zero.
  contentSize.x = std::max(contentSize.x, viewSize.x);
  contentSize.y = std::max(contentSize.y, viewSize.y);
}

void ListView2D::SelectItem(int32_t index) {
  // Choosing the selected cell again only puts its selected look back, without a Changed event.
  if (index == selectedIndex_) {
    if (Element2D* cell = GetItem(index)) cell->SetSelected(true);
    return;
  }
  if (Element2D* previous = GetItem(selectedIndex_)) previous->SetSelected(false);
  if (Element2D* cell = GetItem(index)) cell->SetSelected(true);
  selectedIndex_ = index;
  Raise(UiEventKind::Changed);
}

void ListView2D::OnChildRelease(InteractiveElement2D* source, ComplexComponent2D* via, float, float) {
  touched_ = false;
  if (source == nullptr || !source->IsTouched()) return;
  // When the touch came through a container cell, the index is the container's and not that of the
  // part touched.
  const int32_t index = via != nullptr ? via->index : source->index;
  if (!source->IsSelectable() || selectionLocked_) return;
  // Selecting first lets an ItemClicked listener read the new selection. A tap on the cell already
  // selected raises ItemClicked alone.
  SelectItem(index);
  Raise(UiEventKind::ItemClicked);
}

std::string ListView2D::DumpState() const {
  std::string out = "list of " + std::to_string(itemCount_) + ", selected " + std::to_string(selectedIndex_) +
                    ", scroll offset " + engine::FormatRoundTrip(GetScrollOffset());
  for (size_t i = 0; i < items_.size(); ++i) {
    out += "\n    [" + std::to_string(i) + "]";
    const Element2D* cell = items_[i].Get();
    if (cell == nullptr) continue;
    for (Label2D* label : cell->gameObject()->GetComponentsInChildren<Label2D>()) {
      const std::string text = label->GetText();
      if (!text.empty()) out += " \"" + text + "\"";
    }
  }
  return out;
}

void ListView2D::Relayout() {
  for (size_t i = 0; i < items_.size(); ++i) {
    Element2D* cell = items_[i].Get();
    if (cell == nullptr) continue;
    const engine::Vector3 p = restPositions_[i] + animOffsets_[i] + offset_;
    cell->SetLocalPosition(p.x, p.y, p.z);
    ClipItem(*cell);
    if (edgeFade) ApplyEdgeFade(static_cast<int32_t>(i));
  }
  UpdateScrollBar();
}

void ListView2D::AnimateCells() {
  if (!animating_ || items_.empty()) return;
  // Limited to 1 so that a long frame lands on the target instead of passing it. At rate 10 and a
  // frame of 1/60 s each offset keeps 5/6 of itself, so 140 becomes about 117.
  const float t = std::clamp(VeskerUI::realDelta() * animationRate, 0.0f, 1.0f);
  bool moving = false, ended = false;
  for (auto& a : animOffsets_) {
    if (a.magnitude() > 4.0f) {
      a = a + (engine::Vector3{0.0f, 0.0f, 0.0f} - a) * t;
      moving = true;
    } else {
      ended = ended || a.magnitude() > 0.0f;
      a = {0.0f, 0.0f, 0.0f};
    }
  }
  // The frame a slide ends in lays its cells out too: the last few units
  // would otherwise stand until some other change, a row cut at the
  // view's edge (the text list does the same).
  if (moving || ended) Relayout();
  if (!moving) animating_ = false;
}

void ListView2D::StopFling() {
  velocity_ = {0.0f, 0.0f};
  inertia_ = false;
  bouncing_ = false;
  snapping_ = false;
  UpdateIndicators();
  Raise(UiEventKind::ScrollStopped);
}

void ListView2D::Update() {
  if (inertia_) {
    const float dt = VeskerUI::realDelta();
    const float cell = Vertical() ? cellSize.y : cellSize.x;
    if (Bounce()) {
      // bouncing_ is still false only on the first frame of a bounce, so the event is raised once
      // for each bounce.
      if (!bouncing_) {
        const bool atStart = (scrollV_ && offset_.y < 0.0f) || (scrollH_ && offset_.x > 0.0f);
        Raise(atStart ? UiEventKind::BounceAtStart : UiEventKind::BounceAtEnd);
      }
      bouncing_ = true;
    } else if (Decelerate()) {
      // Without paging the fling ends here. It also ends when a bounce has just finished, since
      // bouncing_ makes Decelerate return true at once.
      if (!paging || bouncing_) {
        velocity_ = {0.0f, 0.0f};
        inertia_ = false;
        bouncing_ = false;
        UpdateIndicators();
        Raise(UiEventKind::ScrollStopped);
        return;
      }
      if (!snapping_) {
        const int32_t along = engine::SaturateToInt32(std::trunc(Vertical() ? offset_.y : offset_.x));
        const int32_t size = engine::SaturateToInt32(std::trunc(cell));
        // Notes the cell the snap starts from, rounded towards zero: offset 115 with 70-high cells
        // gives page 1.
        page_ = size != 0 ? along / size : 0;
        snapping_ = true;
      }
    }
    if (MoveBy(velocity_.x * dt, velocity_.y * dt)) {
      StopFling();
    } else if (snapping_ && cell != 0.0f) {
      float& along = Vertical() ? offset_.y : offset_.x;
      const float q = along / cell;
      const float k = std::nearbyint(q);
      const float target = k * cell;
      // Lands on the nearest cell boundary when within 5 units of it, or when a step has carried
      // the list past one. From page 1, offset 136 is 4 short of 140 and lands there; a step from
      // 134 to 141 changes the page to 2 and also lands on 140.
      if (std::fabs(along - target) < 5.0f || engine::SaturateToInt32(std::trunc(q)) != page_) {
        along = target;
        page_ = engine::SaturateToInt32(k);
        Relayout();
        StopFling();
      }
    }
  }
  AnimateCells();
}

bool ListView2D::Decelerate() {
  // Leaves the speed alone during a bounce or a snap. A fling that has slowed down is held at
  // kMinSpeed instead of zero, because the snap travels to its cell at that speed.
  if (bouncing_ || snapping_) return true;
  float& v = Vertical() ? velocity_.y : velocity_.x;
  const float step = deceleration * VeskerUI::realDelta();
  if (v > 0.0f) {
    v -= step;
    if (v < kMinSpeed) {
      v = kMinSpeed;
      return true;
    }
    return false;
  }
  v += step;
  if (v > -kMinSpeed) {
    v = -kMinSpeed;
    return true;
  }
  return false;
}

void ListView2D::UpdateIndicators() {
  if (!moreBefore || !moreAfter) return;
  const float c = Vertical() ? cellSize.y : cellSize.x;
  const float total = c * static_cast<float>(itemCount_);
  const float view = Vertical() ? viewSize.y : viewSize.x;
  if (total <= view) {
    moreBefore->SetVisible(false);
    moreAfter->SetVisible(false);
    moreBeforeShown_ = moreAfterShown_ = false;
    return;
  }
  const float s = Vertical() ? offset_.y : -offset_.x;
  // What remains beyond the view; an indicator shows from half a cell on. Six 70-high cells in a
  // 300 view scrolled by 100 leave 20, under the limit of 35, so moreAfter hides while moreBefore
  // shows.
  const float r = total - view - s;
  moreAfterShown_ = r >= c * 0.5f;
  moreBeforeShown_ = s >= c * 0.5f;
  moreAfter->SetVisible(moreAfterShown_);
  moreBefore->SetVisible(moreBeforeShown_);
}

void ListView2D::ScrollToItem(int32_t index, bool animated) {
  const float i = static_cast<float>(index);
  if (!animated) {
    if (Vertical()) {
      offset_.y = i * cellSize.y;
    } else {
      offset_.x = -(i * cellSize.x);
    }
    Relayout();
    return;
  }
  const engine::Vector3 old = offset_;
  if (Vertical()) {
    // Stops at the last full view: with 20 cells of 70 in a 300 view the limit is 1100, so item 18
    // gives 1100 and not 1260.
    offset_.y = std::min(i * cellSize.y, contentSize.y - viewSize.y);
  } else {
    offset_.x = std::max(-(i * cellSize.x), viewSize.x - contentSize.x);
  }
  // The offset is already at its end value, and this difference shows the cells where they were
  // until AnimateCells wears it down. It replaces any slide still running.
  for (auto& a : animOffsets_) a = old - offset_;
  animating_ = true;
}

void ListView2D::CenterContent() {
  const float count = static_cast<float>(itemCount_);
  bool changed = false;
  if (scrollH_) {
    if (viewSize.x > inset.x + cellSize.x * count) {
      // Two 70-high cells in a 300 view get an inset of 80 by the same rule on the vertical axis.
      // Rest positions depend on the inset, so they are all worked out again below, keeping each
      // cell's depth.
      inset.x = (viewSize.x - cellSize.x * count) * 0.5f;
      changed = true;
    }
  } else if (scrollV_) {
    if (viewSize.y > inset.y + cellSize.y * count) {
      inset.y = (viewSize.y - cellSize.y * count) * 0.5f;
      changed = true;
    }
  }
  if (!changed) return;
  for (size_t i = 0; i < restPositions_.size(); ++i) {
    const float z = restPositions_[i].z;
    restPositions_[i] = GetCellPosition(static_cast<int32_t>(i));
    restPositions_[i].z = z;
  }
  Relayout();
}

void ListView2D::AnimateFrom(float dx, float dy) {
  for (auto& a : animOffsets_) a = {dx, dy, 0.0f};
  animating_ = true;
}

void ListView2D::LimitHitRectToItems(int32_t n) {
  const float count = static_cast<float>(n);
  if (scrollV_ && hitRect.height > count * cellSize.y) {
    SetColliderRect(hitRect.x, hitRect.y, hitRect.width, count * cellSize.y);
  } else if (scrollH_ && hitRect.width > count * cellSize.x) {
    SetColliderRect(hitRect.x, hitRect.y, count * cellSize.x, hitRect.height);
  } else {
    SetColliderRect(hitRect.x, hitRect.y, hitRect.width, hitRect.height);
  }
  // The saved centre is taken again so that it belongs to the rectangle just set.
  if (engine::BoxCollider* collider = GetCollider()) savedColliderCentre_ = collider->center();
}

void ListView2D::RefreshScrollBar() {
  if (itemCount_ > 0) UpdateScrollBar();
}

// Reads the cell's current position, so it has to run after the cell is placed. With 70-high
// cells, a band of 0.7 and no inset, the fade runs over 49 units: a cell 20 past the start edge
// gets 29 / 49, about 0.59. A band of zero hides the cell outright and avoids dividing by zero.
void ListView2D::ApplyEdgeFade(int32_t i) {
  Element2D* cell = GetItem(i);
  if (cell == nullptr) return;
  const engine::Vector3 p = cell->GetLocalPosition();
  // Along the scrolling axis, as a distance from the view's start edge.
  const bool vertical = scrollV_ && !scrollH_;
  const float start = vertical ? -p.y : p.x;
  const float length = vertical ? cellSize.y : cellSize.x;
  const float view = vertical ? viewSize.y : viewSize.x;
  const float pad = vertical ? inset.y : inset.x;
  if (start >= view || start + length <= 0.0f) return;
  const float b = length * fadeBand;
  const float end = start + length;
  if (start < pad) {
    cell->SetAlpha(start <= pad - b || b <= 0.0f ? 0.0f : (start + b - pad) / b);
  } else if (end > view - pad) {
    cell->SetAlpha(end >= view + b - pad || b <= 0.0f ? 0.0f : (view + b - pad - end) / b);
  } else {
    // Fully inside again, so a fade left from an earlier position is removed.
    cell->ResetColor();
  }
}

}  // namespace game
