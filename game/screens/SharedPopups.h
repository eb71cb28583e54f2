#pragma once
// The prefabs and window rows of the popups the game's screens share: the
// kit's own (PopupManager::RegisterPrefabs) and those of the client, which
// show themselves through the popup manager: the tap notice of message boxes
// of type 2, the item notice, the resource confirmation, the row information
// and share popups, and the shared popup windows (daily and cycle gifts, the
// gift code, member and clan war choices, constant information, the spawn
// mode's exit, the batch finish and the unlinked purchase).

namespace game {

class SharedPopups {
 public:
  static void RegisterPrefabs();
};

}  // namespace game
