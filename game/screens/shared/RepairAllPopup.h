#pragma once
// The popup that repairs every damaged building of the base at once. What
// stands is the action bar it was shown for, which it hands the end of the
// repair; its list and confirmation come with
// pending(RepairAllPopup::BuildPrefab).

#include "engine/object/Ref.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class MainMenuPanel;

class RepairAllPopup : public Screen2DHandler {
 public:
  // Keeps the bar and opens.
  void ShowForBar(MainMenuPanel* bar);

  engine::Ref<MainMenuPanel> shownFor;
};

}  // namespace game
