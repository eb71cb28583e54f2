#pragma once
// Runs a fixed list of asynchronous steps one after another, polled from its
// owner's per-frame update, and calls a completion callback after the last.
// At most one step finishes per update; a step already done when it begins
// is noticed at the next update. Start again restarts from step 0 without
// ending the step that was running.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "game/core/SequenceStep.h"

namespace game {

class StepSequence {
 public:
  void Add(std::unique_ptr<SequenceStep> step) { steps_.push_back(std::move(step)); }
  void Start(std::function<void()> onComplete);
  void Update();

  size_t index() const { return index_; }

 private:
  std::function<void()> onComplete_;
  std::vector<std::unique_ptr<SequenceStep>> steps_;
  size_t index_ = 0;
};

}  // namespace game
