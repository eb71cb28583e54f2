#pragma once
// The offer window of one clan member. What stands is its entry key: the key
// of the member row (ClanModel's member table) whose offer it shows. Its
// elements come with pending(ClanInviteWindow::BuildPrefab).

#include <string>

#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class ClanInviteWindow : public Screen2DHandler {
 public:
  std::string entryKey;
};

}  // namespace game
