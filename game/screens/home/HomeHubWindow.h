#pragma once
// The hub window of the home base and of a battle. So far what the
// commanders of a battle ask of it: one button per deployed commander (at
// most three, by battle id, in deploy order) and which of them is selected,
// the refresh after a skill fired and of the resource bars.

#include <cstdint>
#include <vector>

#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class HomeHubWindow : public Screen2DHandler {
 public:
  static constexpr size_t kMaxCommanderButtons = 3;

  // A battle id already shown, or one past the limit, is not added again.
  void AddCommanderButton(int32_t battleId, int32_t commanderId, bool isNew);
  void RemoveCommanderButton(int32_t battleId);
  // The selected button's index; negative when none is.
  int32_t GetSelectedButtonIndex() const { return selectedButton; }
  void SelectCommanderButton(int32_t index);
  void OnSkillFired(int32_t skillIndex);
  void RefreshResourceBars() { ++resourceBarRefreshes; }

  std::vector<int32_t> commanderButtons;  // battle ids
  int32_t selectedButton = -1;
  // The skill whose highlight shows; -1 for none.
  int32_t highlightedSkill = -1;
  int32_t resourceBarRefreshes = 0;
};

}  // namespace game
