/*
 * Start begins step 0; each Update polls the current step and moves on only when Poll gives
 * exactly 1.
 */
#include "game/core/StepSequence.h"

namespace game {

void StepSequence::Start(std::function<void()> onComplete) {
  onComplete_ = std::move(onComplete);
  index_ = 0;
  if (!steps_.empty()) steps_[0]->Begin();
}

void StepSequence::Update() {
  if (index_ >= steps_.size()) return;
  if (steps_[index_]->Poll() != 1) return;
  steps_[index_]->End();
  // Advancing before the callback makes later updates return at once.
  ++index_;
  if (index_ == steps_.size()) {
    if (onComplete_) onComplete_();
    return;
  }
  steps_[index_]->Begin();
}

}  // namespace game
