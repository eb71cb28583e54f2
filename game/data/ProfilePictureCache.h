#pragma once
// Player pictures of the social login, downloaded by the network manager.
// Only the pending list that the transport reads and answers is built so far.

#include "game/net/PendingDownloads.h"

namespace game {

class ProfilePictureCache : public PendingDownloads {
 public:
  static ProfilePictureCache& Instance();
  static void ResetForTesting();

 private:
  ProfilePictureCache() = default;
};

}  // namespace game
