#pragma once
// The addresses a picture cache still has to download, oldest first, each
// with the labels that wait to show it. A label waits for one address at a
// time (its tag); a label destroyed meanwhile is skipped.

#include <optional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/text/OrderedMap.h"
#include "game/ui/kit/Label2D.h"

namespace game {

class LabelDownloadQueue {
 public:
  // Queues the address once and adds the label once to its waiters.
  void Wait(Label2D* label, const std::string& address);
  // The oldest queued address, or none.
  std::optional<std::string> Peek() const;
  // The label no longer waits for its tag's address; an address nobody
  // waits for leaves the queue.
  void Release(Label2D* label);
  // Each live label waiting for the address goes to `show` and loses its
  // click handler; the address leaves the queue.
  template <class Show>
  void Deliver(const std::string& address, Show&& show) {
    if (auto* labels = waiting_.find(address)) {
      const auto waiting = *labels;  // the handlers may change the list
      for (const auto& label : waiting) {
        if (!label) continue;
        show(*label);
        label->ClearClickHandler();
      }
      waiting_.erase(address);
    }
    Unqueue(address);
  }
  void Clear();

  const std::vector<std::string>& Queue() const { return queue_; }

 private:
  void Unqueue(const std::string& address);

  std::vector<std::string> queue_;
  engine::OrderedMap<std::string, std::vector<engine::Ref<Label2D>>> waiting_;
};

}  // namespace game
