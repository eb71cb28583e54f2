#include "game/base/SoundPlayer.h"

namespace game {

void SoundPlayer::Play(int32_t soundId) { played_.push_back(soundId); }

void SoundPlayer::PlayByName(std::string_view name) { playedNames_.emplace_back(name); }

}  // namespace game
