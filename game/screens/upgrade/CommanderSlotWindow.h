#pragma once
// The commander slot window of a commander post. What stands is what the
// action bar's default action calls: the post it shows. Its cells come with
// pending(CommanderSlotWindow::BuildPrefab).

#include "engine/object/Ref.h"
#include "game/base/CommanderPostBuilding.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class CommanderSlotWindow : public Screen2DHandler {
 public:
  void SetBuilding(CommanderPostBuilding* post) { building = post; }

  engine::Ref<CommanderPostBuilding> building;
};

}  // namespace game
