#pragma once
// The clan window. What stands is what the clan replies call on it: the clan
// entries it lists (ClanModel's timed entries) with the one selected, and the
// member rows it lists. Its element tree comes with
// pending(ClanWindow::BuildPrefab).

#include <cstdint>
#include <string>
#include <vector>

#include "game/base/ClanModel.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class ClanWindow : public Screen2DHandler {
 public:
  // The model's clan entries into the list; the selection goes.
  void ShowClanEntries();
  // The selected entry leaves the list (the server took its answer).
  void RemoveAnsweredEntry();
  // The member list from the model's member rows, in their order.
  void RebuildMembers();

  std::vector<ClanTimedEntry> shownEntries;
  int32_t selectedEntry = -1;  // index into shownEntries
  std::vector<std::string> shownMembers;
};

}  // namespace game
