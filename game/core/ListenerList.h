#pragma once
// The listeners of one model notification: a window adds one when it opens
// and removes it by its handle when it closes. A notification walks a copy,
// so a listener may add or remove listeners (its own too) while it runs.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace game {

template <class... Args>
class ListenerList {
 public:
  using Listener = std::function<void(Args...)>;

  // The handle that removes the listener again; never 0.
  int64_t Add(Listener listener) {
    entries_.emplace_back(++lastHandle_, std::move(listener));
    return lastHandle_;
  }
  // An unknown handle (or one removed already) changes nothing.
  void Remove(int64_t handle) {
    std::erase_if(entries_, [handle](const Entry& e) { return e.first == handle; });
  }
  void Notify(const Args&... args) const {
    const std::vector<Entry> listeners = entries_;
    for (const auto& [handle, listener] : listeners) {
      if (listener) listener(args...);
    }
  }
  void Clear() { entries_.clear(); }
  bool Empty() const { return entries_.empty(); }

 private:
  using Entry = std::pair<int64_t, Listener>;
  std::vector<Entry> entries_;
  int64_t lastHandle_ = 0;
};

}  // namespace game
