#pragma once
// The lobby window of the level-gated battle feature. What stands is what the
// lobby replies call on it: the page it shows, the redraws after a reroll, a
// pick or an update, and the start of the lobby battle. Its element tree
// comes with pending(FeatureListWindow::BuildPrefab); until then every redraw
// has nothing to draw.

#include <cstdint>
#include <string_view>

#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class FeatureListWindow : public Screen2DHandler {
 public:
  static constexpr int32_t kNoPage = 0;
  static constexpr int32_t kSchedulePage = 1;
  static constexpr int32_t kPickPage = 2;
  static constexpr int32_t kLineupPage = 3;

  // The schedule's countdown page in the reply's view.
  void ShowSchedule(int32_t mode, int32_t view);
  // The pick page; detail: the pools came with the reply.
  void ShowPickPage(bool detail);
  void ShowLineupPage();
  // Redraws of one kind's pool or lists, and of the whole window.
  void ShowReroll(std::string_view kind);
  void ShowPicked(std::string_view kind, std::string_view entry);
  void ShowUpdated(std::string_view kind, std::string_view entry);
  void Refresh();
  // Game mode 6 on the current stage: nothing without a lineup (notice
  // 2304) or without a current stage (-1).
  void StartLobbyBattle();

  int32_t page = kNoPage;
  int32_t scheduleView = 0;
};

}  // namespace game
