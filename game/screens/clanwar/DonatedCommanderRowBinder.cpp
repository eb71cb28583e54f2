/*
 * Shows the donated commander's picture, name and level in a row whose children are found by name.
 * Bind hides the remove button, so SetRemoveVisible has to be called after Bind for the button to
 * appear.
 */
#include "game/screens/clanwar/DonatedCommanderRowBinder.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"

namespace game {

void DonatedCommanderRowBinder::Bind(engine::Component* holder) {
  MatchFlowRowBinder::Bind(holder);
  pictureLabel = FindChild<Label2D>(kPictureChild);
  nameLabel = FindChild<Label2D>(kNameChild);
  removeButton = FindChild<Button2D>(kRemoveChild);
  if (removeButton) removeButton->SetVisible(false);
  ListenClick(removeButton.Get(), true);
  levelLabel = FindChild<Label2D>(kLevelChild);
}

void DonatedCommanderRowBinder::Fill(const RowEntry& e) {
  MatchFlowRowBinder::Fill(e);
  if (nameLabel) nameLabel->SetText(entry.name);
  if (pictureLabel) pictureLabel->SetTexture(entry.picture);
  // Level 12 reads "Lv.12".
  if (levelLabel) levelLabel->SetText(std::string(kLevelPrefix) + std::to_string(entry.level));
  // Looked up on each Fill rather than kept at Bind; a row without this child is simply left as it
  // is.
  if (auto* hidden = FindChild<Element2D>(kHiddenChild)) hidden->SetVisible(false);
}

void DonatedCommanderRowBinder::SetRemoveVisible(bool visible) {
  if (removeButton) removeButton->SetVisible(visible);
}

}  // namespace game
