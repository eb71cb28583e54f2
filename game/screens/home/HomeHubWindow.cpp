#include "game/screens/home/HomeHubWindow.h"

#include <algorithm>

namespace game {

void HomeHubWindow::AddCommanderButton(int32_t battleId, int32_t /*commanderId*/, bool /*isNew*/) {
  if (commanderButtons.size() >= kMaxCommanderButtons ||
      std::find(commanderButtons.begin(), commanderButtons.end(), battleId) != commanderButtons.end()) {
    return;
  }
  commanderButtons.push_back(battleId);
}

void HomeHubWindow::RemoveCommanderButton(int32_t battleId) {
  const auto at = std::find(commanderButtons.begin(), commanderButtons.end(), battleId);
  if (at == commanderButtons.end()) return;
  const auto index = static_cast<int32_t>(at - commanderButtons.begin());
  commanderButtons.erase(at);
  if (selectedButton == index) {
    selectedButton = -1;
  } else if (selectedButton > index) {
    --selectedButton;
  }
}

void HomeHubWindow::SelectCommanderButton(int32_t index) {
  selectedButton = index >= 0 && index < static_cast<int32_t>(commanderButtons.size()) ? index : -1;
}

void HomeHubWindow::OnSkillFired(int32_t skillIndex) {
  if (highlightedSkill == skillIndex) highlightedSkill = -1;
}

}  // namespace game
