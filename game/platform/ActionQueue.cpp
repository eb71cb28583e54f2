/*
 * Holds callbacks under a mutex until RunAll takes the whole list and calls them one after another
 * on its caller's thread.
 */
#include "game/platform/ActionQueue.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "game/core/ClientSession.h"
#include "game/core/DebugLog.h"

namespace game {

ActionQueue& ActionQueue::Instance() {
  std::unique_ptr<ActionQueue>& held = ClientSession::Held<ActionQueue>();
  if (!held) held.reset(new ActionQueue());
  return *held;
}

void ActionQueue::Enqueue(Action action) {
  // An empty std::function throws std::bad_function_call when called, so it is dropped here and
  // never counts towards size().
  if (!action) return;
  std::lock_guard<std::mutex> guard(lock_);
  actions_.push_back(std::move(action));
}

void ActionQueue::RunAll() {
  std::vector<Action> due;
  {
    std::lock_guard<std::mutex> guard(lock_);
    due.swap(actions_);
  }
  for (Action& action : due) {
    try {
      action();
    } catch (const std::exception& e) {
      // The catch sits inside the loop, so the next callback still runs.
      DebugLog::Error(std::string("ActionQueue: a posted callback failed: ") + e.what());
    }
  }
}

size_t ActionQueue::size() const {
  std::lock_guard<std::mutex> guard(lock_);
  return actions_.size();
}

}  // namespace game
