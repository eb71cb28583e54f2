/*
 * Shows one unit type with its count, or hides the whole row. Bind finds the parts and hooks the
 * click; FillItem may then be called again and again with an item or none. It sets hasItem, which
 * decides whether a click reaches the callback.
 */
#include "game/screens/clanwar/UnitCountRowBinder.h"

#include <memory>
#include <string>

#include "game/data/GameDataRegistry.h"
#include "game/ui/kit/IconSheet.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PressableElement2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"

namespace game {

void UnitCountRowBinder::Bind(engine::Component* holder) {
  MatchFlowRowBinder::Bind(holder);
  pictureLabel = FindChild<Label2D>(kIconChild);
  nameLabel = FindChild<Label2D>(kCountChild);
  button = FindChild<PressableElement2D>(kButtonChild);
  if (PressableElement2D* b = button.Get()) {
    std::weak_ptr<bool> alive = alive_;
    b->AddListener(UiEventKind::Click, [this, alive](const UiEvent&) {
      if (!alive.expired()) OnButtonClicked();
    });
  }
}

void UnitCountRowBinder::FillItem(const RowEntry* item) {
  // Set before the early returns, so a row emptied with null stops forwarding clicks even when its
  // root is not an Element2D.
  hasItem = item != nullptr;
  // The base Fill comes first because the texts and picture below are read from the entry member,
  // not from item.
  if (item != nullptr) MatchFlowRowBinder::Fill(*item);
  auto* holder = root ? dynamic_cast<Element2D*>(root.Get()) : nullptr;
  if (holder == nullptr) return;
  if (item == nullptr) {
    holder->SetVisible(false);
    return;
  }
  holder->SetVisible(true);
  if (button) button->SetText(entry.name);
  if (nameLabel) nameLabel->SetText(std::to_string(entry.count));
  // A type the content has no picture for shows its kind's pictogram.
  if (pictureLabel) {
    IconSheet::ShowOr(pictureLabel.Get(), entry.picture, IconSheet::ForTroop(GameDataRegistry::Instance().GetTroopRow(entry.id).get()));
  }
}

void UnitCountRowBinder::OnButtonClicked() {
  if (hasItem && clickCallback) clickCallback(*this);
}

void UnitCountRowBinder::SetButtonLook(bool active) {
  if (!button) return;
  if (active) {
    button->ShowAvailable();
  } else {
    button->ShowUnavailable();
  }
}

}  // namespace game
