#pragma once
// The kit's list of cells: cells made from a template prefab, laid out in
// lines along the scrolling direction, inserted and removed at an index
// with their neighbours sliding into place, selected by a tap, snapped to
// whole cells after a fling (paging), faded at the edges, and flanked by
// two optional indicators of more cells before or after the visible part.
// Cells run down and to the right of the view's top-left corner.

#include <cstdint>
#include <vector>

#include "engine/object/GameObject.h"
#include "game/ui/kit/ScrollView2D.h"

namespace game {

class ListView2D : public ScrollView2D {
 public:
  static constexpr int32_t kVertical = 1;
  static constexpr int32_t kHorizontal = 0;

  // Prefab settings.
  int32_t direction = kVertical;  // any other value is horizontal
  engine::Vector2 cellSize{150.0f, 70.0f};
  engine::Vector2 inset{0.0f, 0.0f};  // first cell from the corner, y downward
  int32_t cellsPerLine = 1;
  std::vector<engine::Ref<engine::GameObject>> templates;
  int32_t initialCount = 1;
  bool paging = true;
  bool edgeFade = false;
  engine::Ref<Element2D> moreBefore;
  engine::Ref<Element2D> moreAfter;
  float animationRate = 10.0f;
  float fadeBand = 0.7f;

  void Init() override;
  void Awake() override;
  void Start() override;
  void Update() override;
  bool Decelerate() override;
  void Relayout() override;
  // The cells in order with their texts, then the selection.
  std::string DumpState() const override;
  void OnChildRelease(InteractiveElement2D* source, ComplexComponent2D* via, float x, float y) override;

  std::vector<Element2D*> AddItems(int32_t count) { return AddItemsFromTemplate(count, 0); }
  std::vector<Element2D*> AddItemsFromTemplate(int32_t count, int32_t templateIndex);
  std::vector<Element2D*> InsertItems(int32_t index, int32_t count);
  void RemoveItemAt(int32_t index);
  void Clear();
  Element2D* GetItem(int32_t index) const;
  const std::vector<engine::Ref<Element2D>>& GetItemList() const { return items_; }
  int32_t GetItemCount() const { return itemCount_; }
  void SelectItem(int32_t index);
  int32_t GetSelectedIndex() const { return selectedIndex_; }
  void ScrollToItem(int32_t index, bool animated);
  void CenterContent();
  void AnimateFrom(float dx, float dy);
  void LimitHitRectToItems(int32_t n);
  void RefreshScrollBar();
  void SetSelectionLocked(bool locked) { selectionLocked_ = locked; }

  engine::Vector3 GetCellPosition(int32_t i) const;
  engine::Vector3 GetAnimationOffset(int32_t i) const { return animOffsets_.at(static_cast<size_t>(i)); }
  engine::Vector3 GetRestPosition(int32_t i) const { return restPositions_.at(static_cast<size_t>(i)); }
  bool animating() const { return animating_; }
  int32_t page() const { return page_; }
  bool snapping() const { return snapping_; }
  bool moreBeforeShown() const { return moreBeforeShown_; }
  bool moreAfterShown() const { return moreAfterShown_; }

 protected:
  bool Vertical() const { return direction == kVertical; }
  Element2D* CreateCell(engine::GameObject* prefab);
  void PlaceCell(Element2D& cell);
  void RecalculateContentSize();
  void UpdateIndicators();
  void AnimateCells();
  void ApplyEdgeFade(int32_t i);
  void StopFling();

  std::vector<engine::Vector3> animOffsets_;
  int32_t selectedIndex_ = -1;
  bool animating_ = false;
  int32_t page_ = -1;
  engine::Vector2 savedInset_{0.0f, 0.0f};
  bool moreBeforeShown_ = true;
  bool moreAfterShown_ = true;
  bool selectionLocked_ = false;
};

}  // namespace game
