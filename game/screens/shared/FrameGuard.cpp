/*
 * Holds a flag through the frame that engaged it: set in frame 7, it falls in frame 8's Update.
 */
#include "game/screens/shared/FrameGuard.h"

#include "engine/runtime/Time.h"

namespace game {

void FrameGuard::Engage() {
  if (busy != 0) return;
  busy = 1;
  engagedFrame_ = engine::Time::frameCount();
}

void FrameGuard::Update() {
  if (busy != 0 && engine::Time::frameCount() > engagedFrame_) busy = 0;
}

}  // namespace game
