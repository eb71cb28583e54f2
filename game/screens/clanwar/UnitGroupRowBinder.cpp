/*
 * Shows a unit type's picture and count in one half of a list cell; Bind has to find the children
 * before Fill writes to them or SetRemoveVisible switches the remove button and its frame.
 */
#include "game/screens/clanwar/UnitGroupRowBinder.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"

namespace game {

void UnitGroupRowBinder::Bind(engine::Component* holder) {
  MatchFlowRowBinder::Bind(holder);
  pictureLabel = FindChild<Label2D>(kPictureChild);
  nameLabel = FindChild<Label2D>(kCountChild);
  removeButton = FindChild<Button2D>(kRemoveChild);
  ListenClick(removeButton.Get(), true);
  levelLabel = FindChild<Label2D>(kLevelChild);
  removeCompanion = FindChild<Element2D>(kRemoveFrameChild);
}

void UnitGroupRowBinder::Fill(const RowEntry& e) {
  // The lines below read the entry member rather than e, so the base Fill has to run first.
  MatchFlowRowBinder::Fill(e);
  if (pictureLabel) pictureLabel->SetTexture(entry.picture);
  if (nameLabel) nameLabel->SetText(std::to_string(entry.count));
}

void UnitGroupRowBinder::SetRemoveVisible(bool visible) {
  if (removeButton) removeButton->SetVisible(visible);
  if (removeCompanion) removeCompanion->SetVisible(visible);
}

}  // namespace game
