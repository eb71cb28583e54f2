#include "game/battle/core/BattleViewEvents.h"

#include <utility>

#include "game/battle/core/Battle.h"

namespace game {

BattleViewEvents& BattleViewEvents::Instance() { return Battle::Current().viewEvents(); }

void BattleViewEvents::Push(BattleViewEvent event) { events_.push_back(std::move(event)); }

void BattleViewEvents::Drain(const std::function<void(const BattleViewEvent&)>& show) {
  if (draining_) return;
  draining_ = true;
  // By index against the live size: showing an event may push more.
  // Each is moved out before it is shown, so a push that grows the vector
  // does not move the one being shown.
  try {
    while (next_ < events_.size()) {
      const BattleViewEvent event = std::move(events_[next_]);
      ++next_;
      show(event);
    }
  } catch (...) {
    // A fault in one event's showing leaves the rest queued for the next drain.
    events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(next_));
    next_ = 0;
    draining_ = false;
    throw;
  }
  events_.clear();
  next_ = 0;
  draining_ = false;
}

void BattleViewEvents::Clear() {
  // Inside a drain the one running stops after the event it shows.
  events_.erase(events_.begin() + static_cast<std::ptrdiff_t>(next_), events_.end());
}

}  // namespace game
