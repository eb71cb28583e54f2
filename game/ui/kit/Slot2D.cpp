/*
 * Carries a slot's item through a drag and brings it back to rest. Init finds the item and records
 * its rest position and scale; a hold picks it up and tells the kit root, DragBy moves it, and
 * DropOn reports the target and returns it. Press, release and cancel also send the item back. The
 * item is not handed to the target here: listeners of the drop event decide what it means.
 */
#include "game/ui/kit/Slot2D.h"

#include "engine/object/GameObject.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/VeskerUI.h"

namespace game {

void Slot2D::Init() {
  if (initialised_) return;
  Toggle2D::Init();
  itemVisible_ = false;
  if (engine::Transform* child = transform()->Find(std::string(kItemChildName))) {
    if (auto* element = child->GetComponent<Element2D>()) {
      item_ = element;
      // Initialised before its position and scale are read, as ReturnItem restores exactly these
      // values.
      element->Init();
      restPosition_ = element->GetLocalPosition();
      restScale_ = element->GetLocalScale();
      itemVisible_ = true;
    }
  }
  state_ = item_ ? SlotState::Holding : SlotState::Empty;
}

void Slot2D::SetActive(bool active) {
  gameObject()->SetActive(active);
  // itemVisible_ keeps the item's own setting, so switching the slot off and on doesn't reveal an
  // item hidden by SetItemVisible.
  if (item_) item_->SetVisible(active && itemVisible_);
}

void Slot2D::SetLayer(int32_t layer) {
  Toggle2D::SetLayer(layer);
  if (item_) item_->SetLayer(layer);
}

void Slot2D::SetItemVisible(bool visible) {
  if (!item_) return;
  itemVisible_ = visible;
  item_->SetVisible(visible);
}

void Slot2D::OnPress() {
  Toggle2D::OnPress();
  ReturnItem();
}

void Slot2D::OnRelease() {
  Toggle2D::OnRelease();
  ReturnItem();
}

void Slot2D::OnCancel() {
  Toggle2D::OnCancel();
  ReturnItem();
}

void Slot2D::OnHold() {
  if (touched_ && draggable && item_) PickUp();
}

void Slot2D::PickUp() {
  if (!item_) return;
  VeskerUI::BeginDrag(this);
  state_ = SlotState::Dragging;
  // Cleared before the event, so listeners of the pick-up don't read the target of an earlier
  // drop.
  dropTarget_.Reset();
  item_->Translate(dragOffset.x, dragOffset.y, dragOffset.z);
  item_->SetLocalScale(dragScale, dragScale, dragScale);
  Raise(UiEventKind::SlotPickUp);
}

void Slot2D::ReturnItem() {
  // Worked out before the item check, so a drag also ends when there is no item to put back.
  state_ = item_ ? SlotState::Holding : SlotState::Empty;
  if (!item_) return;
  item_->SetLocalPosition(restPosition_.x, restPosition_.y, restPosition_.z);
  item_->SetLocalScale(restScale_.x, restScale_.y, restScale_.z);
}

void Slot2D::DragBy(float dx, float dy) {
  if (state_ != SlotState::Dragging || !item_) return;
  item_->Translate(dx, dy, 0.0f);
}

void Slot2D::DropOn(Slot2D* target) {
  if (state_ != SlotState::Dragging) return;
  // Stored before the event, because listeners read it through GetDropTarget. The state is still
  // Dragging while they run; the item goes back afterwards.
  dropTarget_ = target;
  Raise(UiEventKind::SlotDrop);
  ReturnItem();
  touched_ = false;
  VeskerUI::EndDrag();
}

void Slot2D::ShowDropHighlight() {
  if (!onImage) return;
  onImage->SetShown(true);
  currentImageQuad_ = onImage;
  if (imageQuad) imageQuad->SetShown(false);
}

void Slot2D::HideDropHighlight() {
  if (onImage) onImage->SetShown(false);
  if (imageQuad) imageQuad->SetShown(true);
  currentImageQuad_ = imageQuad;
}

}  // namespace game
