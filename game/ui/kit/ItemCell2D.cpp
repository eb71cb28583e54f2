#include "game/ui/kit/ItemCell2D.h"

#include "engine/physics/BoxCollider.h"

namespace game {

Element2D* ItemCell2D::GetElement(size_t index) const {
  if (index >= elements.size() || !elements[index]) return nullptr;
  return elements[index].Get();
}

void ItemCell2D::SetElementVisible(size_t index, bool visible) const {
  if (Element2D* element = GetElement(index)) element->SetVisible(visible);
}

void ItemCell2D::EnableTouch() { SetTouch(true); }

void ItemCell2D::DisableTouch() { SetTouch(false); }

void ItemCell2D::SetTouch(bool on) {
  touchEnabled_ = on;
  if (engine::BoxCollider* collider = GetCollider()) collider->SetEnabled(on);
  for (const engine::Ref<Element2D>& element : elements) {
    if (!element) continue;
    if (auto* cell = dynamic_cast<ItemCell2D*>(element.Get())) {
      cell->SetTouch(on);
    } else if (auto* interactive = dynamic_cast<InteractiveElement2D*>(element.Get())) {
      if (engine::BoxCollider* collider = interactive->GetCollider()) collider->SetEnabled(on);
    }
  }
}

}  // namespace game
