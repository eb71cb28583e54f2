#pragma once
// Remote images such as notice pictures, downloaded by the network manager.
// Only the pending list that the transport reads and answers is built so far.

#include <memory>
#include <optional>
#include <string>

#include "game/net/PendingDownloads.h"

namespace game {

class RemoteImageCache {
 public:
  static RemoteImageCache& Instance();
  static void ResetForTesting();

  void Request(const std::string& address) { downloads_.Add(address); }
  std::optional<std::string> GetNextPending() const { return downloads_.Next(); }
  void Deliver(const std::string& address, std::shared_ptr<engine::Texture2D> texture) {
    downloads_.Deliver(address, std::move(texture));
  }
  void Fail(const std::string& address) { downloads_.Fail(address); }
  const PendingDownloads& downloads() const { return downloads_; }

 private:
  RemoteImageCache() = default;
  PendingDownloads downloads_;
};

}  // namespace game
