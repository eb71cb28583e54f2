#pragma once
// The settings page of the settings frame. Only what the main scene's focus
// rule reads stands yet: whether a social login the player started from
// here is still pending (the platform's sign-in takes the player out of the
// game, so the client allows a longer absence meanwhile). Its elements and
// handlers come with its prefab: pending(OptionsWindow::BuildPrefab).

#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class OptionsWindow : public Screen2DHandler {
 public:
  bool IsSocialLoginPending() const { return socialLoginPending; }

  bool socialLoginPending = false;
};

}  // namespace game
