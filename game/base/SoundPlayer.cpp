#include "game/base/SoundPlayer.h"

namespace game {

void SoundPlayer::Play(int32_t soundId) { played_.push_back(soundId); }

}  // namespace game
