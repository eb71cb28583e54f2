#pragma once
// The pending addresses of a download cache and what became of them; the
// base of ProfilePictureCache and RemoteImageCache. The network manager takes the oldest
// pending address, downloads it and hands back a texture (none for a
// transfer error or an image that does not decode), or reports a failure
// after its time-out: the first failure of an address leaves it pending, so
// it is tried once more; the second delivers none.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Texture2D;
}

namespace game {

class PendingDownloads {
 public:
  // Queued once; an address already pending or delivered is not queued again.
  void Request(const std::string& address);
  // The oldest pending address, left pending.
  std::optional<std::string> GetNextPending() const;
  void Deliver(const std::string& address, std::shared_ptr<engine::Texture2D> texture);
  void Fail(const std::string& address);

  bool IsDelivered(const std::string& address) const { return delivered_.count(address) != 0; }
  // The delivered texture; null while pending, and for a download that failed.
  std::shared_ptr<engine::Texture2D> Delivered(const std::string& address) const;
  int32_t Failures(const std::string& address) const;

 private:
  std::deque<std::string> pending_;
  std::map<std::string, std::shared_ptr<engine::Texture2D>> delivered_;
  std::map<std::string, int32_t> failures_;
};

}  // namespace game
