#pragma once
// Where a finger lands to tap a list's row, as the job's touches need it:
// the last shown part of the row that takes touches and hands the tap to
// the list (a row's frame, drawn over the whole row), else the row itself.

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/InteractiveElement2D.h"
#include "game/ui/kit/ListItem2D.h"

namespace app {

inline engine::GameObject* RowTarget(game::Element2D* cell) {
  if (cell == nullptr) return nullptr;
  engine::GameObject* target = cell->gameObject();
  if (auto* item = dynamic_cast<game::ListItem2D*>(cell)) {
    for (const engine::Ref<engine::GameObject>& part : item->parts) {
      const engine::GameObject* go = part.Get();
      const auto* touchable = go != nullptr ? go->GetComponent<game::InteractiveElement2D>() : nullptr;
      if (touchable != nullptr && go->activeInHierarchy() && touchable->IsSelectable()) target = part.Get();
    }
  }
  return target;
}

}  // namespace app
