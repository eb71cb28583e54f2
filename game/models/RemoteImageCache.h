#pragma once
// Remote images such as notice pictures, downloaded by the network manager.
// Only the pending list that the transport reads and answers is built so far.

#include "game/net/PendingDownloads.h"

namespace game {

class RemoteImageCache : public PendingDownloads {
 public:
  static RemoteImageCache& Instance();
  static void ResetForTesting();

 private:
  RemoteImageCache() = default;
};

}  // namespace game
