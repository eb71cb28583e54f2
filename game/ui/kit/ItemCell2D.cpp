/*
 * Switches touch for a whole cell by walking its element array and recursing into nested cells,
 * changing colliders and the cells' touch flags but not the elements' enabled state.
 */
#include "game/ui/kit/ItemCell2D.h"

namespace game {

Element2D* ItemCell2D::GetElement(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= elements.size()) return nullptr;
  return elements[static_cast<size_t>(index)].Get();
}

void ItemCell2D::EnableTouch() { SetTouch(true); }

void ItemCell2D::DisableTouch() { SetTouch(false); }

void ItemCell2D::SetTouch(bool on) {
  touchEnabled_ = on;
  if (engine::BoxCollider* collider = GetCollider()) collider->SetEnabled(on);
  for (const engine::Ref<Element2D>& part : elements) {
    Element2D* element = part.Get();
    // Nested cells are tried first so that their own flag and array follow; an empty slot fails
    // both casts and is skipped.
    if (auto* cell = dynamic_cast<ItemCell2D*>(element)) {
      cell->SetTouch(on);
    } else if (auto* interactive = dynamic_cast<InteractiveElement2D*>(element)) {
      if (engine::BoxCollider* collider = interactive->GetCollider()) collider->SetEnabled(on);
    }
  }
}

}  // namespace game
