/*
 * Remembers which page the lobby window is on and which schedule view it shows, and starts the
 * lobby battle once the lobby model holds a lineup and a stage.
 */
#include "game/screens/battlehub/FeatureListWindow.h"

#include "game/base/FeatureLobbyModel.h"
#include "game/flow/GameFlowController.h"
#include "game/ui/windows/PopupManager.h"

namespace game {

namespace {
constexpr int32_t kEmptyLineupText = 2304;
}  // namespace

void FeatureListWindow::ShowSchedule(int32_t /*mode*/, int32_t view) {
  page = kSchedulePage;
  scheduleView = view;
}

void FeatureListWindow::ShowPickPage(bool /*detail*/) { page = kPickPage; }

void FeatureListWindow::ShowLineupPage() { page = kLineupPage; }

void FeatureListWindow::ShowReroll(std::string_view /*kind*/) {}

void FeatureListWindow::ShowPicked(std::string_view /*kind*/, std::string_view /*entry*/) {}

void FeatureListWindow::ShowUpdated(std::string_view /*kind*/, std::string_view /*entry*/) {}

void FeatureListWindow::Refresh() {}

void FeatureListWindow::StartLobbyBattle() {
  const FeatureLobbyModel& lobby = FeatureLobbyModel::Instance();
  // One of the two lists is enough to go on: troops without commanders pass, and so do commanders
  // without troops.
  if (lobby.troopList.empty() && lobby.commanderList.empty()) {
    PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::Notice, -1, kEmptyLineupText);
    return;
  }
  // Checked after the lineup, so a player lacking both sees the lineup notice, while a missing
  // stage alone ends the call silently.
  if (lobby.currentStageId == -1) return;
  GameFlowController::Instance().StartMode(GameMode::Lobby);
}

}  // namespace game
