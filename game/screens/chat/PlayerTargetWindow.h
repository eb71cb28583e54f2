#pragma once
// The window the chat's sender card opens about another player: it takes
// the player's user id into its request record. Its element tree comes with
// pending(PlayerTargetWindow::BuildPrefab).

#include <string>

#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class PlayerTargetWindow : public Screen2DHandler {
 public:
  std::string requestUserId;
};

}  // namespace game
