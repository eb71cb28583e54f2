#include "game/platform/ActionQueue.h"

namespace game {

ActionQueue& ActionQueue::Instance() {
  static ActionQueue queue;
  return queue;
}

void ActionQueue::Enqueue(std::function<void()> action) {
  std::lock_guard<std::mutex> guard(lock_);
  actions_.push_back(std::move(action));
}

void ActionQueue::RunAll() {
  // The list is taken under the lock and run outside it: a callback that
  // posts neither deadlocks nor runs in this pass.
  std::vector<std::function<void()>> running;
  {
    std::lock_guard<std::mutex> guard(lock_);
    running.swap(actions_);
  }
  for (auto& action : running) {
    if (action) action();
  }
}

}  // namespace game
