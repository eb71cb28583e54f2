#pragma once
// The result kinds SoundPlayer::PlayResultSound plays a sound for.

#include <cstdint>

namespace game {

enum class BattleResultKind : int32_t {
  Victory = 1,
  Defeat = 2,
};

}  // namespace game
