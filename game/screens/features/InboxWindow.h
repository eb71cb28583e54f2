#pragma once
// The inbox window. What stands is what the inbox replies call on it: the
// list it shows (InboxModel's entries) with the one selected, and the changes
// the read, delete and claim replies make. Its element tree comes with
// pending(InboxWindow::BuildPrefab).

#include <cstdint>
#include <vector>

#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class InboxWindow : public Screen2DHandler {
 public:
  static constexpr int32_t kReadState = 2;

  // The model's entries into the list; the selection goes.
  void FillEntries();
  // One unread fewer; the selected entry is read.
  void MarkEntryRead();
  // The selected entry leaves the model and the list.
  void RemoveSelected();
  // The claimed rewards shown; the selected entry holds none any more.
  void ShowClaimedReward();
  void OnAllClaimed();

  std::vector<int32_t> shownIds;
  int32_t selectedEntry = -1;  // index into the model's entries
};

}  // namespace game
