/*
 * Sets a flag before starting its release, so calls meanwhile start no other.
 */
#include "game/scene/FrameGuard.h"

namespace game {

void FrameGuard::Engage() {
  if (busy != 0) return;
  busy = 1;
  StartCoroutine(ReleaseAfterFrame());
}

engine::IEnumerator FrameGuard::ReleaseAfterFrame() {
  co_await engine::WaitForSeconds{0.0f};
  busy = 0;
}

}  // namespace game
