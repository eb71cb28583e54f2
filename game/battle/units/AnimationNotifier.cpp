/*
 * Registers a receiver for kNotifiedMessage on waking; it runs the callback, if one is set.
 */
#include "game/battle/units/AnimationNotifier.h"

namespace game {

void AnimationNotifier::Awake() {
  RegisterMethod(kNotifiedMessage, [this] { OnNotified(); });
}

void AnimationNotifier::OnNotified() {
  if (callback_) callback_();
}

}  // namespace game
