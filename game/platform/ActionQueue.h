#pragma once
// Callbacks that code posts from anywhere and that the main scene runs at
// a fixed point of its frame, in posting order.

#include <functional>
#include <mutex>
#include <vector>

namespace game {

class ActionQueue {
 public:
  static ActionQueue& Instance();

  void Enqueue(std::function<void()> action);
  // Runs every callback posted so far, in order, then empties the list.
  void RunAll();

 private:
  std::mutex lock_;
  std::vector<std::function<void()>> actions_;
};

}  // namespace game
