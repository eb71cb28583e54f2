/*
 * Each address moves from the pending list to the delivered map, where even a null texture counts
 * as delivered and stops further requests.
 */
#include "game/net/PendingDownloads.h"

#include <algorithm>

#include "engine/media/Texture2D.h"

namespace game {

void PendingDownloads::Request(const std::string& address) {
  if (IsDelivered(address) || std::find(pending_.begin(), pending_.end(), address) != pending_.end()) return;
  pending_.push_back(address);
}

std::optional<std::string> PendingDownloads::GetNextPending() const {
  if (pending_.empty()) return std::nullopt;
  // Returned as a copy, so it outlives the entry Deliver erases.
  return pending_.front();
}

void PendingDownloads::Deliver(const std::string& address, std::shared_ptr<engine::Texture2D> texture) {
  std::erase(pending_, address);
  delivered_[address] = std::move(texture);
}

void PendingDownloads::Fail(const std::string& address) {
  // A missing count starts at 0: the first failure makes it 1, the second 2; delivery doesn't
  // reset it.
  if (++failures_[address] >= 2) Deliver(address, nullptr);
}

std::shared_ptr<engine::Texture2D> PendingDownloads::Delivered(const std::string& address) const {
  auto it = delivered_.find(address);
  // IsDelivered tells the two null cases apart.
  return it == delivered_.end() ? nullptr : it->second;
}

int32_t PendingDownloads::Failures(const std::string& address) const {
  auto it = failures_.find(address);
  return it == failures_.end() ? 0 : it->second;
}

}  // namespace game
