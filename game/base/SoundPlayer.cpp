#include "game/base/SoundPlayer.h"

namespace game {

void SoundPlayer::Play(int32_t soundId) { played_.push_back(soundId); }

void SoundPlayer::PlayThrottled(int32_t soundId, float quietSeconds) {
  if (throttled_) return;
  Play(soundId);
  throttled_ = true;
  StartCoroutine(EndQuietAfter(quietSeconds));
}

engine::IEnumerator SoundPlayer::EndQuietAfter(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  throttled_ = false;
}

void SoundPlayer::PlayByName(std::string_view name) { playedNames_.emplace_back(name); }

}  // namespace game
