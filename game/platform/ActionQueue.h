#pragma once
// A process-wide queue of callbacks that any code may post and that the main
// scene runs at the end of its frame step, in posting order, so that work
// posted from a reply or a model change runs at one fixed point of the frame.

#include <functional>
#include <mutex>
#include <vector>

namespace game {

class ActionQueue {
 public:
  using Action = std::function<void()>;

  static ActionQueue& Instance();

  void Enqueue(Action action);
  // Runs every callback posted before the call, each once, in posting order.
  // The list is swapped out under the lock and run outside it, so a callback
  // may post again: what it posts runs on the next call. A callback that
  // throws is logged and the rest still run.
  void RunAll();

  size_t size() const;

 private:
  mutable std::mutex lock_;
  std::vector<Action> actions_;
};

}  // namespace game
