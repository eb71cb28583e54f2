#include "game/base/SoundPlayer.h"

#include <optional>

#include "game/models/ProgressRecordManager.h"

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

void SoundPlayer::PlayUnitVoice(int32_t commanderId, int32_t kind) {
  if (const std::optional<std::string> voice = ProgressRecordManager::GetVoiceName(commanderId, kind)) PlayByName(*voice);
}

}  // namespace game
