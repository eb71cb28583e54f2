#pragma once
// The drag-and-drop cell: holds one item element on its child object named
// kItemChildName. A finger resting on a draggable slot picks the item up;
// the kit root then moves it with the finger, lights up the slot under the
// finger that can take it and drops it when the finger lifts. The slot only
// reports the pick-up and the drop; its owner rearranges its own data.
//
// The slot is a toggle; the toggle's on image is its drop highlight.

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/SlotState.h"

namespace game {

class Slot2D : public Toggle2D {
 public:
  static constexpr std::string_view kItemChildName = "Item";

  // Prefab settings.
  int32_t itemKind = -1;      // becomes the root's drag kind when dragged
  int32_t acceptedKind = -1;  // kind taken as a drop target; -1 takes any
  bool draggable = false;
  bool dropEnabled = false;
  engine::Vector3 dragOffset{-30.0f, 30.0f, -5.0f};
  float dragScale = 1.5f;

  void Init() override;
  void SetActive(bool active) override;
  void SetLayer(int32_t layer) override;

  bool HasItem() const { return static_cast<bool>(item_); }
  Element2D* GetItem() const { return item_.Get(); }
  Slot2D* GetDropTarget() const { return dropTarget_.Get(); }
  void SetItemVisible(bool visible);
  SlotState state() const { return state_; }

  void PickUp();
  void ReturnItem();
  void DragBy(float dx, float dy);
  void DropOn(Slot2D* target);
  void ShowDropHighlight();
  void HideDropHighlight();

 protected:
  void OnPress() override;
  void OnRelease() override;
  void OnCancel() override;
  // A resting finger picks the item up instead of counting the long press
  // (a moving one still counts it).
  void OnHold() override;

 private:
  engine::Ref<Element2D> item_;
  SlotState state_ = SlotState::Empty;
  engine::Vector3 restPosition_;
  engine::Vector3 restScale_{1.0f, 1.0f, 1.0f};
  engine::Ref<Slot2D> dropTarget_;
  bool itemVisible_ = false;
};

}  // namespace game
