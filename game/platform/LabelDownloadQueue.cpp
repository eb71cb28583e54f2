/*
 * Keeps two structures in step: a list that gives the download order, and a map from address to
 * waiting labels. Wait fills both, while Release and Deliver take an address out of both once it
 * has no more waiters or has been served. Peek leaves the address queued, so it keeps returning
 * the same one until then.
 */
#include "game/platform/LabelDownloadQueue.h"

#include <algorithm>

namespace game {

void LabelDownloadQueue::Wait(Label2D* label, const std::string& address) {
  if (std::find(queue_.begin(), queue_.end(), address) == queue_.end()) queue_.push_back(address);
  auto* labels = waiting_.find(address);
  if (labels == nullptr) {
    labels = &waiting_.insert_or_assign(address, std::vector<engine::Ref<Label2D>>{}).first->second;
  }
  if (std::none_of(labels->begin(), labels->end(), [label](const auto& l) { return l == label; })) {
    labels->emplace_back(label);
  }
}

std::optional<std::string> LabelDownloadQueue::Peek() const {
  if (queue_.empty()) return std::nullopt;
  return queue_.front();
}

void LabelDownloadQueue::Release(Label2D* label) {
  if (label == nullptr) return;
  // The tag is the only link back to the address, so Release must run before the label gets
  // another tag.
  const std::string address = label->GetTag();
  auto* labels = waiting_.find(address);
  if (labels == nullptr) return;
  // Destroyed labels go as well; otherwise they would keep an address queued that no live label
  // wants.
  std::erase_if(*labels, [label](const auto& l) { return l == label || !l; });
  if (labels->empty()) {
    waiting_.erase(address);
    Unqueue(address);
  }
}

void LabelDownloadQueue::Clear() {
  queue_.clear();
  waiting_.clear();
}

void LabelDownloadQueue::Unqueue(const std::string& address) { std::erase(queue_, address); }

}  // namespace game
